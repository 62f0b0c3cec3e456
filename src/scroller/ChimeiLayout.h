// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the cells of a stop name sit on the strip. Pure functions, no drawing.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ChimeiLayout {

constexpr int kCellHeight = 32;       // 16 dot rows at a pitch of 2
constexpr int kStaticCells = 6;       // what the 192-pixel window shows without scrolling
constexpr int kViewportHeight = 192;  // the window's height at the layout's size
constexpr int kGlyphLeft = 2;         // x of the first dot column on the strip

struct Placement {
  int first = 0;  // top of the first cell
  int pitch = 0;  // distance between cell tops
};

// First top and pitch for a name of n cells (n = byte length div 2); mode is the spacing of
// two-cell names.
Placement placementFor(int cells, int16_t mode);

// Strip height for n cells: the window's height, or 32 per cell once the name scrolls.
int stripHeight(int cells);

// True when a name of this many cells scrolls.
inline bool scrolls(int cells) { return cells > kStaticCells; }

// Longest name the display lays out, in CP932 bytes: 256 cells, a strip of 8192 pixels.
// A longer name (a damaged fare file) is cut at a character boundary so that it cannot
// freeze the board or build a strip of hundreds of megabytes.
constexpr int kMaxNameBytes = 512;
QString clippedName(const QString& text);

// The texts of the cells a name of byteLength bytes draws: two bytes each from its CP932
// form, the last one a single byte when the length is odd.
QStringList cellTexts(const QString& text);

// Top of the k-th drawn cell (0-based), the extra single-byte cell included.
inline int cellTop(const Placement& p, int k) { return p.first + k * p.pitch; }

}  // namespace ChimeiLayout
