// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame as the panel draws it: a filled background, an etched border and an optional
// caption set into the top border line. Double-clicks on its bare surface are reported.
#include <QColor>
#include <QString>
#include <QWidget>

class VbFrame : public QWidget {
  Q_OBJECT
 public:
  explicit VbFrame(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return m_caption; }
  void setColours(const QColor& back, const QColor& fore);

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString m_caption;
  QColor m_back = Qt::black;
  QColor m_fore = Qt::white;
};
