// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ChimeiLayout.h"

#include "support/ByteString.h"
#include "support/Cp932.h"

namespace ChimeiLayout {

// Turns a stop name into strip geometry: the text is clipped to a byte limit and cut into two-byte
// cells, and the cell count picks the placement and strip height.
Placement placementFor(int cells, int16_t mode) {
  switch (cells) {
    case 0: return {0, 0};  // one half-width character: at the top, not centred
    case 1: return {80, 0};
    case 2: return mode == 2 ? Placement{48, 64} : Placement{32, 96};
    case 3: return {16, 64};
    case 4: return {8, 48};
    case 5: return {4, 38};
    default: return {0, kCellHeight};
  }
}

int stripHeight(int cells) { return scrolls(cells) ? kCellHeight * cells : kViewportHeight; }

QString clippedName(const QString& text) {
  // At two bytes per UTF-16 unit at most, a short text passes without being measured.
  if (text.size() * 2 <= kMaxNameBytes || ByteString::LenB_ASCII(text) <= kMaxNameBytes) return text;
  int bytes = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    // A surrogate pair is measured and kept whole, so the cut can't split it.
    const qsizetype len = (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    const int add = ByteString::LenB_ASCII(text.mid(end, len));
    if (bytes + add > kMaxNameBytes) break;
    bytes += add;
    end += len;
  }
  return text.left(end);
}

QStringList cellTexts(const QString& text) {
  const QByteArray bytes = Cp932::encode(text);
  QStringList cells;
  // Pairs count bytes, not characters: five bytes give three cells, the last holding one byte.
  for (int k = 1; 2 * k - 1 <= bytes.size(); ++k) cells << Cp932::decode(ByteString::midBytes(bytes, 2 * k - 1, 2));
  return cells;
}

}  // namespace ChimeiLayout
