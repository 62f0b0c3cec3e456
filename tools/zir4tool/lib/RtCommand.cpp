// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtCommand.h"

#include <QCoreApplication>
#include <QDateTime>

#include "ToolOutput.h"
#include "live/FeedAddress.h"
#include "live/FeedFetcher.h"
#include "live/RealtimeFeed.h"

namespace RtCommand {

// Fetches one GTFS-Realtime feed, parses it and writes its entities as a tab-separated table. run
// builds the whole text in memory before writing: a summary line, the column names, the vehicle
// positions, then the trip updates. A failed fetch and a failed parse share one path to err, and
// out gets nothing then.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "zir4tool",
    "  zir4tool rt FILE_OR_URL            GTFS-Realtime のフィードのエンティティを 1 行ずつ書く\n");

namespace {

using ToolOutput::printable;
using ToolOutput::put;

// The dash keeps an empty column visible.
QString field(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : printable(text); }

// 0 and below count as no time. Others are shown in UTC: 60 gives 1970-01-01T00:01:00Z.
QString timeText(qint64 posix) {
  if (posix <= 0) return QStringLiteral("-");
  return QDateTime::fromSecsSinceEpoch(posix, Qt::UTC).toString(Qt::ISODate);
}

// Escapes nothing itself, so texts from the feed must go through field first.
QString line(const QStringList& fields) { return fields.join(QLatin1Char('\t')) + QLatin1Char('\n'); }

}  // namespace

int run(const QStringList& args, QIODevice& out, QIODevice& err) {
  if (args.size() != 1) {
    put(err, QCoreApplication::translate("zir4tool", kUsage).toUtf8());
    return 2;
  }
  const QString shown = FeedAddress::shown(args[0]);
  const FetchResult fetched = FeedFetcher::fetchAndWait(args[0]);
  // Holds the fetch error until a parse replaces it. parsed.feed stays empty when the fetch
  // failed, so one test below covers both cases.
  QString problem = fetched.error;
  Realtime::ParseResult parsed;
  if (fetched.ok) {
    parsed = Realtime::parse(fetched.bytes);
    problem = parsed.error;
  }
  if (!parsed.feed) {
    put(err, (printable(shown + QStringLiteral(": ") + problem) + QLatin1Char('\n')).toUtf8());
    return 1;
  }
  const Realtime::Feed& feed = *parsed.feed;
  QString text = QCoreApplication::translate("zir4tool", "# %1: 時刻 %2, 車両位置 %3, 運行情報 %4%5\n")
                     .arg(printable(shown), timeText(feed.timestamp))
                     .arg(feed.vehicles.size())
                     .arg(feed.tripUpdates.size())
                     .arg(feed.differential ? QCoreApplication::translate("zir4tool", " (差分)") : QString());
  text += line({"entity", "trip_id", "route_id", "vehicle_id", "stop_sequence", "stop_id", "status", "timestamp"});
  // stopSequence is optional: a 0 in the feed prints as 0, and only an absent one as a dash.
  for (const Realtime::VehiclePosition& v : feed.vehicles)
    text += line({field(v.entityId), field(v.tripId), field(v.routeId), field(v.vehicleId),
                  v.stopSequence ? QString::number(*v.stopSequence) : QStringLiteral("-"), field(v.stopId),
                  Realtime::statusName(v.status), timeText(v.timestamp)});
  for (const Realtime::TripUpdate& u : feed.tripUpdates) {
    // The first stop the update names stands for it.
    const Realtime::StopTimeUpdate* first = u.stops.empty() ? nullptr : &u.stops.front();
    // An update without stops has dashes in both stop columns and TRIP_UPDATE(0); otherwise the
    // number counts all its stops, not just the one shown.
    text += line({field(u.entityId), field(u.tripId), field(u.routeId), field(u.vehicleId),
                  first && first->stopSequence ? QString::number(*first->stopSequence) : QStringLiteral("-"),
                  field(first ? first->stopId : QString()),
                  QStringLiteral("TRIP_UPDATE(%1)").arg(u.stops.size()), timeText(u.timestamp)});
  }
  return put(out, text.toUtf8()) ? 0 : 1;
}

}  // namespace RtCommand
