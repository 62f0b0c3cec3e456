// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/WindowPicture.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstring>

// Tracks whether a window has been painted and copies out its picture. An application-wide event
// filter raises m_painted; refresh() delivers the pending update, then reads and lowers that flag.
// drawInto() copies the backing image or, without a usable one, renders the widgets. Call
// refresh() first, since the copy shows only what is already painted.
WindowPicture::WindowPicture(QWidget& window) : m_window(window) {
  // Every paint of every widget passes the application, whether a repaint() or a late update().
  qApp->installEventFilter(this);
}

WindowPicture::~WindowPicture() { qApp->removeEventFilter(this); }

bool WindowPicture::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &m_window)
    m_painted = true;
  // False lets the paint event go on to its widget.
  return false;
}

const QImage* WindowPicture::backingImage() const {
  QBackingStore* store = m_window.backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  // A backing image of another size or depth is refused, because drawInto() copies its rows as
  // four bytes a pixel.
  return image->size() == m_window.size() && image->depth() == 32 ? image : nullptr;
}

bool WindowPicture::refresh() {
  QCoreApplication::sendPostedEvents(&m_window, QEvent::UpdateRequest);
  if (!backingImage()) return true;
  const bool painted = m_painted;
  m_painted = false;
  return painted;
}

void WindowPicture::drawInto(QImage& image) const {
  if (const QImage* backing = backingImage(); backing && image.format() == QImage::Format_RGB32) {
    const int rows = std::min(image.height(), backing->height());
    // The smaller width and height keep the copy inside both images.
    const size_t bytes = size_t(std::min(image.width(), backing->width())) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(image.scanLine(y), backing->constScanLine(y), bytes);
    return;
  }
  QPainter painter(&image);
  m_window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}
