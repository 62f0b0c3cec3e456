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
constexpr int kProbes = 7;  // with 10 bits a name: about 1 % found that was never added

quint64 bitOf(QStringView id, size_t seed, int probe, size_t bits) {
  // Two hashes make all the probes (Kirsch and Mitzenmacher).
  const quint64 a = qHash(id, seed), b = qHash(id, seed ^ 0x5bd1e995) | 1;
  return (a + quint64(probe) * b) % bits;
}
}  // namespace

NameFilter::NameFilter(qint64 names) : m_bits(size_t(std::max<qint64>(names, 64) * 10 / 64 + 1), 0) {}

void NameFilter::add(QStringView id, size_t seed) {
  const size_t bits = m_bits.size() * 64;
  for (int p = 0; p < kProbes; ++p) {
    const quint64 bit = bitOf(id, seed, p, bits);
    m_bits[bit / 64] |= quint64(1) << (bit % 64);
  }
}

bool NameFilter::has(QStringView id, size_t seed) const {
  const size_t bits = m_bits.size() * 64;
  for (int p = 0; p < kProbes; ++p) {
    const quint64 bit = bitOf(id, seed, p, bits);
    if (!(m_bits[bit / 64] & (quint64(1) << (bit % 64)))) return false;
  }
  return true;
}

}  // namespace LiveTrips
