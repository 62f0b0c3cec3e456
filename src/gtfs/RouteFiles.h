// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A built route as the program's files: N.hy3 and Ntt.csv in the fare data folder, Ntp.csv in
// the broadcast data folder.
//
// Ntt.csv, the timetable (UTF-8, LF line ends, Timetable::kHeader, fields quoted as in RFC 4180):
// one line per trip and stop, trips by first departure; stop_index is the 1-based record of the
// .hy3; arrival and departure are HH:MM:SS and the hours may pass 24 (a trip after midnight).
#include <QByteArray>
#include <QString>
#include <functional>

#include "formats/Timetable.h"
#include "gtfs/RouteBuild.h"

namespace Gtfs {

constexpr int kMaxRouteNumber = 99999;  // five digits keyed on the panel

struct RouteBytes {
  QByteArray hy3, tape, timetable;
  QString error;  // set when the fare table cannot be written
};
RouteBytes encodeRoute(const BuiltRoute& route);

// The digits of route_short_name as a number from 1 to 99999, or 0.
int shortNameNumber(const QString& shortName);

// The digits of route_short_name when they make a number from 1 to 99999 that is not taken,
// else the lowest number not taken; 0 when every number is.
int chooseRouteNumber(const QString& shortName, const std::function<bool(int)>& taken);

// True when the folders already hold a file of that route number.
bool routeNumberTaken(const QString& fareFolder, const QString& tapeFolder, int number);

// Writes the three files so that a kill leaves the old set or the new one: the timetable and
// the script go beside their places as "….gtfs-new", then the fare table as "N.hy3.gtfs-new",
// and they are renamed into place in that order, the fare table last. A set whose fare table
// was staged is complete; finishInterruptedWrites() ends its renames. The error names the file.
QString writeRouteFiles(const QString& fareFolder, const QString& tapeFolder, int number,
                        const RouteBytes& bytes);

// Ends the renames of sets a kill cut short and removes the staged files of sets it cut before
// they were complete; every write runs it first.
void finishInterruptedWrites(const QString& fareFolder, const QString& tapeFolder);

// Tests: called before each rename of writeRouteFiles with the count done so far.
void setRenameHookForTests(std::function<void(int done)> hook);

}  // namespace Gtfs
