// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/RealtimeFeed.h"

#include <QCoreApplication>
#include <limits>

#include "gtfs-realtime.pb.h"

namespace Realtime {

namespace {

// Turns the bytes of a GTFS-Realtime message into the plain structs the follower reads. parse()
// decodes the protobuf message, rejects bytes without a versioned header, then hands every entity
// that is not deleted to readVehicle() or readTripUpdate(), which use the small converters here to
// tell an absent or out-of-range number from a real one. The finished Feed is moved into the
// result; when parse() fails, only the error text is set. vehicleFor() and tripUpdateFor() later
// search that Feed by trip id.
QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Sequences past int are nonsense for a bus; they are treated as absent.
std::optional<int> sequence(bool has, quint32 value) {
  // The presence flag is needed because protobuf returns 0 for an absent field, and 0 is also a
  // sequence a feed may send.
  if (!has || value > quint32(std::numeric_limits<int>::max())) return std::nullopt;
  return int(value);
}

// Returns 0 for "no time", including for values past the signed range, which would otherwise turn
// negative in the cast.
qint64 seconds(bool has, quint64 value) {
  if (!has || value > quint64(std::numeric_limits<qint64>::max())) return 0;
  return qint64(value);
}

void readTrip(const transit_realtime::TripDescriptor& trip, QString& tripId, QString& routeId) {
  tripId = text(trip.trip_id());
  routeId = text(trip.route_id());
}

VehiclePosition readVehicle(const std::string& entityId, const transit_realtime::VehiclePosition& v) {
  VehiclePosition out;
  out.entityId = text(entityId);
  readTrip(v.trip(), out.tripId, out.routeId);
  out.vehicleId = text(v.vehicle().id());
  out.stopSequence = sequence(v.has_current_stop_sequence(), v.current_stop_sequence());
  out.stopId = text(v.stop_id());
  // The cast relies on StopStatus having the same numbers as the GTFS-Realtime enum; a vehicle
  // that sends no status reads as InTransitTo, the protobuf default.
  out.status = StopStatus(int(v.current_status()));
  out.timestamp = seconds(v.has_timestamp(), v.timestamp());
  return out;
}

// Leaves an optional untouched when its field is absent, so a delay of 0 (on time) stays distinct
// from no delay given.
void readEvent(const transit_realtime::TripUpdate::StopTimeEvent& e, std::optional<qint64>& time,
               std::optional<int>& delay) {
  if (e.has_time()) time = e.time();
  if (e.has_delay()) delay = e.delay();
}

TripUpdate readTripUpdate(const std::string& entityId, const transit_realtime::TripUpdate& u) {
  using Relationship = transit_realtime::TripUpdate::StopTimeUpdate;
  TripUpdate out;
  out.entityId = text(entityId);
  readTrip(u.trip(), out.tripId, out.routeId);
  out.vehicleId = text(u.vehicle().id());
  out.startDate = text(u.trip().start_date());
  out.timestamp = seconds(u.has_timestamp(), u.timestamp());
  if (u.has_delay()) out.delay = u.delay();
  for (const auto& s : u.stop_time_update()) {
    StopTimeUpdate stop;
    stop.stopSequence = sequence(s.has_stop_sequence(), s.stop_sequence());
    stop.stopId = text(s.stop_id());
    if (s.has_arrival()) readEvent(s.arrival(), stop.arrivalTime, stop.arrivalDelay);
    if (s.has_departure()) readEvent(s.departure(), stop.departureTime, stop.departureDelay);
    stop.skipped = s.schedule_relationship() == Relationship::SKIPPED;
    stop.noData = s.schedule_relationship() == Relationship::NO_DATA;
    out.stops.push_back(std::move(stop));
  }
  return out;
}

}  // namespace

QString statusName(StopStatus status) {
  switch (status) {
    case StopStatus::IncomingAt: return QStringLiteral("INCOMING_AT");
    case StopStatus::StoppedAt: return QStringLiteral("STOPPED_AT");
    case StopStatus::InTransitTo: break;
  }
  return QStringLiteral("IN_TRANSIT_TO");
}

// The first match in feed order wins, or null when there is none. The pointer leads into the
// vehicles vector, so it must not outlive the feed or be kept across changes to that vector.
const VehiclePosition* Feed::vehicleFor(const QString& tripId) const {
  for (const VehiclePosition& v : vehicles)
    if (v.tripId == tripId) return &v;
  return nullptr;
}

const TripUpdate* Feed::tripUpdateFor(const QString& tripId) const {
  for (const TripUpdate& u : tripUpdates)
    if (u.tripId == tripId) return &u;
  return nullptr;
}

ParseResult parse(const QByteArray& bytes) {
  ParseResult result;
  transit_realtime::FeedMessage message;
  if (bytes.isEmpty()) {
    result.error = QCoreApplication::translate("Realtime", "フィードが空です");
    return result;
  }
  if (!message.ParseFromArray(bytes.constData(), int(bytes.size()))) {
    result.error = QCoreApplication::translate("Realtime", "GTFS-Realtime のフィードとして読めません");
    return result;
  }
  // Any bytes may parse as some message; a feed names its version.
  if (!message.has_header() || !message.header().has_gtfs_realtime_version()) {
    result.error = QCoreApplication::translate("Realtime", "GTFS-Realtime のフィードではありません (ヘッダーがありません)");
    return result;
  }
  Feed feed;
  feed.timestamp = seconds(message.header().has_timestamp(), message.header().timestamp());
  feed.differential = message.header().incrementality() == transit_realtime::FeedHeader::DIFFERENTIAL;
  for (const auto& entity : message.entity()) {
    if (entity.is_deleted()) continue;
    // One entity may carry both a vehicle and a trip update, so the tests are independent and it
    // can land in both lists.
    if (entity.has_vehicle()) feed.vehicles.push_back(readVehicle(entity.id(), entity.vehicle()));
    if (entity.has_trip_update()) feed.tripUpdates.push_back(readTripUpdate(entity.id(), entity.trip_update()));
  }
  result.feed = std::move(feed);
  return result;
}

}  // namespace Realtime
