// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LiveTrips.h"

namespace LiveTrips {

Follow::TripStops fromTimetable(const Timetable::Trip& trip) {
  Follow::TripStops out;
  out.tripId = trip.tripId;
  out.routeId = trip.routeId;
  out.stops.reserve(trip.stops.size());
  for (const Timetable::StopTime& s : trip.stops)
    out.stops.push_back({s.stopIndex, s.stopId, s.stopSequence, s.arrival, s.departure});
  return out;
}

std::vector<Follow::TripStops> fromTimetable(const std::vector<Timetable::Trip>& trips) {
  std::vector<Follow::TripStops> out;
  out.reserve(trips.size());
  for (const Timetable::Trip& t : trips) out.push_back(fromTimetable(t));
  return out;
}

bool hasFeedIds(const std::vector<Timetable::Trip>& trips) {
  for (const Timetable::Trip& t : trips)
    for (const Timetable::StopTime& s : t.stops)
      if (!s.stopId.isEmpty() || s.stopSequence >= 0) return true;
  return false;
}

}  // namespace LiveTrips
