// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_support
// Code page 932 both ways and the byte-string helpers on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "support/ByteString.h"
#include "support/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int start = int(int8_t(data[0]));
  const int count = int(int8_t(data[1]));
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  const QString text = Cp932::decode(bytes);
  bool ok = false;
  const QByteArray encoded = Cp932::encode(text, &ok);
  // Text that encodes cleanly decodes back to itself.
  if (ok && Cp932::decode(encoded) != text) __builtin_trap();
  const int len = ByteString::LenB_ASCII(text);
  if (len != encoded.size()) __builtin_trap();
  const QByteArray mid = ByteString::midBytes(encoded, start, count);
  if (mid.size() > std::max(count, 0) || mid.size() > encoded.size()) __builtin_trap();
  (void)ByteString::MidB_ASCII(text, start, count);
  // Any QString, including lone surrogates, encodes without failing.
  const QString raw = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
  (void)Cp932::encode(raw);
  return 0;
}
