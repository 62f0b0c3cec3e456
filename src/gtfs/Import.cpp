// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Import.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSet>

#include "formats/Csv.h"

namespace Gtfs {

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

QString nothingToImport(const LoadedFeed& loaded) {
  if (!loaded.patterns.empty()) return {};
  return loaded.feed->trips.empty()
             ? QCoreApplication::translate("Gtfs", "フィードに便がありません (trips.txt に行がありません)")
             : QCoreApplication::translate("Gtfs", "フィードの便に時刻がありません (stop_times.txt に便の行がありません)");
}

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

namespace {

ImportResult writeBuilt(const BuiltRoute& built, const QString& fareFolder, const QString& tapeFolder,
                        int number) {
  ImportResult result;
  result.warnings = built.warnings;
  if (!built.refusal.isEmpty()) {
    result.error = built.refusal;
    return result;
  }
  for (const QString& folder : {fareFolder, tapeFolder})
    if (!QDir().mkpath(folder)) {
      result.error = QCoreApplication::translate("Gtfs", "%1: フォルダーを作れません").arg(folder);
      return result;
    }
  result.error = writeRouteFiles(fareFolder, tapeFolder, number, encodeRoute(built));
  if (result.error.isEmpty()) result.number = number;
  return result;
}

}  // namespace

ImportResult importPattern(const LoadedFeed& feed, const Pattern& pattern, const QString& fareFolder,
                           const QString& tapeFolder, int number, const BuildOptions& options) {
  const BuiltRoute built = buildRoute(*feed.fares, pattern, options);
  if (number == 0 && built.refusal.isEmpty()) {
    number = chooseRouteNumber(built.shortName,
                               [&](int n) { return routeNumberTaken(fareFolder, tapeFolder, n); });
    if (number == 0) {
      ImportResult result;
      result.error = QCoreApplication::translate("Gtfs", "空いている系統番号がありません");
      return result;
    }
  }
  return writeBuilt(built, fareFolder, tapeFolder, number);
}

ImportAllResult importAll(const LoadedFeed& feed, const QString& fareFolder, const QString& tapeFolder,
                          const BuildOptions& options, const std::function<void(int)>& progress) {
  ImportAllResult result;
  QSet<int> used;
  auto taken = [&](int n) { return used.contains(n) || routeNumberTaken(fareFolder, tapeFolder, n); };
  QString index = QStringLiteral("系統,route_id,pattern,stops,first,last,route_name\n");
  const Feed& f = *feed.feed;
  for (size_t i = 0; i < feed.patterns.size(); ++i) {
    const Pattern& pattern = feed.patterns[i];
    if (progress) progress(int(i * 100 / feed.patterns.size()));
    const BuiltRoute built = buildRoute(*feed.fares, pattern, options);
    if (!built.refusal.isEmpty()) {
      result.warnings << built.warnings
                      << built.refusal + QCoreApplication::translate("Gtfs", " (書きません)");
      continue;
    }
    const int number = chooseRouteNumber(built.shortName, taken);
    if (number == 0) {
      result.error = QCoreApplication::translate("Gtfs", "空いている系統番号がありません");
      return result;
    }
    const ImportResult one = writeBuilt(built, fareFolder, tapeFolder, number);
    result.warnings << one.warnings;
    if (!one.error.isEmpty()) {
      result.error = one.error;
      return result;
    }
    used.insert(number);
    result.written.push_back({&pattern, number});
    const Route& route = f.routes[size_t(pattern.route)];
    index += QStringList{QString::number(number),
                         csvField(route.id),
                         QString::number(pattern.number),
                         QString::number(pattern.stops.size()),
                         csvField(stopDisplayName(f, pattern.stops.front())),
                         csvField(stopDisplayName(f, pattern.stops.back())),
                         csvField(routeDisplayName(route))}
                 .join(u',') +
             u'\n';
  }
  QSaveFile file(QDir(fareFolder).filePath("gtfs-index.csv"));
  const QByteArray bytes = index.toUtf8();
  if (!QDir().mkpath(fareFolder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
      !file.commit())
    result.error =
        QCoreApplication::translate("Gtfs", "%1 を書けません (%2)").arg(file.fileName(), file.errorString());
  if (progress) progress(100);
  return result;
}

}  // namespace Gtfs
