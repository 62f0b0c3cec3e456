// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/PanelArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "board/BoardLayout.h"

namespace {

// Paints the fixed face of the board into an image: bezel, captions and the cells with their unlit
// digits. drawPanelArt works in a 643 x 240 space and lets the image's device pixel ratio scale
// it, then passes cell numbers to drawCell, which takes its rectangles from BoardLayout. The
// helpers share one painter and leave their pen, brush and font on it, so a step must set whatever
// it relies on, and later layers cover earlier ones.
constexpr QColor kFace{18, 18, 20};
constexpr QColor kBezel{58, 58, 62};
constexpr QColor kCellPlate{34, 34, 38};
constexpr QColor kStrip{0, 0, 0};
constexpr QColor kDigitField{128, 128, 128};
// Slightly lighter than kDigitField, 150 against 128, so an unlit eight shows faintly on its
// field.
constexpr QColor kUnlit{150, 150, 150};
constexpr QColor kCaption{235, 235, 235};
constexpr QColor kNameField{128, 128, 128};

// A seven-segment cell in a 10 x 18 reference box; segments a..g.
constexpr double kSkew = 0.12;
// Built on the first call and kept, since every digit of every cell maps the same seven outlines.
const std::array<QPolygonF, 7>& segments() {
  static const std::array<QPolygonF, 7> s{{
      QPolygonF({{1.5, 0.5}, {8.5, 0.5}, {7.5, 1.7}, {2.5, 1.7}}),                          // a
      QPolygonF({{8.8, 0.8}, {9.5, 1.5}, {9.5, 8.4}, {8.4, 7.9}, {8.4, 1.9}}),              // b
      QPolygonF({{9.5, 9.6}, {9.5, 16.5}, {8.8, 17.2}, {8.4, 16.1}, {8.4, 10.1}}),          // c
      QPolygonF({{2.5, 16.3}, {7.5, 16.3}, {8.5, 17.5}, {1.5, 17.5}}),                      // d
      QPolygonF({{0.5, 9.6}, {1.6, 10.1}, {1.6, 16.1}, {1.2, 17.2}, {0.5, 16.5}}),          // e
      QPolygonF({{0.5, 1.5}, {1.2, 0.8}, {1.6, 1.9}, {1.6, 7.9}, {0.5, 8.4}}),              // f
      QPolygonF({{1.6, 8.4}, {8.4, 8.4}, {9.0, 9.0}, {8.4, 9.6}, {1.6, 9.6}, {1.0, 9.0}}),  // g
  }};
  return s;
}

// The last transform added acts first on a point: shift right by 2.16, lean, scale, then move into
// the cell. A point at y = 18 keeps its x and one at y = 0 moves 2.16 right, so the digit leans
// right. The rightmost corner, (9.5, 1.5), becomes x = 11.48 and lands at 0.12 + 11.48 * 0.076,
// about 0.99 of the cell width, just inside it.
void drawUnlitEight(QPainter& p, const QRectF& cell) {
  QTransform t;
  t.translate(cell.left() + cell.width() * 0.12, cell.top() + cell.height() * 0.1);
  t.scale(cell.width() * 0.76 / 10.0, cell.height() * 0.8 / 18.0);
  t.shear(-kSkew, 0);
  t.translate(kSkew * 18, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(kUnlit);
  for (const QPolygonF& seg : segments()) p.drawPolygon(t.map(seg));
}

// Sized in pixels, not points, so captions keep their place in the 643 x 240 space whatever the
// image's dots per inch.
QFont gothic(int pixelSize, bool bold = false) {
  QFont f(QStringLiteral("IPAPGothic"));
  f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Writes text top to bottom, one character under the other, centred on x.
void drawVertical(QPainter& p, const QString& text, double centreX, double top, int pixelSize, double pitch) {
  // Sets the font but not the pen, so the caller chooses the colour first.
  p.setFont(gothic(pixelSize, true));
  double y = top;
  for (QChar c : text) {
    p.drawText(QRectF(centreX - pixelSize, y, 2.0 * pixelSize, pitch), Qt::AlignCenter, QString(c));
    y += pitch;
  }
}

void drawCell(QPainter& p, int n) {
  const QRect label = BoardLayout::labelRect(n);
  const QRect digit = BoardLayout::degitRect(n);
  const QRect plate = label.united(digit).adjusted(-3, -2, 3, 2);

  // The plate goes down first because the strip and digit field lie on it. The half-pixel inset
  // centres the one-pixel outline on whole pixels at ratio 1.
  p.setPen(QPen(QColor(70, 70, 76), 1));
  p.setBrush(kCellPlate);
  p.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

  p.setPen(Qt::NoPen);
  p.setBrush(kStrip);
  p.drawRect(label.adjusted(-1, 0, 1, 0));

  p.setBrush(kDigitField);
  p.drawRect(digit);
  // Kept fractional, so three digits fill the field exactly even when its width is no multiple of
  // 3.
  const double cellWidth = digit.width() / 3.0;
  for (int i = 0; i < 3; ++i)
    drawUnlitEight(p, QRectF(digit.left() + i * cellWidth, digit.top(), cellWidth, digit.height()));
}

}  // namespace

QImage drawPanelArt(qreal devicePixelRatio) {
  // Zero, negative and NaN ratios fail the comparison and become 1. A ratio of 1.5 gives 965 x 360
  // pixels, as 964.5 rounds up.
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  QImage img(qRound(643 * dpr), qRound(240 * dpr), QImage::Format_RGB32);
  // At a fractional size the bezel's last pixels are partly covered: blended over black, as on
  // fresh memory, never over what the memory held before.
  img.fill(Qt::black);
  // Must come before the painter is opened, which takes its scaling from the image; all
  // coordinates below are unscaled.
  img.setDevicePixelRatio(dpr);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Bezel and face.
  p.fillRect(QRectF(0, 0, 643, 240), kBezel);
  QLinearGradient face(0, 0, 0, 240);
  face.setColorAt(0, kFace.lighter(120));
  face.setColorAt(1, kFace);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRoundedRect(QRectF(3, 3, 637, 234), 4, 4);

  // Stop-name column: caption, then the grey field the dot matrix sits on.
  const QRect name = BoardLayout::chimeiRect();
  p.setPen(kCaption);
  p.setFont(gothic(10, true));
  p.drawText(QRect(name.left() - 8, 6, name.width() + 16, 14), Qt::AlignCenter, QStringLiteral("停留所"));
  p.setPen(QPen(QColor(90, 90, 96), 1));
  p.setBrush(QColor(8, 8, 8));
  p.drawRect(name.adjusted(-3, -3, 2, 2));
  p.setPen(Qt::NoPen);
  p.setBrush(kNameField);
  p.drawRect(name);

  // Caption column: the ticket-number heading and the vertical fare title.
  const int colLeft = name.right() + 8;
  const int colRight = BoardLayout::degitRect(1).left() - 6;
  const double centre = (colLeft + colRight) / 2.0;
  p.setPen(QPen(kCaption, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(colLeft + 0.5, 16.5, colRight - colLeft - 1, 26), 2, 2);
  p.setFont(gothic(10, true));
  p.drawText(QRectF(colLeft, 17, colRight - colLeft, 13), Qt::AlignCenter, QStringLiteral("整理券"));
  p.drawText(QRectF(colLeft, 29, colRight - colLeft, 13), Qt::AlignCenter, QStringLiteral("番号"));
  p.setFont(gothic(9));
  p.drawText(QRectF(colLeft, 44, colRight - colLeft, 12), Qt::AlignCenter, QStringLiteral("▼"));

  p.setPen(kCaption);
  // Two characters at a pitch of 34 fill 62 to 130; the smaller title beside them fills 70 to 118.
  drawVertical(p, QStringLiteral("運賃"), centre - 6, 62, 26, 34);
  p.setPen(QColor(255, 200, 120));
  drawVertical(p, QStringLiteral("小児半額"), centre + 15, 70, 10, 12);
  p.setPen(QColor(200, 200, 200));
  // drawVertical left its bold font on the painter, so the small one is set again.
  p.setFont(gothic(9));
  p.drawText(QRectF(colLeft - 2, 140, colRight - colLeft + 4, 12), Qt::AlignCenter,
             QStringLiteral("10円未満"));
  p.drawText(QRectF(colLeft - 2, 152, colRight - colLeft + 4, 12), Qt::AlignCenter,
             QStringLiteral("切り上げ"));
  p.setPen(kCaption);
  p.setFont(gothic(11, true));
  p.drawText(QRectF(colLeft, 196, colRight - colLeft, 16), Qt::AlignCenter, QStringLiteral("(円)"));

  for (int n = 1; n <= 32; ++n) drawCell(p, n);
  return img;
}
