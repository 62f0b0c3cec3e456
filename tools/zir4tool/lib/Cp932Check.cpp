/*
 * Walks the bytes character by character, taking one or two by the lead byte, and stops at the
 * first that does not decode to exactly one real character.
 */
#include "Cp932Check.h"

#include "support/Cp932.h"

namespace Cp932Check {

namespace {

bool isLead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool decodesToOne(const QByteArray& character) {
  const QString s = Cp932::decode(character);
  return s.size() == 1 && s[0] != QChar(0xFFFD) && (s[0] != QChar(0x1A) || character == "\x1A");
}

}  // namespace

qsizetype firstInvalid(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size();) {
    const uchar b = uchar(bytes[i]);
    if (b < 0x80) {  // ASCII, control characters included
      ++i;
      continue;
    }
    const qsizetype len = isLead(b) ? 2 : 1;
    // A lead byte at the very end fails the length test.
    if (i + len > bytes.size() || !decodesToOne(bytes.mid(i, len))) return i;
    i += len;
  }
  return -1;
}

}  // namespace Cp932Check
