// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-row list of the digits "0" to "9" for the lists entry frame. Its scroll bar lies
// under the neighbouring list, so the wheel moves the shown row one digit per notch; the
// selection changes only by a click or the arrow keys, and only the selection counts.
#include <QListWidget>

class DigitList : public QListWidget {
  Q_OBJECT
 public:
  explicit DigitList(QWidget* parent = nullptr);
  // The digit in the row shown, whether or not it is selected.
  int shownRow() const;

 signals:
  // A new digit chosen (by mouse or keys), or the chosen one clicked again.
  void Click();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int m_wheelRest = 0;  // eighths of a degree not yet turned into a row
};
