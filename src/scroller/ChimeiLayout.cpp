#include "scroller/ChimeiLayout.h"

#include "support/ByteString.h"

namespace ChimeiLayout {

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

QStringList cellTexts(const QString& text) {
  const int length = ByteString::LenB_ASCII(text);
  QStringList cells;
  for (int k = 1; 2 * k - 1 <= length; ++k) cells << ByteString::MidB_ASCII(text, 2 * k - 1, 2);
  return cells;
}

}  // namespace ChimeiLayout
