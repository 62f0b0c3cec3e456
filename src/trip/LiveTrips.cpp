// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LiveTrips.h"

#include <QSet>

#include "live/RealtimeFeed.h"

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

std::function<bool(const Timetable::Trip&)> namedBy(const Realtime::Feed& feed) {
  QSet<QString> trips, routes;
  for (const Realtime::VehiclePosition& v : feed.vehicles) {
    trips.insert(v.tripId);
    routes.insert(v.routeId);
  }
  for (const Realtime::TripUpdate& u : feed.tripUpdates) {
    trips.insert(u.tripId);
    routes.insert(u.routeId);
  }
  routes.remove(QString());
  return [trips = std::move(trips), routes = std::move(routes)](const Timetable::Trip& t) mutable {
    if (trips.contains(t.tripId)) return true;
    // One is enough to know the route_id is the route's; later ones are not looked at again.
    return routes.remove(t.routeId);
  };
}

}  // namespace LiveTrips
