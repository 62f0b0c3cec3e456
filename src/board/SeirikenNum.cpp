// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SeirikenNum.h"

namespace SeirikenNum {

// Turns a numbering style into captions for the labels: numbering picks the count and numberText
// writes each number in full-width characters.
QString numberText(int k, bool zeroPad) {
  QString ascii = QString::number(k);
  if (zeroPad && ascii.size() < 2) ascii.prepend('0');
  QString wide;
  for (QChar c : ascii) {
    // U+FF01..U+FF5E mirror ASCII 0x21..0x7E.
    const char16_t u = c.unicode();
    wide += (u >= 0x21 && u <= 0x7E) ? QChar(char16_t(u - 0x21 + 0xFF01)) : c;
  }
  return wide;
}

// Styles come in pairs sharing one text; the pair differs only in where numbering starts the
// second label.
QString label1Text(int16_t style) {
  switch (style) {
    case 2:
    case 3:
      return QStringLiteral("な し");
    case 4:
    case 5:
      return QStringLiteral("無 券");
    case 6:
    case 7:
      return QStringLiteral("券なし");
    case 8:
    case 9:
      return QStringLiteral("券無し");
    default:
      return QString();
  }
}

Numbering numbering(int16_t style, int16_t zeroPad) {
  Numbering out;
  if (style >= 2) {
    out.label1 = {13, 20};
    out.captions[1] = label1Text(style);
  }
  // A style of 12 or more leaves here with label 1 resized and its caption emptied; a negative one
  // changes nothing.
  if (style < 0 || style >= kStyles) return out;

  const bool pad = zeroPad != 0;
  if (style == 0) {
    for (int k = 1; k <= 32; ++k) out.captions[k] = numberText(k, pad);
  } else if (style == 1) {
    // Label 1 shows 0 and label 32 shows 31.
    for (int k = 0; k <= 31; ++k) out.captions[k + 1] = numberText(k, pad);
  } else {
    // Even styles count the second column as 1, odd ones as 2.
    const int first = style % 2 == 0 ? 1 : 2;
    // Label 2 shows 1 in style 2 but 2 in style 3, so label 32 ends at 31 or 32.
    for (int k = 1; k <= 31; ++k) out.captions[k + 1] = numberText(k + first - 1, pad);
  }
  return out;
}

}  // namespace SeirikenNum
