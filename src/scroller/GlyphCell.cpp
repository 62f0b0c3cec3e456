// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/GlyphCell.h"

#include <QFontMetrics>
#include <QPainter>

namespace GlyphCell {

// Prints text into a 16 × 16 scratch cell and turns its pixels into one bit per dot, keeping no
// state between calls. A cell from makeCell() goes through print(), then sample(), and transpose()
// can mirror the result.
QImage makeCell() {
  QImage cell(kSize, kSize, QImage::Format_RGB32);
  cell.fill(Qt::white);
  return cell;
}

void print(QImage& cell, const QFont& font, const QString& text, int ox, int oy, bool bold) {
  cell.fill(Qt::white);
  if (text.isEmpty()) return;
  QPainter painter(&cell);
  // Smoothing would leave grey edge pixels, which sample() drops because it counts exact black
  // only.
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The text's cell box (ascent over descent) starts at (ox, oy), as a printed line does.
  const int baseline = oy + QFontMetrics(font).ascent();
  painter.drawText(QPoint(ox, baseline), text);
  if (bold) painter.drawText(QPoint(ox + 1, baseline), text);
}

Dots sample(const QImage& cell) {
  Dots dots{};
  for (int j = 0; j < kSize && j < cell.height(); ++j) {
    // The cast needs 32-bit pixels, as makeCell() gives.
    const auto* line = reinterpret_cast<const QRgb*>(cell.constScanLine(j));
    for (int i = 0; i < kSize && i < cell.width(); ++i)
      if ((line[i] & 0x00FFFFFF) == 0) dots[j] |= uint16_t(1u << i);
  }
  return dots;
}

Dots transpose(const Dots& dots) {
  Dots out{};
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i)
      if (lit(dots, i, j)) out[i] |= uint16_t(1u << j);
  return out;
}

}  // namespace GlyphCell
