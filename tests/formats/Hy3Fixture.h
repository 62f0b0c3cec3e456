// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A route of n stops: stop i is named "停留所i", ticket number i, Data(k) = 100 * i + k.
#include <QString>
#include <vector>

#include "formats/DataIo.h"

inline std::vector<DataIo::StopRecord> makeRoute(int n) {
  std::vector<DataIo::StopRecord> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    records[size_t(i)].Chimei = QStringLiteral("停留所%1").arg(i + 1);
    records[size_t(i)].SeiriNum = int16_t(i + 1);
    for (int k = 1; k <= DataIo::kDataColumns; ++k)
      records[size_t(i)].Data[size_t(k - 1)] = int16_t(100 * (i + 1) + k);
  }
  return records;
}
