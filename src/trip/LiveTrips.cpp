// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LiveTrips.h"

#include <QHash>
#include <QSet>
#include <algorithm>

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

Names namesOf(const Realtime::Feed& feed) {
  Names names;
  for (const Realtime::VehiclePosition& v : feed.vehicles) {
    names.trips.insert(v.tripId);
    names.routes.insert(v.routeId);
  }
  for (const Realtime::TripUpdate& u : feed.tripUpdates) {
    names.trips.insert(u.tripId);
    names.routes.insert(u.routeId);
  }
  names.trips.remove(QString());
  names.routes.remove(QString());
  return names;
}

std::function<bool(const Timetable::Trip&)> namedBy(Names names) {
  return [names = std::move(names)](const Timetable::Trip& t) mutable {
    // One trip is enough to know the route_id is the route's; later ones are not looked at again.
    if (names.trips.contains(t.tripId)) {
      names.routes.remove(t.routeId);
      return true;
    }
    return names.routes.remove(t.routeId);
  };
}

std::function<bool(const Timetable::Trip&)> namedBy(const Realtime::Feed& feed) { return namedBy(namesOf(feed)); }

namespace {
constexpr int kProbes = 6;

// A name's bits all lie in one word, so a name costs one cache miss, not one a probe: the
// read adds every trip of a file of millions.
quint64 maskOf(size_t hash) {
  quint64 mixed = (quint64(hash) * 0x9e3779b97f4a7c15ull) >> 28, mask = 0;  // its best-mixed bits
  for (int p = 0; p < kProbes; ++p, mixed >>= 6) mask |= quint64(1) << (mixed & 63);
  return mask;
}
}  // namespace

NameFilter::NameFilter(qint64 names) : m_bits(size_t(std::max<qint64>(names, 64) * 12 / 64 + 1), 0) {}

void NameFilter::add(QStringView id, size_t seed) {
  const size_t hash = qHash(id, seed);
  m_bits[hash % m_bits.size()] |= maskOf(hash);
}

bool NameFilter::has(QStringView id, size_t seed) const {
  const size_t hash = qHash(id, seed);
  const quint64 mask = maskOf(hash);
  return (m_bits[hash % m_bits.size()] & mask) == mask;
}

}  // namespace LiveTrips
