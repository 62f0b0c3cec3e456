// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The route's timetable as the live follower matches it against a feed.
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "formats/Timetable.h"
#include "live/FollowLogic.h"

namespace LiveTrips {

Follow::TripStops fromTimetable(const Timetable::Trip& trip);
std::vector<Follow::TripStops> fromTimetable(const std::vector<Timetable::Trip>& trips);
// Whether any stop carries the feed's ids (timetables written before them have none).
bool hasFeedIds(const std::vector<Timetable::Trip>& trips);
// The trip_ids and route_ids a feed names (an empty route_id names none).
struct Names {
  QSet<QString> trips, routes;
  bool empty() const { return trips.isEmpty() && routes.isEmpty(); }
};
Names namesOf(const Realtime::Feed& feed);
// For a timetable read (Timetable::ReadOptions::keep): takes the trips named, and the first
// trip of each route_id named that no trip taken before carries; all that Follow::listTrips
// needs of the timetable.
std::function<bool(const Timetable::Trip&)> namedBy(Names names);
std::function<bool(const Timetable::Trip&)> namedBy(const Realtime::Feed& feed);

// The trip_ids and route_ids of a file in little memory (12 bits a name): a name added is
// always found; of names never added a few in a hundred are.
class NameFilter {
 public:
  explicit NameFilter(qint64 names);
  void addTrip(QStringView id) { add(id, kTripSeed); }
  void addRoute(QStringView id) { add(id, kRouteSeed); }
  bool mayHoldTrip(QStringView id) const { return has(id, kTripSeed); }
  bool mayHoldRoute(QStringView id) const { return has(id, kRouteSeed); }

 private:
  static constexpr size_t kTripSeed = 0x9e3779b9, kRouteSeed = 0x85ebca6b;
  void add(QStringView id, size_t seed);
  bool has(QStringView id, size_t seed) const;
  std::vector<quint64> m_bits;
};

}  // namespace LiveTrips
