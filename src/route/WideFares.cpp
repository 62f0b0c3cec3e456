// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/WideFares.h"

#include <QCoreApplication>
#include <algorithm>

namespace WideFares {

namespace {
constexpr int kFarePositions = 32;
constexpr int kLargestThreeDigits = 999;
}  // namespace

// Goes through the stops in order and through the positions within each, so it reports the
// earliest fare over the limit, not the largest.
std::optional<Found> firstOverThreeDigits(const DataIo::FareTable& table, int stopCount, int firstPosition) {
  // Keeps the index within the table; a count of zero or less leaves the loop empty and gives
  // nullopt.
  const int stops = std::clamp(stopCount, 0, DataIo::kMaxStops);
  for (int s = 1; s <= stops; ++s)
    for (int p = std::max(firstPosition, 1); p <= kFarePositions; ++p)
      if (const int fare = table(s).data(p); fare > kLargestThreeDigits) return Found{s, fare};
  return std::nullopt;
}

QString warning(const Found& found, const QString& stopName) {
  return QCoreApplication::translate("WideFares",
                                     "停留所 %1「%2」の運賃 %3 円は 3 桁を超え、上の桁が欠けて表示されます。"
                                     "オプションの「運賃を4桁で表示する」で全桁が出ます")
      .arg(found.stop)
      .arg(stopName)
      .arg(found.fare);
}

}  // namespace WideFares
