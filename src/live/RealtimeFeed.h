// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A GTFS-Realtime feed as the follower reads it: vehicle positions and trip updates, in plain
// structs so that nothing beyond the reader sees protobuf.
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <optional>
#include <vector>

namespace Realtime {

enum class StopStatus { IncomingAt = 0, StoppedAt = 1, InTransitTo = 2 };

// "IN_TRANSIT_TO", "STOPPED_AT", "INCOMING_AT".
QString statusName(StopStatus status);

struct VehiclePosition {
  QString entityId;
  QString tripId;
  QString routeId;
  QString vehicleId;
  std::optional<int> stopSequence;  // current_stop_sequence
  QString stopId;
  StopStatus status = StopStatus::InTransitTo;
  qint64 timestamp = 0;  // POSIX seconds; 0 when the feed gives none
};

struct StopTimeUpdate {
  std::optional<int> stopSequence;
  QString stopId;
  // Predicted times (POSIX seconds) and delays (seconds) where the feed gives them.
  std::optional<qint64> arrivalTime, departureTime;
  std::optional<int> arrivalDelay, departureDelay;
  bool skipped = false;
  bool noData = false;
};

struct TripUpdate {
  QString entityId;
  QString tripId;
  QString routeId;
  QString vehicleId;
  QString startDate;  // YYYYMMDD, empty when not given
  std::vector<StopTimeUpdate> stops;
  std::optional<int> delay;  // the trip's delay, when no stop carries one
  qint64 timestamp = 0;
};

struct Feed {
  qint64 timestamp = 0;  // the header's, POSIX seconds
  bool differential = false;
  std::vector<VehiclePosition> vehicles;
  std::vector<TripUpdate> tripUpdates;

  const VehiclePosition* vehicleFor(const QString& tripId) const;
  const TripUpdate* tripUpdateFor(const QString& tripId) const;
};

struct ParseResult {
  std::optional<Feed> feed;
  QString error;  // why the bytes are no feed
};

// Deleted entities are left out.
ParseResult parse(const QByteArray& bytes);

}  // namespace Realtime
Q_DECLARE_METATYPE(Realtime::ParseResult)
