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
  for (int i = 0; i < result.table.rowCount(); ++i) {
    if (result.table.row(i).size() != result.table.header.size()) __builtin_trap();
    if (i > 0 && result.table.line(i) <= result.table.line(i - 1)) __builtin_trap();
  }
  return 0;
}
