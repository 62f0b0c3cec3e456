// fuzz-links: zir4_route
// The fare file reader: never reads past the end, and whatever it accepts writes back and
// reads again to the same records.
#include <cstddef>
#include <cstdint>

#include "route/DataIo.h"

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
  if (!file.error && file.count > 0) {
    DataIo::RouteState state;
    DataIo::loadRecords(state, std::move(file.records));
  }
  return 0;
}
