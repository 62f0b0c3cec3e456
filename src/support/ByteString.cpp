// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ByteString.h"

#include "support/Cp932.h"

namespace ByteString {

// Measures and cuts text by its CP932 bytes instead of its characters, by encoding, slicing and
// decoding again.
int LenB_ASCII(const QString& text) { return int(Cp932::encode(text).size()); }

QByteArray midBytes(const QByteArray& bytes, int start, int count) {
  if (start < 1 || count <= 0 || start > bytes.size()) return {};
  qsizetype from = start - 1;
  // With 5 bytes, start 4 and count 10, from is 3 and n is 2.
  qsizetype n = std::min<qsizetype>(count, bytes.size() - from);
  return bytes.mid(from, n);
}

QString MidB_ASCII(const QString& text, int start, int count) {
  return Cp932::decode(midBytes(Cp932::encode(text), start, count));
}

}  // namespace ByteString
