// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Zir4 --route N --live URL --trip list": the route's trips that a GTFS-Realtime feed has
// now, one a line, without opening a window.
#include <QString>

class QTextStream;

namespace LiveList {

// Prints "trip_id<TAB>vehicle_id<TAB>record<TAB>status<TAB>age" for each trip of the route
// (by its timetable in folder) in the feed; "-" where the feed does not tell. now is POSIX
// seconds. Returns the exit status: 0 when listed, 1 when the feed or the timetable cannot
// be read.
int print(const QString& folder, const QString& route, const QString& address, qint64 now, QTextStream& out,
          QTextStream& err);

}  // namespace LiveList
