// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/VbFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

// Draws a frame from a stored caption and two colours. The setters only store their value and ask
// for a repaint, paintEvent does all the drawing, and a left double-click is passed on as a
// signal.
VbFrame::VbFrame(QWidget* parent) : QWidget(parent) {}

void VbFrame::setCaption(const QString& caption) {
  m_caption = caption;
  update();
}

void VbFrame::setColours(const QColor& back, const QColor& fore) {
  m_back = back;
  m_fore = fore;
  update();
}

void VbFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), m_back);
  const QFontMetrics fm(font());
  // The border line runs through the middle of the caption's height.
  const int lineY = m_caption.isEmpty() ? 0 : fm.height() / 2;
  // drawRect paints one pixel past the rectangle's right and bottom, so the box is shrunk to keep
  // both lines inside the widget.
  const QRect box = rect().adjusted(0, lineY, -1, -1);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.setPen(QColor(255, 255, 255));
  p.drawRect(box.adjusted(1, 1, 0, 0));
  if (!m_caption.isEmpty()) {
    const int x = 6;
    const QRect textRect(x, 0, fm.horizontalAdvance(m_caption) + 2, fm.height());
    // Blanks the border behind the caption, so the lines do not strike through the text.
    p.fillRect(textRect, m_back);
    p.setPen(isEnabled() ? m_fore : QColor(128, 128, 128));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
  }
}

void VbFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void VbFrame::changeEvent(QEvent* event) {
  // The caption's colour depends on isEnabled.
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}
