// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Zir4 --route N --trip list": the route's trips, one a line, without opening a window.
#include <QString>
#include <optional>

#include "formats/Timetable.h"

class QTextStream;

namespace TripList {

// The fare data folder of the settings file the program would read, or empty (the folder the
// program runs in) when there is none or it cannot be read.
QString fareFolder();
// The route's timetable in folder (its path in *path), or nothing when it cannot be read or has
// no trips, which err is told; every list of a route's trips starts here. options.maxTrips
// keeps only the first trips by departure.
std::optional<Timetable::Parsed> loadTimetable(const QString& folder, const QString& route, QTextStream& err,
                                               QString* path = nullptr, const Timetable::ReadOptions& options = {});
// Prints "trip_id<TAB>first departure<TAB>headsign" for each trip of the route's timetable in
// folder, the first Timetable::kMostTripsListed by departure when there are more (err says
// so). Returns the exit status: 0 when listed, 1 when there is no readable timetable.
int print(const QString& folder, const QString& route, QTextStream& out, QTextStream& err);

}  // namespace TripList
