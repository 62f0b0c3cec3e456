// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/FollowLogic.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Follow {

namespace {

// Works out from a realtime feed where a trip is and what the board should do about it. locate()
// prefers a vehicle position to a trip update, has recordOf() turn it into a stop record, and adds
// its age; decide() compares that record with the board's. listTrips() runs locate() over the
// feed's trips that belong to the route. Nothing is kept between calls: the time and the board's
// record come in as arguments. A record of 0 means that the stop is not known, an age of -1 that
// no time was given.
qint64 ageOf(qint64 measured, qint64 now) { return measured > 0 ? std::max<qint64>(0, now - measured) : -1; }

// The older of the two ages that are known.
qint64 olderAge(qint64 a, qint64 b) { return std::max(a, b); }

// Of the stops matching, the first at or after the board's record, else the first.
template <typename Match>
int firstFrom(const TripStops& trip, int fromRecord, Match match) {
  // A trip may call at one stop twice. With matches at records 2 and 9, a board at 5 gets 9, while
  // a board at 10 falls back to 2.
  int first = 0;
  for (const Stop& stop : trip.stops) {
    if (!match(stop)) continue;
    if (stop.record >= fromRecord) return stop.record;
    if (first == 0) first = stop.record;
  }
  return first;
}

// Seconds of the service day's start: noon less twelve hours, in local time.
qint64 serviceDayStart(const QDate& date) {
  // On most days this is midnight. When the clocks go forward an hour in the night, noon comes 11
  // hours after midnight and the service day starts at 23:00 the evening before.
  return QDateTime(date, QTime(12, 0)).toSecsSinceEpoch() - 12 * 3600;
}

// Where both sides have a sequence number it alone decides, which tells two calls at the same stop
// apart. The stop id is used only when one side lacks the number, and then the first match wins.
std::optional<int> indexOf(const TripStops& trip, const Realtime::StopTimeUpdate& u) {
  for (size_t i = 0; i < trip.stops.size(); ++i) {
    const Stop& s = trip.stops[i];
    if (u.stopSequence && s.stopSequence >= 0) {
      if (s.stopSequence == *u.stopSequence) return int(i);
    } else if (!u.stopId.isEmpty() && s.stopId == u.stopId) {
      return int(i);
    }
  }
  return std::nullopt;
}

}  // namespace

// A trip update carries no vehicle status, so the source is named instead.
QString Sighting::statusName() const {
  if (source == Source::TripUpdate) return QStringLiteral("TRIP_UPDATE");
  return Realtime::statusName(status);
}

int recordOf(const Realtime::VehiclePosition& v, const TripStops& trip, int fromRecord) {
  if (v.stopSequence) {
    const int seq = *v.stopSequence;
    // A sequence number the trip does not have gives 0, and the stop id is tried next.
    if (int r = firstFrom(trip, fromRecord, [seq](const Stop& s) { return s.stopSequence == seq; })) return r;
  }
  if (!v.stopId.isEmpty())
    return firstFrom(trip, fromRecord, [&](const Stop& s) { return s.stopId == v.stopId; });
  return 0;
}

// Predicts when each stop is left and returns the first one still ahead. With predictions of 100,
// 200 and 300 and now at 200, it is the third stop: a time equal to now counts as past. When all
// are past, the last stop is returned.
int recordOf(const Realtime::TripUpdate& update, const TripStops& trip, qint64 now) {
  const size_t n = trip.stops.size();
  // What the update says of each stop of the trip; a delay holds for the stops after it
  // until another is given.
  std::vector<std::optional<qint64>> times(n);
  std::vector<std::optional<int>> delays(n);
  std::vector<bool> skipped(n, false);
  // Stays false when no entry matches a stop of the trip; the result is then 0, even if the update
  // has a delay for the whole trip.
  bool named = false;
  for (const Realtime::StopTimeUpdate& u : update.stops) {
    const std::optional<int> i = indexOf(trip, u);
    if (!i) continue;
    named = true;
    skipped[size_t(*i)] = u.skipped;
    if (u.noData) continue;
    // Departure goes before arrival, so a vehicle standing at a stop is still placed there until
    // it leaves.
    times[size_t(*i)] = u.departureTime ? u.departureTime : u.arrivalTime;
    delays[size_t(*i)] = u.departureDelay ? u.departureDelay : u.arrivalDelay;
  }
  if (!named || n == 0) return 0;

  // Scheduled times need the service day: the update's start date, else today or yesterday,
  // whichever puts the trip's first stop nearer now.
  const QDate startDate = QDate::fromString(update.startDate, QStringLiteral("yyyyMMdd"));
  qint64 day = 0;
  if (startDate.isValid()) {
    day = serviceDayStart(startDate);
  } else {
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    const qint64 a = serviceDayStart(today), b = serviceDayStart(today.addDays(-1));
    const qint64 first = trip.stops.front().departure;
    // Example: the first departure is 25:10 and now is 01:05. Counted from today it lies 24 h 5
    // min ahead, from yesterday 5 minutes, so yesterday is the service day.
    day = std::llabs(a + first - now) <= std::llabs(b + first - now) ? a : b;
  }

  std::optional<int> delay = update.delay;
  for (size_t i = 0; i < n; ++i) {
    // The trip's delay holds until a stop gives its own: with 60 for the trip and 120 at the third
    // stop, the first two get 60 and the rest 120. It is taken before the skip test, so a skipped
    // stop's delay carries on too.
    if (delays[i]) delay = delays[i];
    const Stop& s = trip.stops[i];
    std::optional<qint64> predicted = times[i];
    // A predicted time from the feed wins over schedule plus delay. A departure of 0 counts as not
    // given, and the arrival is used.
    if (!predicted && delay) predicted = day + (s.departure ? s.departure : s.arrival) + *delay;
    if (skipped[i] || !predicted) continue;
    if (*predicted > now) return s.record;
  }
  return trip.stops.back().record;
}

Sighting locate(const Realtime::Feed& feed, const TripStops& trip, qint64 now, int fromRecord) {
  Sighting out;
  const qint64 feedAge = ageOf(feed.timestamp, now);
  if (const Realtime::VehiclePosition* v = feed.vehicleFor(trip.tripId)) {
    out.source = Source::Vehicle;
    out.record = recordOf(*v, trip, fromRecord);
    out.status = v->status;
    out.vehicleId = v->vehicleId;
    out.stopText = v->stopSequence ? QString::number(*v->stopSequence) : v->stopId;
    // The worse age counts: a position 300 seconds old in a feed 5 seconds old is 300 seconds old.
    // An unknown age of -1 loses to a known one, and a timestamp ahead of now counts as 0.
    out.age = olderAge(ageOf(v->timestamp, now), feedAge);
  } else if (const Realtime::TripUpdate* u = feed.tripUpdateFor(trip.tripId)) {
    out.source = Source::TripUpdate;
    out.record = recordOf(*u, trip, now);
    out.vehicleId = u->vehicleId;
    out.age = olderAge(ageOf(u->timestamp, now), feedAge);
  } else {
    out.age = feedAge;
  }
  out.stale = out.age > kStaleSeconds;
  return out;
}

Decision decide(const Sighting& sighting, int boardRecord, int lastRecord) {
  Decision d;
  d.target = sighting.record;
  // The trip is not in the feed: at the last record the run is over, before that it may still
  // appear.
  if (sighting.source == Source::None) {
    d.verdict = boardRecord >= lastRecord ? Verdict::Ended : Verdict::Waiting;
    return d;
  }
  // Staleness is tested before the record, so an old position never yields a step.
  if (sighting.stale) {
    d.verdict = Verdict::Stale;
  } else if (sighting.record <= 0) {
    d.verdict = Verdict::UnknownStop;
  } else if (sighting.record < boardRecord) {
    d.verdict = Verdict::Behind;
  } else if (sighting.record == boardRecord) {
    d.verdict = Verdict::Holding;
  } else {
    d.verdict = Verdict::Step;
    // Only a record ahead of the board gives steps: board at 4 and vehicle at 7 make 3.
    d.steps = sighting.record - boardRecord;
  }
  return d;
}

}  // namespace Follow

namespace Follow {

std::vector<ListedTrip> listTrips(const Realtime::Feed& feed, const std::vector<TripStops>& routeTrips, qint64 now) {
  QHash<QString, const TripStops*> byId;
  QSet<QString> routeIds;
  for (const TripStops& t : routeTrips) {
    // These pointers lead into routeTrips, which must not change while the map is in use.
    byId.insert(t.tripId, &t);
    // An empty id is kept out, or every feed entry without a route would pass the test in add().
    if (!t.routeId.isEmpty()) routeIds.insert(t.routeId);
  }
  std::vector<ListedTrip> out;
  QSet<QString> listed;
  auto add = [&](const QString& tripId, const QString& routeId) {
    if (tripId.isEmpty() || listed.contains(tripId)) return;
    const TripStops* known = byId.value(tripId);
    // A trip missing from the timetable is still listed when the feed puts it on one of these
    // routes.
    if (!known && !routeIds.contains(routeId)) return;
    listed.insert(tripId);
    // With no stops its record comes out as 0, while vehicle, status and age are still filled in.
    TripStops unknown;
    unknown.tripId = tripId;
    const Sighting s = locate(feed, known ? *known : unknown, now, 1);
    out.push_back({tripId, s.vehicleId, s.record, s.statusName(), s.age, s.stale});
  };
  // A trip found in both lists gets one line; the set in add() drops the second.
  for (const Realtime::VehiclePosition& v : feed.vehicles) add(v.tripId, v.routeId);
  for (const Realtime::TripUpdate& u : feed.tripUpdates) add(u.tripId, u.routeId);
  return out;
}

}  // namespace Follow
