// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_formats
// The announcement script reader: any bytes give lines or an error naming a line and field.
#include <cstddef>
#include <cstdint>

#include "formats/TapeScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const mdlM_Tape::ScriptReadResult result = mdlM_Tape::readScript(bytes);
  if (result.count != mdlM_Tape::countLines(bytes)) __builtin_trap();
  if (result.count < 0 || result.lines.size() != size_t(result.count)) __builtin_trap();
  if (result.recordsRead < 0 || result.recordsRead > result.count) __builtin_trap();
  if (result.error) {
    if (result.error->line < 0 || result.error->field < 1 || result.error->field > 3) __builtin_trap();
    if (result.error->message().isEmpty()) __builtin_trap();
  }
  return 0;
}
