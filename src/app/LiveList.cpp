// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveList.h"

#include <QCoreApplication>
#include <QTextStream>

#include "formats/Timetable.h"
#include "live/FeedAddress.h"
#include "live/FeedFetcher.h"
#include "live/RealtimeFeed.h"
#include "app/TripList.h"
#include "support/TerminalText.h"
#include "trip/LiveTrips.h"

namespace LiveList {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("LiveList", text); }

// Control characters from the feed (tabs and line ends, which would break the one-trip-a-line
// list, and escapes a terminal would obey) are shown as the trip list and zir4tool show them.
QString field(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : TerminalText::printable(text); }

}  // namespace

int print(const QString& folder, const QString& route, const QString& address, qint64 now, QTextStream& out,
          QTextStream& err) {
  QString path;
  // Checked whole before the feed is asked, as ever; only a list's worth of trips is kept.
  Timetable::ReadOptions firstTrips;
  firstTrips.maxTrips = Timetable::kMostTripsListed;
  std::optional<Timetable::Parsed> parsed = TripList::loadTimetable(folder, route, err, &path, firstTrips);
  if (!parsed) return 1;
  const QString shown = FeedAddress::shown(address);
  const FetchResult fetched = FeedFetcher::fetchAndWait(address);
  if (!fetched.ok) {
    err << TerminalText::printable(shown + QStringLiteral(": ") + fetched.error) << Qt::endl;
    return 1;
  }
  const Realtime::ParseResult feed = Realtime::parse(fetched.bytes);
  if (!feed.feed) {
    err << TerminalText::printable(shown + QStringLiteral(": ") + feed.error) << Qt::endl;
    return 1;
  }
  bool feedIds = LiveTrips::hasFeedIds(parsed->trips);
  if (parsed->tripCount > parsed->trips.size()) {
    // More trips than were kept: read again for those the feed names, so none of them is missed.
    Timetable::ReadOptions named;
    named.keep = LiveTrips::namedBy(*feed.feed);
    named.maxTrips = Timetable::kMostTripsListed;
    Timetable::Parsed again = Timetable::load(path, named);
    if (again.error) {
      err << tr("%1: %2").arg(path, again.error->text()) << Qt::endl;
      return 1;
    }
    feedIds = feedIds || LiveTrips::hasFeedIds(again.trips);
    parsed = std::move(again);
  }
  if (!feedIds)
    err << tr("%1 には停留所の ID がありません。取り込み直すと停留所がわかります").arg(path) << Qt::endl;
  for (const Follow::ListedTrip& t : Follow::listTrips(*feed.feed, LiveTrips::fromTimetable(parsed->trips), now))
    out << field(t.tripId) << '\t' << field(t.vehicleId) << '\t'
        << (t.record > 0 ? QString::number(t.record) : QStringLiteral("-")) << '\t' << t.status << '\t'
        << (t.age >= 0 ? QString::number(t.age) : QStringLiteral("-")) << '\n';
  out.flush();
  return out.status() == QTextStream::Ok ? 0 : 1;
}

}  // namespace LiveList
