// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a digit part's surface shows: its background, Keta unlit "8"s from the left edge and
// the lit text at textX. Kept as a record so the surface can be rendered again at another
// size or pixel ratio without asking the part, which may have changed since.
#include <QImage>
#include <QString>
#include <cstdint>

#include "digit/DigitFace.h"

struct DigitPicture {
  uint32_t back = 0x808080;
  int cells = 0;  // unlit cells drawn from x 0
  QString text;   // lit characters, drawn from textX
  int textX = 0;  // logical pixels
  uint32_t base = 0x969696;
  uint32_t lit = 0x72D2F8;
  DigitFaceId face = DigitFaceId::A;
  int pointSize = 18;
  bool bold = true;
  int charExtra = 0;     // pixels after every character
  double cellScale = 1;  // cells narrowed to this share of the face's advance

  bool operator==(const DigitPicture&) const = default;
};

// Paints picture on surface (device pixels, dpr device pixels per logical pixel).
// The glyph box of each character starts one pixel above the top edge.
void renderDigitPicture(QImage& surface, const DigitPicture& picture, qreal dpr);
