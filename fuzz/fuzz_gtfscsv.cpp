// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_formats
// The feed's CSV reader: any bytes give a table or an error naming a line and field, and the
// stream, given the same bytes in pieces of any size, gives the same rows or the same error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formats/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const Gtfs::CsvResult result = Gtfs::readCsv(bytes);
  if (result.error) {
    if (result.error->line < 1 || result.error->column < 1 || result.error->reason.isEmpty())
      __builtin_trap();
  } else {
    for (int i = 0; i < result.table.rowCount(); ++i) {
      if (result.table.row(i).size() != result.table.header.size()) __builtin_trap();
      if (i > 0 && result.table.line(i) <= result.table.line(i - 1)) __builtin_trap();
    }
  }

  // The piece size from the input itself, so cuts fall everywhere.
  const qint64 piece = size ? qint64(data[size - 1] % 13) + 1 : 1;
  qsizetype at = 0;
  Gtfs::CsvStream stream(
      [&](char* buffer, qint64 room, QString*) -> qint64 {
        const qsizetype n = qsizetype(std::min({room, piece, qint64(bytes.size() - at)}));
        std::memcpy(buffer, bytes.constData() + at, size_t(n));
        at += n;
        return n;
      },
      {});
  int rows = 0;
  if (stream.start()) {
    if (stream.header() != result.table.header && !result.error) __builtin_trap();
    QByteArray scratch;
    while (stream.next()) {
      if (result.error) continue;  // the rows before the fault
      if (rows >= result.table.rowCount() || stream.line() != result.table.line(rows)) __builtin_trap();
      for (int c = 0; c < result.table.header.size(); ++c)
        if (QString::fromUtf8(stream.bytes(c, scratch)) != result.table.field(rows, c)) __builtin_trap();
      ++rows;
    }
  }
  if (bool(stream.error()) != bool(result.error)) __builtin_trap();
  if (result.error) {
    if (stream.error()->line != result.error->line || stream.error()->column != result.error->column ||
        stream.error()->reason != result.error->reason)
      __builtin_trap();
  } else if (rows != result.table.rowCount()) {
    __builtin_trap();
  }
  return 0;
}
