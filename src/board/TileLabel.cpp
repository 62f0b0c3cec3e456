// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/TileLabel.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTextDocument>
#include <cmath>

namespace {

bool whole(qreal v) { return std::abs(v - std::round(v)) < 1e-9; }

// The format the paint lands in; Invalid where it is not a raster picture.
QImage::Format deviceFormat(const QPaintDevice* device) {
  if (!device) return QImage::Format_Invalid;
  if (device->devType() == QInternal::Image) return static_cast<const QImage*>(device)->format();
  if (device->devType() == QInternal::Pixmap) {
    const auto* pixmap = static_cast<const QPixmap*>(device);
    return pixmap->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  }
  return QImage::Format_Invalid;
}

QSize devicePixels(const QPaintDevice* device) {
  if (device->devType() == QInternal::Image) return static_cast<const QImage*>(device)->size();
  return static_cast<const QPixmap*>(device)->size();
}

}  // namespace

TileLabel::TileLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TileLabel::setBackground(Background background) {
  m_background = std::move(background);
  m_key = {};
  updateOpaque();
  update();
}

bool TileLabel::overSibling() const {
  const QWidget* parent = parentWidget();
  if (!parent) return false;
  // The parent's children stand in stacking order, the lowest first.
  for (const QObject* o : parent->children()) {
    if (o == this) break;
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && !w->isWindow() && !w->isHidden() && w->geometry().intersects(geometry())) return true;
  }
  return false;
}

bool TileLabel::updateOpaque() {
  // Painting what lies under it spares the parent painting there first; a part below the
  // label would show through a plain one, so there the label stays transparent.
  const bool opaque = m_background.paint && !overSibling();
  const bool changed = opaque != testAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  return changed;
}

void TileLabel::siblingsMoved() {
  if (updateOpaque()) update();
}

bool TileLabel::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
      updateOpaque();
      break;
    default:
      break;
  }
  return QLabel::event(e);
}

bool TileLabel::plainText() const {
  const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
  // A frame, margin, indent, mnemonic, selectable text or focus each change what a label draws.
  const Qt::TextInteractionFlags selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  return plain && !text().contains(QLatin1Char('&')) && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
         !(textInteractionFlags() & selectable) && focusPolicy() == Qt::NoFocus && !wordWrap() && pixmap().isNull();
}

int TileLabel::textFlags() const {
  // As a label draws plain text: the alignment for the text's direction, that direction forced.
  const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  return int(QStyle::visualAlignment(direction, alignment())) |
         (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
}

void TileLabel::drawText(QPainter& p) const {
  style()->drawItemText(&p, contentsRect(), textFlags(), palette(), isEnabled(), text(), foregroundRole());
}

void TileLabel::paintEvent(QPaintEvent* event) {
  const bool wasOpaque = testAttribute(Qt::WA_OpaquePaintEvent);
  if (updateOpaque() && wasOpaque) {
    // A part came under the label since it was placed: nothing was painted under it now.
    if (parentWidget()) parentWidget()->update(geometry());
  }
  if (!wasOpaque || !m_background.paint) return QLabel::paintEvent(event);
  QPainter p(this);
  if (!m_background.key || !m_background.layer || !plainText()) return drawDirectly(p, event);
  const QTransform t = p.deviceTransform();
  const qreal scale = t.m11();
  const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  const QImage::Format format = deviceFormat(device);
  // A tile stands on the device's pixel grid only at a whole offset and size.
  if (format == QImage::Format_Invalid || t.type() > QTransform::TxScale || t.m22() != scale || scale <= 0 ||
      !whole(t.dx()) || !whole(t.dy()) || !whole(width() * scale) || !whole(height() * scale) || t.dx() < 0 ||
      t.dy() < 0)
    return drawDirectly(p, event);
  const QRect onDevice(int(std::lround(t.dx())), int(std::lround(t.dy())), int(std::lround(width() * scale)),
                       int(std::lround(height() * scale)));
  Layer& layer = *m_background.layer;
  const int dpiX = logicalDpiX(), dpiY = logicalDpiY();
  const int dpmX = int(std::lround(dpiX / 0.0254)), dpmY = int(std::lround(dpiY / 0.0254));
  const QSize pixels = devicePixels(device).expandedTo({onDevice.right() + 1, onDevice.bottom() + 1});
  if (layer.image.format() != format || layer.image.width() < pixels.width() || layer.image.height() < pixels.height() ||
      layer.image.dotsPerMeterX() != dpmX || layer.image.dotsPerMeterY() != dpmY) {
    // The device's size, never filled: only the rows tiles are drawn into are ever touched.
    const QSize kept = layer.image.format() == format ? layer.image.size() : QSize(0, 0);
    layer.image = QImage(pixels.expandedTo(kept), format);
    // The type is sized for the label's screen, as on the label itself.
    layer.image.setDotsPerMeterX(dpmX);
    layer.image.setDotsPerMeterY(dpmY);
    ++layer.generation;
  }
  const QBrush brush = palette().brush(foregroundRole());
  const Key key{text(), font().key(), brush.color().rgba(), int(brush.style()), textFlags(), isEnabled(),
                geometry(), onDevice, t, dpiX, dpiY, int(format), layer.generation, m_background.key()};
  if (!(key == m_key)) makeTile(key);
  // One painter unit per device pixel.
  p.setTransform(QTransform::fromScale(1 / scale, 1 / scale));
  p.drawImage(QPoint(0, 0), layer.image, onDevice);
}

void TileLabel::drawDirectly(QPainter& p, QPaintEvent* event) {
  p.translate(-pos());
  m_background.paint(p, geometry());
  p.end();
  QLabel::paintEvent(event);
}

void TileLabel::makeTile(const Key& key) {
  QPainter tp(&m_background.layer->image);
  // The label's own transform, so every edge is rounded as on the device.
  tp.setTransform(key.transform);
  tp.setClipRect(rect());
  tp.translate(-pos());
  m_background.paint(tp, geometry());
  tp.translate(pos());
  tp.setClipRect(rect());
  tp.setFont(font());
  tp.setLayoutDirection(layoutDirection());
  drawText(tp);
  tp.end();
  m_key = key;
  ++m_tilesMade;
}
