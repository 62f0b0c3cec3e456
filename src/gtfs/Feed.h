// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A feed read into plain records, every reference between its files checked.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gtfs/FeedSource.h"

namespace Gtfs {

struct Stop {
  QString id, name, zone, parentId;
  int parent = -1;        // index of the parent station, -1 for none
  bool platform = false;  // a platform named as one, with no station to take the name of
};

struct Route {
  QString id, shortName, longName;
};

struct Trip {
  QString id, serviceId, headsign;
  int route = 0;  // index into Feed::routes
};

// Numbers only: a large feed has hundreds of thousands.
struct StopTime {
  int stop = 0;
  int sequence = 0;
  int arrival = -1, departure = -1;  // seconds from the service day's start; -1 untimed
  int line = 0;                      // of stop_times.txt
  int headsign = 0;                  // index into Feed::stopHeadsigns; 0 for none
};

struct Fare {
  QString id;
  int price = 0;
};

struct FareRule {
  int fare = 0;                                    // index into Feed::fares
  QString routeId, origin, destination, contains;  // empty: any
};

struct Feed {
  QString agencyName;
  QStringList warnings;  // of the feed as a whole, each once
  std::vector<Stop> stops;
  std::vector<Route> routes;
  std::vector<Trip> trips;
  std::vector<std::vector<StopTime>> tripStops;  // per trip, by stop_sequence
  QStringList stopHeadsigns{QString()};          // each stop_headsign once; the first is none
  std::vector<Fare> fares;
  std::vector<FareRule> fareRules;
  QHash<QString, int> stopIndex, routeIndex;
  // ja-Hrkt readings: of a text as it stands (trans_id, field_value), and of one stop's name
  // (record_id of the GTFS form).
  QHash<QString, QString> textReadings;
  QHash<QString, QString> stopReadings;
  qsizetype longestTextReading = 0;  // length of the longest key of textReadings
};

struct FeedError {
  QString file;
  int line = 0;    // 0 when the whole file is meant
  int column = 0;  // 0 when the whole line is meant
  QString message;
  QString text() const;
};

struct FeedResult {
  std::shared_ptr<const Feed> feed;
  std::optional<FeedError> error;
};

// progress gets 0..100 as the files are read; it may be empty.
FeedResult parseFeed(const FeedFiles& files, const std::function<void(int)>& progress = {});
FeedResult readFeed(const QString& path, const std::function<void(int)>& progress = {},
                    const FeedLimits& limits = {});

}  // namespace Gtfs
