// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_formats
// The fare file reader: never reads past the end, and whatever it accepts writes back and
// reads again to the same records.
#include <cstddef>
#include <cstdint>

#include "formats/DataIo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  DataIo::Hy3File file = DataIo::parseHy3(bytes);
  if (file.error && !file.records.empty()) __builtin_trap();
  if (file.records.size() > size_t(DataIo::kMaxStops)) __builtin_trap();
  if (!file.error && file.count > 0 && file.records.size() != size_t(file.count)) __builtin_trap();
  QString error;
  const QByteArray again = DataIo::writeHy3(file.records, &error);
  if (error.isEmpty()) {
    DataIo::Hy3File reread = DataIo::parseHy3(again);
    if (reread.error || reread.records != file.records) __builtin_trap();
  }
  // Loading in place agrees with the parse: same records, or the same refusal and no change.
  DataIo::RouteState state;
  state.g_FareTable(1).Chimei = QStringLiteral("before");
  const DataIo::FareTable before = state.g_FareTable;
  const std::optional<DataIo::Hy3Error> loaded = DataIo::loadHy3(state, bytes);
  if (bool(loaded) != bool(file.error)) __builtin_trap();
  if (loaded && !(state.g_FareTable == before)) __builtin_trap();
  for (size_t i = 0; !loaded && i < file.records.size(); ++i)
    if (!(state.g_FareTable(int(i) + 1) == file.records[i])) __builtin_trap();
  return 0;
}
