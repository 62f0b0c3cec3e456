// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal slider whose ends carry any two values: the form's sliders run from their
// largest value at the left end to their smallest at the right. Qt's scroll bar keeps its
// minimum at the left (inverting its appearance leaves the clicks and keys unreversed), so
// the bar runs on an internal position and Value() maps it onto the ends.
#include <QScrollBar>

class HScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  HScrollBar(int leftEnd, int rightEnd, QWidget* parent = nullptr);

  int Value() const;
  // Hides QScrollBar::setValue on purpose: callers speak in the form's values.
  void setValue(int value);
  int leftEnd() const { return m_left; }
  int rightEnd() const { return m_right; }

 signals:
  // The form's Change event: the value changed, by the user or from code.
  void Change();

 private:
  int toPosition(int value) const;
  int m_left;
  int m_right;
};
