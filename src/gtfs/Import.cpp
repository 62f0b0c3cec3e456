// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Import.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "formats/Csv.h"
#include "formats/Timetable.h"
#include "gtfs/RouteNumbering.h"
#include "support/SafeFile.h"

namespace Gtfs {

// Turns a transit feed into stop patterns with fare rules, and writes one pattern or all of them
// as numbered route files in a fare folder and a tape folder. Each route passes through
// buildRoute, then encodeFitting, which trims an oversized timetable, then writeRouteFiles.
// importAll first builds everything but the timetables and settles every number, and only then
// makes and writes one timetable at a time. Failures come back as text in the result's error.
// Results of importAll point into the feed's patterns, so the LoadedFeed must outlive them.
const Pattern* LoadedFeed::find(const QString& routeId, int number) const {
  for (const Pattern& p : patterns)
    if (p.number == number && feed->routes[size_t(p.route)].id == routeId) return &p;
  return nullptr;
}

LoadResult loadFeed(const QString& path, const std::function<void(int)>& progress, const FeedLimits& limits) {
  LoadResult result;
  try {
    FeedResult read = readFeed(path, progress, limits);
    if (read.error) {
      result.error = read.error->text();
      return result;
    }
    // Filled aside and handed to result as the last step: when memory runs out in the patterns or
    // the fares, the caller gets an error and a null loaded, not a half-filled feed.
    auto loaded = std::make_shared<LoadedFeed>();
    loaded->feed = read.feed;
    loaded->patterns = findPatterns(*read.feed);
    loaded->fares = std::make_unique<FareBook>(*read.feed);
    result.loaded = loaded;
  } catch (const std::bad_alloc&) {
    result = LoadResult{};
    result.error = QCoreApplication::translate("Gtfs", "%1: 読むにはメモリーが足りません").arg(path);
  }
  return result;
}

// Two messages, because findPatterns skips trips without stop times: a feed can have trips and
// still no pattern.
QString nothingToImport(const LoadedFeed& loaded) {
  if (!loaded.patterns.empty()) return {};
  return loaded.feed->trips.empty()
             ? QCoreApplication::translate("Gtfs", "フィードに便がありません (trips.txt に行がありません)")
             : QCoreApplication::translate("Gtfs", "フィードの便に時刻がありません (stop_times.txt に便の行がありません)");
}

// front() and back() need at least one stop; findPatterns makes no pattern without one.
QString patternLine(const LoadedFeed& loaded, const Pattern& pattern) {
  const Feed& feed = *loaded.feed;
  const Route& route = feed.routes[size_t(pattern.route)];
  return QStringList{route.id,
                     QString::number(pattern.number),
                     QString::number(pattern.stops.size()),
                     QString::number(pattern.trips.size()),
                     stopDisplayName(feed, pattern.stops.front()),
                     stopDisplayName(feed, pattern.stops.back()),
                     routeDisplayName(route)}
      .join(u'\t');
}

RouteBytes encodeFitting(const BuiltRoute& built, QStringList& warnings, qint64 timetableCap) {
  RouteBytes bytes = encodeRoute(built);
  if (bytes.timetable.size() <= timetableCap) return bytes;
  // The latest trips are left out, whole, until the rest fits.
  const qint64 header = Timetable::write({}).size();
  // A row's size is what it writes alone less what an empty timetable writes, so total holds the
  // header once plus the rows kept. With a header of 60 bytes, a cap of 1000 and trips of 400, 500
  // and 300, total goes 60, 460, 960; the third would make 1260, so two trips stay.
  qint64 total = header;
  size_t kept = 0;
  while (kept < built.timetable.size()) {
    size_t end = kept;
    qint64 trip = 0;
    // Relies on a trip's rows standing together, as addTimetable appends them; end stops at the
    // first row of the next trip.
    while (end < built.timetable.size() && built.timetable[end].tripId == built.timetable[kept].tripId)
      trip += Timetable::write({built.timetable[end++]}).size() - header;
    // Stops at the first trip that does not fit, even if a shorter one follows, so the rows kept
    // are an unbroken run from the earliest departure.
    if (total + trip > timetableCap) break;
    total += trip;
    kept = end;
  }
  QStringList left;
  // Comparing with the last id is enough to list each trip once, since its rows are adjacent.
  for (size_t i = kept; i < built.timetable.size(); ++i)
    if (left.isEmpty() || left.back() != built.timetable[i].tripId) left << built.timetable[i].tripId;
  bytes.timetable = Timetable::write(std::vector<Timetable::Row>(built.timetable.begin(), built.timetable.begin() + qsizetype(kept)));
  constexpr int kListed = 5;
  warnings << QCoreApplication::translate(
                  "Gtfs", "時刻表が上限 %1 MiB を超えるので、遅い方の %2 便を入れません (%3%4)")
                  .arg(timetableCap >> 20)
                  .arg(left.size())
                  .arg(left.mid(0, kListed).join(QStringLiteral(", ")))
                  .arg(left.size() > kListed ? QStringLiteral(", …") : QString());
  return bytes;
}

namespace {

// mkpath makes missing parents too and succeeds on a folder that is already there. The first
// failure ends the loop, so the fare folder may have been made when the tape folder fails.
QString makeFolders(const QString& fareFolder, const QString& tapeFolder) {
  for (const QString& folder : {fareFolder, tapeFolder})
    if (!QDir().mkpath(folder)) return QCoreApplication::translate("Gtfs", "%1: フォルダーを作れません").arg(folder);
  return {};
}

QString patternName(const Feed& feed, const Pattern& pattern) {
  return QCoreApplication::translate("Gtfs", "route_id %1 のパターン %2")
      .arg(feed.routes[size_t(pattern.route)].id)
      .arg(pattern.number);
}

// How many route numbers the folders already use.
int takenCount(const QString& fareFolder, const QString& tapeFolder) {
  // The names routeNumberTaken looks for, from one listing of each folder.
  static const QRegularExpression fare(QStringLiteral("^([1-9][0-9]{0,4})(\\.hy3|tt\\.csv|\\.hy3\\.gtfs-new)$"));
  static const QRegularExpression tape(QStringLiteral("^([1-9][0-9]{0,4})tp\\.csv$"));
  // A set, because one route has several files: 12.hy3, 12tt.csv and 12tp.csv use up one number,
  // not three.
  QSet<int> taken;
  for (const auto& [folder, names] : {std::pair{fareFolder, &fare}, std::pair{tapeFolder, &tape}})
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
      if (const QRegularExpressionMatch m = names->match(entry); m.hasMatch()) taken.insert(m.captured(1).toInt());
  return int(taken.size());
}

}  // namespace

ImportResult importPattern(const LoadedFeed& feed, const Pattern& pattern, const QString& fareFolder,
                           const QString& tapeFolder, int number, const BuildOptions& options, bool replace) {
  ImportResult result;
  const BuiltRoute built = buildRoute(*feed.fares, pattern, options);
  // Taken over before the refusal is checked, so a refused pattern still returns its warnings.
  result.warnings = feed.feed->warnings + built.warnings;
  if (!built.refusal.isEmpty()) {
    result.error = built.refusal;
    return result;
  }
  const auto taken = [&](int n) { return routeNumberTaken(fareFolder, tapeFolder, n); };
  // The inner test for 0 means that no number was free. A chosen number never reaches the else
  // branch, so replace matters only when the caller names the number.
  if (number == 0) {
    number = chooseRouteNumber(built.shortName, taken);
    if (number == 0) {
      result.error = QCoreApplication::translate("Gtfs", "空いている系統番号がありません");
      return result;
    }
  } else if (!replace && taken(number)) {
    result.numberTaken = true;
    result.error = QCoreApplication::translate("Gtfs", "系統 %1 はもうあります").arg(number);
    return result;
  }
  const RouteBytes bytes = encodeFitting(built, result.warnings);
  if (!bytes.error.isEmpty()) {
    result.error = bytes.error;
    return result;
  }
  // The folders come after every refusal, so a pattern that cannot be written leaves none behind.
  if (result.error = makeFolders(fareFolder, tapeFolder); !result.error.isEmpty()) return result;
  finishInterruptedWrites(fareFolder, tapeFolder);
  result.error = writeRouteFiles(fareFolder, tapeFolder, number, bytes);
  if (result.error.isEmpty()) result.number = number;
  return result;
}

ImportAllResult importAll(const LoadedFeed& feed, const QString& fareFolder, const QString& tapeFolder,
                          const BuildOptions& options, const std::function<void(int)>& progress) {
  ImportAllResult result;
  const Feed& f = *feed.feed;
  result.warnings = f.warnings;
  if (result.error = nothingToImport(feed); !result.error.isEmpty()) return result;
  // What fits is known before anything is written.
  const int free = kMaxRouteNumber - takenCount(fareFolder, tapeFolder);
  // Every pattern counts here, as which of them will be refused is not known until they are built.
  if (qsizetype(feed.patterns.size()) > free) {
    result.error = QCoreApplication::translate(
                       "Gtfs", "パターンが %1 あり、空いている系統番号 %2 に入りません (系統番号は 1〜%3)")
                       .arg(feed.patterns.size())
                       .arg(free)
                       .arg(kMaxRouteNumber);
    return result;
  }

  // Which patterns can be written is known from all but their timetables; each timetable is
  // made, written and let go in turn, as together they would be as large as the feed.
  struct Ready {
    // Points into feed.patterns, so subtracting data() gives the pattern's index for the numbering
    // below.
    const Pattern* pattern;
    BuiltRoute built;
    QStringList warnings;
    int number = 0;
  };
  BuildOptions withoutTimetable = options;
  withoutTimetable.timetable = false;
  // Most stops are on more than one pattern; each name is read once.
  QHash<QString, QString> readings;
  // Wrapped only when there is a reader: stopReading tests whether the function is set and keeps
  // the plain text if not. A wrapper is always set, and calling the empty function inside it would
  // throw.
  if (options.reading)
    withoutTimetable.reading = [&readings, &options](const QString& text) {
      auto it = readings.constFind(text);
      if (it == readings.constEnd()) it = readings.insert(text, options.reading(text));
      return *it;
    };
  std::vector<Ready> ready;
  for (size_t i = 0; i < feed.patterns.size(); ++i) {
    const Pattern& pattern = feed.patterns[i];
    // Building takes the first half of the progress and writing the second: four patterns give 0,
    // 12, 25, 37, and four routes then 50, 62, 75, 87.
    if (progress) progress(int(i * 50 / feed.patterns.size()));
    BuiltRoute built = buildRoute(*feed.fares, pattern, withoutTimetable);
    QStringList warnings = built.warnings;
    QString refusal = built.refusal;
    // A trial run for its error alone; the bytes are dropped and made again, with the timetable,
    // in make.
    if (refusal.isEmpty()) refusal = encodeFitting(built, warnings).error;
    if (!refusal.isEmpty()) {
      const QString name = patternName(f, pattern);
      // make runs for ready patterns only, so a refused one has its warnings listed here, by name
      // as it has no route number.
      for (const QString& w : warnings) result.warnings << name + QStringLiteral(": ") + w;
      result.warnings << name + QStringLiteral(": ") + refusal + QCoreApplication::translate("Gtfs", " (書きません)");
      continue;
    }
    // The build's warnings travel inside built; make lists them once the number is known.
    ready.push_back({&pattern, std::move(built), {}});
  }
  if (ready.empty()) {
    result.error = QCoreApplication::translate("Gtfs", "書ける系統がありません (どのパターンも書けません)");
    return result;
  }

  RouteNumbering numbering(f, feed.patterns, [&](int n) { return routeNumberTaken(fareFolder, tapeFolder, n); });
  // Starts all true and is cleared for each ready pattern, which leaves the refused ones. They are
  // released before the first take below.
  std::vector<bool> refused(feed.patterns.size(), true);
  for (const Ready& r : ready) refused[size_t(r.pattern - feed.patterns.data())] = false;
  for (size_t i = 0; i < refused.size(); ++i)
    if (refused[i]) numbering.release(i);
  // All numbers are taken before any folder or file is touched, so running out here leaves the
  // disk as it was.
  for (Ready& r : ready) {
    r.number = numbering.take(size_t(r.pattern - feed.patterns.data()));
    if (r.number == 0) {
      result.error = QCoreApplication::translate("Gtfs", "空いている系統番号がありません");
      return result;
    }
  }

  // A route's files with its warnings listed; every route's are listed, written or not.
  RowTexts texts;  // outlives every timetable's rows
  const auto make = [&](Ready& r) {
    // Appends rows and warnings to r.built, so make may run only once for each route. The rows
    // borrow texts from texts and the feed, and are encoded before either goes.
    addTimetable(f, *r.pattern, r.built, &texts);
    QStringList warnings = r.built.warnings;
    RouteBytes bytes = encodeFitting(r.built, warnings);
    std::vector<Timetable::Row>().swap(r.built.timetable);  // its room as well
    for (const QString& w : warnings)
      result.warnings << QCoreApplication::translate("Gtfs", "系統 %1 (%2): %3").arg(r.number).arg(patternName(f, *r.pattern), w);
    return bytes;
  };
  if (result.error = makeFolders(fareFolder, tapeFolder); !result.error.isEmpty()) {
    // Nothing can be written, but the timetable warnings come only from making each route, so make
    // runs and its bytes are dropped.
    for (Ready& r : ready) make(r);
    return result;
  }
  finishInterruptedWrites(fareFolder, tapeFolder);
  QString index = QStringLiteral("系統,route_id,pattern,stops,first,last,route_name\n");
  for (size_t i = 0; i < ready.size(); ++i) {
    Ready& r = ready[i];
    if (progress) progress(50 + int(i * 50 / ready.size()));
    const RouteBytes bytes = make(r);
    if (!result.error.isEmpty()) continue;  // after a failed write, the rest for their warnings only
    result.error = writeRouteFiles(fareFolder, tapeFolder, r.number, bytes);
    if (!result.error.isEmpty()) continue;
    const Pattern& pattern = *r.pattern;
    // written and index grow together, after the files succeed, so they list the same routes in
    // the same order.
    result.written.push_back({&pattern, r.number});
    const Route& route = f.routes[size_t(pattern.route)];
    index += QStringList{QString::number(r.number),
                         csvField(route.id),
                         QString::number(pattern.number),
                         QString::number(pattern.stops.size()),
                         csvField(stopDisplayName(f, pattern.stops.front())),
                         csvField(stopDisplayName(f, pattern.stops.back())),
                         csvField(routeDisplayName(route))}
                 .join(u',') +
             u'\n';
  }
  // The index lists the routes written whole, even when a later one failed.
  if (!result.written.empty()) {
    // The index starts from its heading on each run, so it holds this run's routes and none from
    // an earlier one.
    const QString path = QDir(fareFolder).filePath("gtfs-index.csv");
    QString why;
    if (!SafeFile::replace(path, index.toUtf8(), &why)) {
      const QString failed = QCoreApplication::translate("Gtfs", "%1 を書けません (%2)").arg(path, why);
      // Keeps an earlier write error and adds this one on a new line. An error can therefore come
      // with a non-empty written list, and callers need to look at both.
      result.error = result.error.isEmpty() ? failed : result.error + u'\n' + failed;
    }
  }
  // Reached after failed writes too, but not from the early returns above.
  if (progress) progress(100);
  return result;
}

}  // namespace Gtfs
