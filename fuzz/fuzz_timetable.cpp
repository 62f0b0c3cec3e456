// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_formats
// The timetable reader: any bytes give trips in departure order, each running forward, or an
// error with a line and no trips.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formats/Timetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const Timetable::Parsed p = Timetable::parse(bytes);
  // Keeping only the first trips, or one trip, refuses the same rows and keeps the same trips whole.
  Timetable::ReadOptions few, one;
  few.maxTrips = 1 + (size > 0 ? data[0] % 4 : 0);
  one.onlyTrip = p.trips.empty() ? QStringLiteral("x") : p.trips.back().tripId;
  for (const Timetable::ReadOptions& options : {few, one}) {
    const Timetable::Parsed q = Timetable::parse(bytes, 301, options);
    if (bool(q.error) != bool(p.error)) __builtin_trap();
    if (p.error && (q.error->line != p.error->line || q.error->column != p.error->column)) __builtin_trap();
    if (q.tripCount != p.trips.size()) __builtin_trap();
    const bool capped = options.maxTrips > 0;
    if (capped && q.trips.size() != std::min(p.trips.size(), options.maxTrips)) __builtin_trap();
    if (!capped && q.trips.size() != (p.trips.empty() ? 0u : 1u)) __builtin_trap();
    for (size_t t = 0; t < q.trips.size(); ++t) {
      const Timetable::Trip& want = capped ? p.trips[t] : p.trips.back();
      if (q.trips[t].tripId != want.tripId || q.trips[t].stops.size() != want.stops.size()) __builtin_trap();
    }
  }
  if (p.error) {
    if (!p.trips.empty() || p.error->line < 1 || p.error->column < 0 || p.error->text().isEmpty())
      __builtin_trap();
    return 0;
  }
  for (size_t t = 0; t < p.trips.size(); ++t) {
    const Timetable::Trip& trip = p.trips[t];
    if (trip.stops.empty() || trip.tripId.isEmpty()) __builtin_trap();
    if (t > 0 && p.trips[t - 1].firstDeparture() > trip.firstDeparture()) __builtin_trap();
    for (size_t i = 0; i < trip.stops.size(); ++i) {
      const Timetable::StopTime& s = trip.stops[i];
      if (s.departure < s.arrival || s.stopIndex < 1 || s.stopIndex > 301) __builtin_trap();
      if (i > 0 && (s.stopIndex <= trip.stops[i - 1].stopIndex || s.arrival < trip.stops[i - 1].departure))
        __builtin_trap();
      if (Timetable::parseTime(Timetable::formatTime(s.arrival)) != s.arrival) __builtin_trap();
    }
  }
  return 0;
}
