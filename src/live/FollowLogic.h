// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a vehicle of a feed is on the route, and what the board does about it. Pure: the
// feed, the trip's stops, the time and the board's record in; a decision out.
#include <QString>
#include <vector>

#include "live/RealtimeFeed.h"

namespace Follow {

// Data older than this is shown as stale and not stepped on.
inline constexpr qint64 kStaleSeconds = 120;

// One stop of the followed trip as the route knows it.
struct Stop {
  int record = 0;         // 1-based record of the fare file
  QString stopId;         // the feed's stop_id, empty when the timetable has none
  int stopSequence = -1;  // the feed's stop_sequence, -1 when the timetable has none
  int arrival = 0;        // scheduled, seconds after the service day's start
  int departure = 0;
};

struct TripStops {
  QString tripId;
  QString routeId;
  std::vector<Stop> stops;  // in running order
  int lastRecord() const { return stops.empty() ? 0 : stops.back().record; }
};

enum class Source { None, Vehicle, TripUpdate };

struct Sighting {
  Source source = Source::None;
  int record = 0;  // the record the vehicle heads for or stands at; 0 when its stop is unknown
  Realtime::StopStatus status = Realtime::StopStatus::InTransitTo;
  QString vehicleId;
  QString stopText;  // the feed's own words for the stop (sequence or id), for messages
  qint64 age = -1;   // seconds since the data was measured; -1 when the feed gives no time
  bool stale = false;
  // "IN_TRANSIT_TO", "STOPPED_AT", "INCOMING_AT" or "TRIP_UPDATE".
  QString statusName() const;
};

// Finds the trip in the feed: its vehicle position first, else its trip update. fromRecord
// (the board's record) decides between two visits of one stop. now is POSIX seconds.
Sighting locate(const Realtime::Feed& feed, const TripStops& trip, qint64 now, int fromRecord);

// The record a vehicle position names, or 0.
int recordOf(const Realtime::VehiclePosition& vehicle, const TripStops& trip, int fromRecord);
// The first stop whose predicted departure is after now, or the last stop when all have
// passed; 0 when the update names no stop of the trip.
int recordOf(const Realtime::TripUpdate& update, const TripStops& trip, qint64 now);

enum class Verdict {
  Step,         // steps > 0 to reach target
  Holding,      // the board shows the vehicle's record already
  Behind,       // the feed puts the vehicle before the board: never step back
  Stale,        // too old to step on
  UnknownStop,  // the feed names a stop the route does not know
  Waiting,      // the trip is not in the feed (yet, or for a while)
  Ended,        // the trip left the feed after its last stop
};

struct Decision {
  Verdict verdict = Verdict::Waiting;
  int target = 0;
  int steps = 0;
};

Decision decide(const Sighting& sighting, int boardRecord, int lastRecord);

}  // namespace Follow

namespace Follow {

// One trip of the route that the feed has now, as the trip list shows it.
struct ListedTrip {
  QString tripId;
  QString vehicleId;
  int record = 0;  // heading for; 0 when its stop is unknown
  QString status;  // as Sighting::statusName()
  qint64 age = -1;
  bool stale = false;
};

// The feed's trips that belong to the route: a trip of its timetable, or one whose route_id
// is one of the timetable's. Vehicles first, then trips known only by an update, each once,
// in the feed's order.
std::vector<ListedTrip> listTrips(const Realtime::Feed& feed, const std::vector<TripStops>& routeTrips, qint64 now);

}  // namespace Follow
