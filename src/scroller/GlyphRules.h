// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How one cell's text is prepared for the dot matrix: the vertical-writing forms and the
// face chosen by FontMode. Pure functions, no drawing.
#include <QString>
#include <cstdint>

enum class GlyphFace { Gothic, Mincho };

namespace GlyphRules {

// Code page 932 code of the first character as a signed 16-bit number: lead × 256 + trail
// for a double-byte character (negative), the byte itself for a single-byte one, 0 when empty.
int16_t signedCode(const QString& text);

// The first full-width kanji, 0x889F, as a signed code.
constexpr int16_t kFirstKanji = -30561;
// Full-width digits and Latin letters, 0x824F to 0x829A.
constexpr int16_t kFirstAlnum = -32177;
constexpr int16_t kLastAlnum = -32102;

GlyphFace faceFor(int16_t fontMode, int16_t code);
inline GlyphFace faceFor(int16_t fontMode, const QString& text) { return faceFor(fontMode, signedCode(text)); }

struct Plan {
  QString text;          // what is printed into the glyph cell
  int ox = 0, oy = 0;    // its top-left corner in the cell
  bool transposed = false;  // sample with rows and columns exchanged
};

// Replacement, origin and transposition for a cell's text.
Plan planFor(const QString& text, int16_t fontMode);

// True for the brackets, arrows and symbols drawn mirrored about the diagonal.
bool isTransposed(const QString& text);

}  // namespace GlyphRules
