// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a ticket: texts, lines and boxes with QPainter, barcodes as Zint's vector output.
#include <zint.h>

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <memory>

#include "ticket/Ticket.h"

namespace TicketPlugin {
namespace {

// Paints a plug-in's ticket by walking its items in list order, so later items cover earlier ones.
// Text and barcode items first get their placeholders filled by expand; the result goes to a
// routine that fits the font, or to Zint, whose vector output is scaled into the item's box. The
// helpers change pen, brush and font freely, because draw saves and restores the painter around
// the whole ticket. The Zint symbol sits in a unique_ptr with its own deleter, so each return path
// frees it.
struct ZintDelete {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDelete>;

void drawText(QPainter& p, const Item& it, const QString& text) {
  QFont font(it.style.font);
  font.setPixelSize(it.style.size);
  font.setBold(it.style.bold);
  if (it.style.fit && it.w > 0) {
    // A long stop name keeps to its box by a smaller size rather than running off the ticket.
    constexpr int kSmallest = 6;
    // Captures the font by reference, so each call measures it at its current size.
    auto width = [&] {
      return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).width();
    };
    const int wide = width();
    // For example, a 20-pixel font measuring 300 in a box 200 wide is first set to int(20 * 200 /
    // 300) = 13.
    if (wide > it.w) {
      // Widths grow about linearly with the size: one estimate, then a few steps to be sure.
      font.setPixelSize(std::max(kSmallest, int(font.pixelSize() * double(it.w) / wide)));
      for (int tries = 0; tries < 8 && font.pixelSize() > kSmallest && width() > it.w; ++tries)
        font.setPixelSize(font.pixelSize() - 1);
    }
  }
  p.setFont(font);
  p.setPen(toQColor(it.style.colour));
  // A width or height of zero or less means no limit on that side; a very large one stands in.
  const QRect box(it.x, it.y, it.w > 0 ? it.w : kMaxPreviewSide * 4, it.h > 0 ? it.h : kMaxPreviewSide * 4);
  p.drawText(box, int(it.style.align | Qt::AlignTop), text);
}

// Data the symbology cannot hold shows as a crossed box, so a plug-in author sees where.
void drawRefused(QPainter& p, const Item& it) {
  p.setPen(QPen(Qt::red, 1));
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the rectangle's size, so one is taken off to
  // stay inside the item.
  const QRect box(it.x, it.y, it.w - 1, it.h - 1);
  p.drawRect(box);
  p.drawLine(box.topLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomLeft());
}

void drawBarcode(QPainter& p, const Item& it, const QString& data) {
  ZintSymbol sym(ZBarcode_Create());
  if (!sym) return drawRefused(p, it);
  sym->symbology = it.symbology;
  sym->input_mode = UNICODE_MODE;
  sym->show_hrt = it.showText ? 1 : 0;
  sym->output_options |= BARCODE_NO_QUIET_ZONES;
  const QByteArray bytes = data.toUtf8();
  const int rc = ZBarcode_Encode_and_Buffer_Vector(
      sym.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
  const zint_vector* v = sym->vector;
  // Codes below ZINT_ERROR are warnings that still leave a drawable symbol. The size tests also
  // guard the divisions below.
  if (rc >= ZINT_ERROR || !v || v->width <= 0 || v->height <= 0) return drawRefused(p, it);

  double sx = it.w / double(v->width), sy = it.h / double(v->height);
  double ox = it.x, oy = it.y;
  // One scale for both axes, centred in the box: a 50 by 50 symbol in a 200 by 100 item gets
  // scales 4 and 2, uses 2, and moves right by 50.
  if (it.square) {
    const double s = std::min(sx, sy);
    ox += (it.w - v->width * s) / 2;
    oy += (it.h - v->height * s) / 2;
    sx = sy = s;
  }
  const QColor bars = toQColor(it.colour);
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
    p.fillRect(QRectF(ox + r->x * sx, oy + r->y * sy, r->width * sx, r->height * sy), bars);
  p.setPen(bars);
  for (const zint_vector_string* s = v->strings; s; s = s->next) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(std::max(6, int(s->fsize * std::min(sx, sy))));
    p.setFont(font);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    double x = ox + s->x * sx;
    if (s->halign == 0)
      x -= width / 2;
    else if (s->halign == 2)
      x -= width;
    // This overload takes y as the baseline and aligns nothing, hence the shift of x above.
    p.drawText(QPointF(x, oy + s->y * sy), text);
  }
}

}  // namespace

QColor toQColor(const Rgba& c) { return QColor::fromRgba64(c.red, c.green, c.blue, c.alpha); }

void draw(const Plugin& plugin, QPainter& p, const Ticket& ticket) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  if (plugin.paper)
    p.fillRect(QRect(0, 0, plugin.info.previewWidth, plugin.info.previewHeight), toQColor(*plugin.paper));
  for (const Item& it : plugin.items) {
    switch (it.kind) {
      case Item::Kind::Text:
        drawText(p, it, expand(it.text, plugin, ticket));
        break;
      case Item::Kind::Line:
        p.setPen(QPen(toQColor(it.colour), it.penWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(it.x, it.y, it.x2, it.y2);
        break;
      case Item::Kind::Box:
        // Width 0 must become NoPen, since Qt draws a zero-width pen as a one-pixel line.
        p.setPen(it.penWidth > 0
                     ? QPen(toQColor(it.colour), it.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                     : QPen(Qt::NoPen));
        p.setBrush(it.fill ? QBrush(toQColor(*it.fill)) : QBrush(Qt::NoBrush));
        p.drawRect(it.x, it.y, it.w, it.h);
        break;
      case Item::Kind::Barcode:
        drawBarcode(p, it, expand(it.text, plugin, ticket));
        break;
    }
  }
  p.restore();
}

}  // namespace TicketPlugin
