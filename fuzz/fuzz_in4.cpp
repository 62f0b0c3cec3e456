// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_settings
// The settings file codec: never reads past the end; what it accepts encodes and decodes again
// to the same records.
#include <cstddef>
#include <cstdint>

#include "settings/mdlIniIo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  mdlIniIo::DecodeError error;
  std::optional<mdlIniIo::IniRecords> records = mdlIniIo::decode(bytes, &error);
  if (!records) {
    if (error.reason.isEmpty() || error.offset < 0 || error.offset > bytes.size()) __builtin_trap();
    return 0;
  }
  const QByteArray again = mdlIniIo::encode(*records);
  std::optional<mdlIniIo::IniRecords> reread = mdlIniIo::decode(again);
  if (!reread) __builtin_trap();
  if (mdlIniIo::encode(*reread) != again) __builtin_trap();
  return 0;
}
