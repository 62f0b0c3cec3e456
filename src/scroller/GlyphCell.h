// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 16 × 16 scratch cell a glyph is printed into before its pixels are sampled as dots.
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace GlyphCell {

constexpr int kSize = 16;

// One bit per dot: bit i of row j is the dot of column i.
using Dots = std::array<uint16_t, kSize>;

// Clears the cell to white and prints text in black with its top-left corner at (ox, oy).
// Bold is overstruck one pixel to the right, as the system emboldens a face without a bold
// style; the fixed-pitch faces of the dot matrix have none.
void print(QImage& cell, const QFont& font, const QString& text, int ox, int oy, bool bold = false);

// The exactly black pixels of the cell; grey or any other colour stays unlit.
Dots sample(const QImage& cell);

// Rows and columns exchanged: the mirror about the diagonal.
Dots transpose(const Dots& dots);

inline bool lit(const Dots& dots, int column, int row) { return (dots[row] >> column) & 1u; }

// A fresh white cell in the format print() expects.
QImage makeCell();

}  // namespace GlyphCell
