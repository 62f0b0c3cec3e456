// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_formats
// The feed's CSV reader: any bytes give a table or an error naming a line and field.
#include <cstddef>
#include <cstdint>

#include "formats/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const Gtfs::CsvResult result = Gtfs::readCsv(bytes);
  if (result.error) {
    if (result.error->line < 1 || result.error->column < 1 || result.error->reason.isEmpty())
      __builtin_trap();
    return 0;
  }
  if (result.table.rows.size() != result.table.rowLines.size()) __builtin_trap();
  for (size_t i = 0; i < result.table.rows.size(); ++i) {
    if (result.table.rows[i].size() != result.table.header.size()) __builtin_trap();
    if (i > 0 && result.table.rowLines[i] <= result.table.rowLines[i - 1]) __builtin_trap();
  }
  return 0;
}
