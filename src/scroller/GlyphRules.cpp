// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/GlyphRules.h"

#include <QStringView>
#include <algorithm>
#include <array>

#include "support/Cp932.h"

namespace GlyphRules {

namespace {
// Mirrored about the diagonal they become their vertical-writing forms.
constexpr std::array<char16_t, 26> kTransposed = {
    u'（', u'）', u'『', u'』', u'〔', u'〕', u'「', u'」', u'［', u'］', u'＜', u'＞', u'｛',
    u'｝', u'〈', u'〉', u'《', u'》', u'【', u'】', u'～', u'＝', u'→',  u'←',  u'⇒',  u'⇔'};
}  // namespace

// Decides, from a cell's text and the font mode, which face prints it and how it is placed. Faces
// are chosen by comparing signed code page 932 codes, while planFor() matches the text itself and
// returns a plan for the caller to carry out.
int16_t signedCode(const QString& text) {
  const QByteArray bytes = Cp932::encode(text);
  if (bytes.isEmpty()) return 0;
  const auto lead = uint8_t(bytes[0]);
  if (Cp932::isLeadByte(lead) && bytes.size() >= 2) return int16_t(uint16_t(lead << 8 | uint8_t(bytes[1])));
  return int16_t(lead);
}

GlyphFace faceFor(int16_t fontMode, int16_t code) {
  switch (fontMode) {
    case 1:
      return GlyphFace::Mincho;
    case 2:
      // Single-byte codes are positive and so lie above kFirstKanji: "A" is 65, giving Gothic here
      // and Mincho in mode 3.
      return code >= kFirstKanji ? GlyphFace::Gothic : GlyphFace::Mincho;
    case 3:
      return code < kFirstKanji ? GlyphFace::Gothic : GlyphFace::Mincho;
    case 4:
      return code >= kFirstAlnum && code <= kLastAlnum ? GlyphFace::Gothic : GlyphFace::Mincho;
    default:
      return GlyphFace::Gothic;
  }
}

bool isTransposed(const QString& text) {
  // The table holds single UTF-16 units, so empty or longer text never matches.
  return text.size() == 1 &&
         std::find(kTransposed.begin(), kTransposed.end(), text[0].unicode()) != kTransposed.end();
}

Plan planFor(const QString& text, int16_t fontMode) {
  Plan plan{text, 0, 0, false};
  if (text == u"ー") {
    plan.text = QStringLiteral("丨");
  } else if (text == u"申" || text == u"山") {
    // Those two stand one dot left of centre in the Gothic face.
    if (fontMode == 0 || fontMode == 2) plan.ox = 1;
  } else if (isTransposed(text)) {
    plan.transposed = true;
  } else if (text == u"。" || text == u"、") {
    // Moves the mark from the lower left to the upper right: a dot at column 2, row 13 lands at
    // column 12, row 3.
    plan.ox = 10;
    plan.oy = -10;
  }
  return plan;
}

}  // namespace GlyphRules
