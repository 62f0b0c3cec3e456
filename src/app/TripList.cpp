// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TripList.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "formats/Timetable.h"
#include "route/RouteController.h"
#include "settings/mdlIniIo.h"
#include "support/ReadPrefix.h"
#include "support/TerminalText.h"

namespace TripList {
namespace {
// A settings file is a few kilobytes; nothing beyond this is ever one.
constexpr qint64 kLargestSettingsFile = 1 << 20;

QString tr(const char* text) { return QCoreApplication::translate("TripList", text); }

// Control characters (tabs and line ends, which would break the one-trip-a-line list, and
// escapes a terminal would obey) are shown as zir4tool shows them.
QString field(const QString& text) { return TerminalText::printable(text); }
}  // namespace

QString fareFolder() {
  // A missing file, one that cannot be opened and one that does not decode all end in an empty
  // folder name, not in an error.
  QFile file(mdlIniIo::readPath(mdlIniIo::programLocation()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::optional<mdlIniIo::IniRecords> records =
      mdlIniIo::decode(readPrefix(file, kLargestSettingsFile));
  return records ? records->options.Text2[0] : QString();
}

std::optional<Timetable::Parsed> loadTimetable(const QString& folder, const QString& route, QTextStream& err,
                                               QString* path, const Timetable::ReadOptions& options) {
  // The route text is reduced to its leading number first, so the file name and the messages speak
  // of the same route.
  const QString number = QString::number(RouteController::leadingNumber(route));
  const QString file = Timetable::pathFor(folder, number);
  // Set before loading, so the caller knows the path even when nothing is returned.
  if (path) *path = file;
  Timetable::Parsed parsed = Timetable::load(file, options);
  if (parsed.error) {
    err << tr("%1: %2").arg(file, parsed.error->text()) << Qt::endl;
    return std::nullopt;
  }
  // A load without an error can still hold no trips; callers may therefore rely on at least one
  // trip in the result.
  if (parsed.trips.empty()) {
    err << tr("系統 %1 には時刻表 (%2) がありません").arg(number, file) << Qt::endl;
    return std::nullopt;
  }
  return parsed;
}

int print(const QString& folder, const QString& route, QTextStream& out, QTextStream& err) {
  Timetable::ReadOptions options;
  options.maxTrips = Timetable::kMostTripsListed;
  QString path;
  const std::optional<Timetable::Parsed> parsed = loadTimetable(folder, route, err, &path, options);
  if (!parsed) return 1;
  for (const Timetable::Trip& t : parsed->trips)
    out << field(t.tripId) << '\t' << Timetable::formatTime(t.firstDeparture()) << '\t' << field(t.headsign)
        << '\n';
  // Flushed before the note below, so on a terminal the list stands above it, and so that a failed
  // write shows in status().
  out.flush();
  // tripCount counts the whole timetable, trips holds only those kept under maxTrips. A shortened
  // list still counts as success.
  if (parsed->tripCount > parsed->trips.size())
    err << tr("%1: 全 %2 便は多すぎるので、発車順に最初の %3 便だけを一覧にしました")
               .arg(path)
               .arg(parsed->tripCount)
               .arg(parsed->trips.size())
        << Qt::endl;
  return out.status() == QTextStream::Ok ? 0 : 1;
}

}  // namespace TripList
