// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_live
// The GTFS-Realtime reader and what the follower makes of its feed: any bytes give a feed or a
// reason, and a feed never puts a followed trip outside its route or steps it backwards.
#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "live/FollowLogic.h"
#include "live/RealtimeFeed.h"

namespace {

// The route the seeds name: five stops, "S1".."S5" at sequences 10..50, from 07:00.
std::vector<Follow::TripStops> routeTrips() {
  std::vector<Follow::TripStops> trips;
  for (const char* id : {"t1", "t2"}) {
    Follow::TripStops trip{QString::fromLatin1(id), QStringLiteral("R1"), {}};
    for (int i = 0; i < 5; ++i) {
      const int at = 7 * 3600 + i * 300;
      trip.stops.push_back({i + 1, QStringLiteral("S%1").arg(i + 1), (i + 1) * 10, at, at + 30});
    }
    trips.push_back(trip);
  }
  return trips;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Follow::TripStops> trips = routeTrips();
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const Realtime::ParseResult parsed = Realtime::parse(bytes);
  if (!parsed.feed) {
    if (parsed.error.isEmpty()) __builtin_trap();
    return 0;
  }
  if (!parsed.error.isEmpty()) __builtin_trap();
  const Realtime::Feed& feed = *parsed.feed;
  for (const qint64 now : {qint64(0), qint64(1'766'300'000), feed.timestamp}) {
    for (const Follow::TripStops& trip : trips) {
      for (int board = 1; board <= trip.lastRecord(); ++board) {
        const Follow::Sighting s = Follow::locate(feed, trip, now, board);
        if (s.record < 0 || s.record > trip.lastRecord()) __builtin_trap();
        if (s.age < -1) __builtin_trap();
        (void)s.statusName();
        const Follow::Decision d = Follow::decide(s, board, trip.lastRecord());
        if (d.steps < 0 || d.target < 0 || d.target > trip.lastRecord()) __builtin_trap();
        if (d.verdict == Follow::Verdict::Step && (d.steps == 0 || d.target <= board)) __builtin_trap();
      }
    }
    for (const Follow::ListedTrip& t : Follow::listTrips(feed, trips, now))
      if (t.record < 0 || t.record > 5 || t.age < -1) __builtin_trap();
  }
  return 0;
}
