// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_tool
// zir4tool's two readers. A CSV it accepts writes to a fare file and back to the same table;
// a fare file it accepts exports and imports again to the same bytes (less the ignored tail).
#include <cstddef>
#include <cstdint>

#include "FareCsv.h"
#include "Hy3Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

  const FareCsv::ReadResult csv = FareCsv::read(bytes);
  if (csv.problem && !csv.records.empty()) __builtin_trap();
  if (!csv.problem) {
    if (csv.records.empty() || csv.records.size() > size_t(DataIo::kMaxStops)) __builtin_trap();
    QString error;
    const QByteArray hy3 = DataIo::writeHy3(csv.records, &error);
    if (!error.isEmpty()) __builtin_trap();
    const Hy3Check::Result back = Hy3Check::read(hy3);
    if (back.problem || back.records != csv.records || back.trailingBytes != 0) __builtin_trap();
  }

  const Hy3Check::Result table = Hy3Check::read(bytes);
  if (!table.problem) {
    const FareCsv::ReadResult again = FareCsv::read(FareCsv::write(table.records));
    if (again.problem) __builtin_trap();
    const QByteArray rewritten = DataIo::writeHy3(again.records);
    if (rewritten != bytes.left(bytes.size() - table.trailingBytes)) __builtin_trap();
  }
  return 0;
}
