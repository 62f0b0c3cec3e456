// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tool and the program's dialog do with a feed: list its patterns, write one of them or
// all of them as routes.
#include <QString>
#include <QStringList>
#include <memory>

#include "formats/Timetable.h"
#include "gtfs/RouteFiles.h"

namespace Gtfs {

// A feed read once, with its patterns and fare rules ready for any number of imports.
struct LoadedFeed {
  std::shared_ptr<const Feed> feed;
  std::vector<Pattern> patterns;
  std::unique_ptr<FareBook> fares;
  const Pattern* find(const QString& routeId, int number) const;
};

struct LoadResult {
  std::shared_ptr<LoadedFeed> loaded;
  QString error;
};
// Running out of memory on a hostile feed is an error like any other.
LoadResult loadFeed(const QString& path, const std::function<void(int)>& progress = {},
                    const FeedLimits& limits = {});

// Why a feed that was read has nothing to import, or empty when it has patterns.
QString nothingToImport(const LoadedFeed& feed);

// route_id, pattern number, stops, trips, first stop, last stop, route name: tab-separated.
QString patternLine(const LoadedFeed& feed, const Pattern& pattern);

struct ImportResult {
  int number = 0;  // the route number written, 0 when nothing was
  QStringList warnings;
  QString error;
  bool numberTaken = false;  // refused because the number's files exist
};

// number 0 chooses one (see chooseRouteNumber); a number whose files exist is refused unless
// replace is given.
ImportResult importPattern(const LoadedFeed& feed, const Pattern& pattern, const QString& fareFolder,
                           const QString& tapeFolder, int number, const BuildOptions& options,
                           bool replace = false);

// The route's files, the timetable cut (the latest trips left out, with a warning) where it
// would pass what the timetable reader takes.
RouteBytes encodeFitting(const BuiltRoute& built, QStringList& warnings,
                         qint64 timetableCap = Timetable::kLargestFile);

// Every pattern under a free number, and the index gtfs-index.csv in the fare folder. Nothing
// is written unless every route that can be made has a number; the index lists the routes
// written whole.
struct ImportAllResult {
  std::vector<std::pair<const Pattern*, int>> written;  // pattern, route number
  QStringList warnings;
  QString error;  // set when something could not be written
};
ImportAllResult importAll(const LoadedFeed& feed, const QString& fareFolder, const QString& tapeFolder,
                          const BuildOptions& options, const std::function<void(int)>& progress = {});

}  // namespace Gtfs
