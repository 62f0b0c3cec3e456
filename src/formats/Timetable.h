// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timetable beside a route: "NNNtt.csv", UTF-8, one header line
//   trip_id,service_id,headsign,stop_index,arrival,departure,stop_id,stop_sequence,route_id
// then one line per trip and stop. stop_index is the 1-based record of the route's fare
// file; times are HH:MM:SS and may pass 24:00:00 for trips after midnight. The last three
// columns are the feed's ids of the row's stop and of the trip's route, so a live vehicle maps
// to records; files written before them have only the first six.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Timetable {

struct StopTime {
  int stopIndex = 0;  // 1-based record of the fare file
  int arrival = 0;    // seconds after the service day's midnight
  int departure = 0;
  QString stopId;         // the feed's stop_id; empty in older files
  int stopSequence = -1;  // the feed's stop_sequence; -1 in older files
};

struct Trip {
  QString tripId;
  QString serviceId;
  QString headsign;
  std::vector<StopTime> stops;  // in running order
  QString routeId;              // the feed's route_id; empty in older files
  int firstDeparture() const { return stops.empty() ? 0 : stops.front().departure; }
};

struct Error {
  int line = 0;    // 1-based line of the file
  int column = 0;  // 1-based column (field), 0 for the whole line
  QString reason;
  QString text() const;
};

struct Parsed {
  std::vector<Trip> trips;  // by first departure, then trip_id
  size_t tripCount = 0;     // the file's trips; more than trips holds when only the first are kept
  std::optional<Error> error;
};

struct ReadOptions {
  // Keeps only the first this many trips by first departure, while still checking every row;
  // 0 keeps them all.
  size_t maxTrips = 0;
  // When given, keeps only the trip of this id (every row still checked).
  QString onlyTrip;
  // When given, keeps only the trips it takes, asked once a trip with the trip's first row.
  std::function<bool(const Trip& trip)> keep;
  // Told now and then how many of the rows have been checked; false ends the read as refused.
  std::function<bool(qint64 rowsDone, qint64 rows)> progress;
};
// The order of Parsed::trips: by first departure, then trip_id.
bool departsEarlier(const Trip& a, const Trip& b);
// A list of a route's trips shows at most this many: a day of one route is far fewer.
inline constexpr size_t kMostTripsListed = 5000;

// One line of the file as written: a trip at one stop, its times already as text.
struct Row {
  QString tripId, serviceId, headsign;
  int stopIndex = 0;           // 1-based record of the fare table
  QString arrival, departure;  // HH:MM:SS, hours may pass 24
  QString stopId;              // the feed's ids of the row's stop and the trip's route
  int stopSequence = 0;
  QString routeId;
};

inline constexpr const char* kHeader =
    "trip_id,service_id,headsign,stop_index,arrival,departure,stop_id,stop_sequence,route_id";
// Larger files are refused rather than read: a day of every trip of one route is far smaller.
inline constexpr qint64 kLargestFile = 64ll * 1024 * 1024;

// stopCount: the records of the route's fare file; a stop_index beyond it is refused.
Parsed parse(const QByteArray& bytes, int stopCount = 301, const ReadOptions& options = {});
// The file's bytes: the header line, then the rows as given, LF line ends, texts quoted where
// a comma, a quote or a line end needs it.
QByteArray write(const std::vector<Row>& rows);
// "HH:MM:SS" (H of one or more digits, may pass 24) to seconds; nullopt when malformed.
std::optional<int> parseTime(QStringView text);
// Seconds to "HH:MM:SS"; hours go on past 24.
QString formatTime(int seconds);
// folder (with its separator) + route number + "tt.csv", as the fare file is found.
QString pathFor(const QString& folder, const QString& routeNumber);
// Reads and parses the file; a missing file gives no trips and no error. The route's fare
// file beside it ("NNN.hy3" for "NNNtt.csv"), when it can be read, bounds stop_index.
Parsed load(const QString& path, const ReadOptions& options = {});

}  // namespace Timetable
