// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/PreviewPicture.h"

#include <QMouseEvent>
#include <QPainter>

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {}

void PreviewPicture::setPictureSize(const QSize& size) {
  // At least one pixel each way, since QPainter cannot draw on an empty image.
  resize(size.expandedTo(QSize(1, 1)));
  // Qt holds back the resize event of a hidden widget until it is shown, so the image is matched
  // here at once.
  syncImage();
}

void PreviewPicture::resizeEvent(QResizeEvent*) { syncImage(); }

// A new size starts a new white picture, as assigning a picture of that size would.
void PreviewPicture::syncImage() {
  // An unchanged size keeps the drawing.
  if (m_image.size() == size()) return;
  QImage next(size(), QImage::Format_RGB32);
  next.fill(Qt::white);
  m_image = std::move(next);
  update();
}

void PreviewPicture::clear() {
  syncImage();
  m_image.fill(Qt::white);
  update();
}

void PreviewPicture::draw(const std::function<void(QPainter&)>& paint) {
  syncImage();
  {
    // The inner block ends this painter before repaint copies the image to the screen.
    QPainter p(&m_image);
    paint(p);
  }
  repaint();
}

void PreviewPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, m_image);
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) emit rightPressed(event->globalPosition().toPoint());
}
