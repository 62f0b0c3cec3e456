// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pattern of a feed made into a route: its fare table, its announcement script and its
// timetable, with the warnings a user should read before playing it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/DataIo.h"
#include "formats/TapeScript.h"
#include "formats/Timetable.h"
#include "gtfs/Fares.h"
#include "gtfs/Patterns.h"
#include "gtfs/Readings.h"

namespace Gtfs {

constexpr int kTicketNumbers = 32;  // fare positions on the board

// Ticket numbers from 1: a stop shares the number of the stop before it when their fares to
// every later stop are equal.
std::vector<int> shareTicketNumbers(const FareMatrix& fares);

struct BuiltRoute {
  QString refusal;  // set: the route cannot be written, and nothing is
  QStringList warnings;
  QString routeId, routeName, shortName;
  std::vector<DataIo::StopRecord> records;
  std::vector<bool> platforms;     // per stop: the name is a platform's, shown for want of a station
  std::vector<int> ticketNumbers;  // per stop
  int ticketCount = 0;
  std::vector<mdlM_Tape::TapeLine> tape;
  std::vector<Timetable::Row> timetable;  // trips by first departure, stops in order
};

struct BuildOptions {
  bool fourDigitBoard = false;  // fares above 999 fit the board
  ReadingFn reading;            // for names the feed gives no reading of
  bool timetable = true;        // false: the timetable is left for addTimetable
};

BuiltRoute buildRoute(const FareBook& book, const Pattern& pattern, const BuildOptions& options);
// Texts the rows of many timetables share: each time made once however many rows show it.
// Rows made with one borrow their texts, from it and from the feed, rather than share them
// (sparing two atomic operations a field): they must be written before either goes.
class RowTexts {
 public:
  const QString& time(int seconds);

 private:
  std::vector<QString> m_times;  // by the second
  QHash<int, QString> m_late;    // times past those, kept as well: rows point into them
};

// The route's timetable, and a warning for each trip left out of it.
void addTimetable(const Feed& feed, const Pattern& pattern, BuiltRoute& route, RowTexts* borrowed = nullptr);

// The name a route is listed under: route_long_name, else route_short_name, else route_id.
QString routeDisplayName(const Route& route);

}  // namespace Gtfs
