// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Feed.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "formats/Csv.h"

namespace Gtfs {

QString FeedError::text() const {
  if (file.isEmpty()) return message;
  QString where = file;
  if (line > 0) where += QCoreApplication::translate("Gtfs", " %1 行目").arg(line);
  if (column > 0) where += QCoreApplication::translate("Gtfs", " %1 列目").arg(column);
  return where + QStringLiteral(": ") + message;
}

namespace {

// One file's table with its columns looked up by name.
class Table {
 public:
  Table(QString file, CsvTable table) : m_file(std::move(file)), m_t(std::move(table)) {}
  const QString& file() const { return m_file; }
  int rows() const { return m_t.rowCount(); }
  int line(int row) const { return m_t.line(row); }
  int column(const QString& name) const { return m_t.column(name); }
  QString value(int row, int column) const {
    return m_t.field(row, column).trimmed();
  }
  FeedError errorAt(int row, int column, const QString& message) const {
    return FeedError{m_file, line(row), column + 1, message};
  }

 private:
  QString m_file;
  CsvTable m_t;
};

class Parser {
 public:
  Parser(const FeedFiles& files, const std::function<void(int)>& progress)
      : m_files(files), m_progress(progress) {}

  FeedResult run() {
    auto feed = std::make_shared<Feed>();
    m_feed = feed.get();
    const std::pair<const char*, bool (Parser::*)()> steps[] = {
        {"agency.txt", &Parser::agency},        {"stops.txt", &Parser::stops},
        {"routes.txt", &Parser::routes},        {"trips.txt", &Parser::trips},
        {"stop_times.txt", &Parser::stopTimes}, {"fare_attributes.txt", &Parser::fareAttributes},
        {"fare_rules.txt", &Parser::fareRules}, {"translations.txt", &Parser::translations}};
    int done = 0;
    for (const auto& [name, step] : steps) {
      if (m_files.limits.cancelled()) return FeedResult{nullptr, FeedError{QString(), 0, 0, cancelledText()}};
      if (!(this->*step)()) return FeedResult{nullptr, m_error};
      if (m_progress) m_progress(++done * 100 / int(std::size(steps)));
    }
    return FeedResult{feed, std::nullopt};
  }

 private:
  // The file read as a table; false with the error set when it cannot be.
  std::optional<Table> open(const QString& name, bool required) {
    const auto it = m_files.files.constFind(name);
    if (it == m_files.files.constEnd()) {
      if (required)
        m_error = FeedError{name, 0, 0, QCoreApplication::translate("Gtfs", "ファイルがありません")};
      return std::nullopt;
    }
    CsvResult csv = readCsv(*it, CsvOptions{m_files.limits.rows, m_files.limits.cancel});
    if (csv.error) {
      m_error = FeedError{name, csv.error->line, csv.error->column, csv.error->reason};
      return std::nullopt;
    }
    return Table(name, std::move(csv.table));
  }

  // The column's index; with required, a missing one is the error.
  bool need(const Table& t, const QString& name, int& column) {
    column = t.column(name);
    if (column < 0)
      m_error =
          FeedError{t.file(), 1, 0, QCoreApplication::translate("Gtfs", "列 %1 がありません").arg(name)};
    return column >= 0;
  }

  bool fail(const FeedError& error) {
    m_error = error;
    return false;
  }

  bool agency() {
    std::optional<Table> t = open("agency.txt", false);
    if (!t) return !m_error;
    if (t->rows() > 0) m_feed->agencyName = t->value(0, t->column("agency_name"));
    return true;
  }

  bool stops() {
    std::optional<Table> t = open("stops.txt", true);
    int id, name;
    if (!t || !need(*t, "stop_id", id) || !need(*t, "stop_name", name)) return false;
    const int zone = t->column("zone_id"), parent = t->column("parent_station");
    m_feed->stops.reserve(size_t(t->rows()));
    for (int r = 0; r < t->rows(); ++r) {
      Stop stop{t->value(r, id), t->value(r, name), t->value(r, zone), t->value(r, parent)};
      if (stop.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "stop_id が空です")));
      if (m_feed->stopIndex.contains(stop.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "stop_id %1 が 2 度あります").arg(stop.id)));
      m_feed->stopIndex.insert(stop.id, int(m_feed->stops.size()));
      m_feed->stops.push_back(stop);
    }
    for (int r = 0; r < t->rows(); ++r) {
      Stop& stop = m_feed->stops[size_t(r)];
      if (stop.parentId.isEmpty()) continue;
      stop.parent = m_feed->stopIndex.value(stop.parentId, -1);
      if (stop.parent < 0)
        return fail(t->errorAt(r, parent,
                               QCoreApplication::translate("Gtfs", "親の停留所 %1 が stops.txt にありません")
                                   .arg(stop.parentId)));
    }
    return true;
  }

  bool routes() {
    std::optional<Table> t = open("routes.txt", true);
    int id;
    if (!t || !need(*t, "route_id", id)) return false;
    const int shortName = t->column("route_short_name"), longName = t->column("route_long_name");
    for (int r = 0; r < t->rows(); ++r) {
      Route route{t->value(r, id), t->value(r, shortName), t->value(r, longName)};
      if (route.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "route_id が空です")));
      if (m_feed->routeIndex.contains(route.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "route_id %1 が 2 度あります").arg(route.id)));
      m_feed->routeIndex.insert(route.id, int(m_feed->routes.size()));
      m_feed->routes.push_back(route);
    }
    return true;
  }

  bool trips() {
    std::optional<Table> t = open("trips.txt", true);
    int route, id;
    if (!t || !need(*t, "route_id", route) || !need(*t, "trip_id", id)) return false;
    const int service = t->column("service_id"), headsign = t->column("trip_headsign");
    for (int r = 0; r < t->rows(); ++r) {
      const QString routeId = t->value(r, route);
      const int routeAt = m_feed->routeIndex.value(routeId, -1);
      if (routeAt < 0)
        return fail(t->errorAt(
            r, route,
            QCoreApplication::translate("Gtfs", "route_id %1 が routes.txt にありません").arg(routeId)));
      Trip trip{t->value(r, id), t->value(r, service), t->value(r, headsign), routeAt};
      if (trip.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "trip_id が空です")));
      if (m_tripIndex.contains(trip.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "trip_id %1 が 2 度あります").arg(trip.id)));
      m_tripIndex.insert(trip.id, int(m_feed->trips.size()));
      m_feed->trips.push_back(trip);
    }
    m_feed->tripStops.resize(m_feed->trips.size());
    return true;
  }

  bool stopTimes() {
    std::optional<Table> t = open("stop_times.txt", true);
    int trip, stop, sequence;
    if (!t || !need(*t, "trip_id", trip) || !need(*t, "stop_id", stop) ||
        !need(*t, "stop_sequence", sequence))
      return false;
    const int arrival = t->column("arrival_time"), departure = t->column("departure_time"),
              headsign = t->column("stop_headsign");
    for (int r = 0; r < t->rows(); ++r) {
      if ((r & 0xFFFF) == 0xFFFF && m_files.limits.cancelled())
        return fail(FeedError{QString(), 0, 0, cancelledText()});
      const QString tripId = t->value(r, trip), stopId = t->value(r, stop);
      const int tripAt = m_tripIndex.value(tripId, -1);
      if (tripAt < 0)
        return fail(t->errorAt(
            r, trip,
            QCoreApplication::translate("Gtfs", "trip_id %1 が trips.txt にありません").arg(tripId)));
      const int stopAt = m_feed->stopIndex.value(stopId, -1);
      if (stopAt < 0)
        return fail(t->errorAt(
            r, stop,
            QCoreApplication::translate("Gtfs", "stop_id %1 が stops.txt にありません").arg(stopId)));
      bool ok = false;
      const int seq = t->value(r, sequence).toInt(&ok);
      if (!ok || seq < 0)
        return fail(t->errorAt(
            r, sequence, QCoreApplication::translate("Gtfs", "stop_sequence が 0 以上の整数ではありません")));
      m_feed->tripStops[size_t(tripAt)].push_back(
          StopTime{stopAt, seq, t->value(r, arrival), t->value(r, departure), t->value(r, headsign)});
    }
    for (auto& stops : m_feed->tripStops)
      std::stable_sort(stops.begin(), stops.end(),
                       [](const StopTime& a, const StopTime& b) { return a.sequence < b.sequence; });
    return true;
  }

  bool fareAttributes() {
    std::optional<Table> t = open("fare_attributes.txt", false);
    if (!t) return !m_error;
    int id, price;
    if (!need(*t, "fare_id", id) || !need(*t, "price", price)) return false;
    for (int r = 0; r < t->rows(); ++r) {
      bool ok = false;
      const double value = t->value(r, price).toDouble(&ok);
      if (!ok || !std::isfinite(value) || value < 0 || value > 1e9)
        return fail(
            t->errorAt(r, price, QCoreApplication::translate("Gtfs", "price が運賃の数ではありません")));
      const Fare fare{t->value(r, id), int(std::lround(value))};
      if (m_fareIndex.contains(fare.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "fare_id %1 が 2 度あります").arg(fare.id)));
      m_fareIndex.insert(fare.id, int(m_feed->fares.size()));
      m_feed->fares.push_back(fare);
    }
    return true;
  }

  bool fareRules() {
    std::optional<Table> t = open("fare_rules.txt", false);
    if (!t) return !m_error;
    int id;
    if (!need(*t, "fare_id", id)) return false;
    const int route = t->column("route_id"), origin = t->column("origin_id"),
              destination = t->column("destination_id"), contains = t->column("contains_id");
    m_feed->fareRules.reserve(size_t(t->rows()));
    for (int r = 0; r < t->rows(); ++r) {
      const QString fareId = t->value(r, id);
      const int fareAt = m_fareIndex.value(fareId, -1);
      if (fareAt < 0)
        return fail(
            t->errorAt(r, id,
                       QCoreApplication::translate("Gtfs", "fare_id %1 が fare_attributes.txt にありません")
                           .arg(fareId)));
      FareRule rule{fareAt, t->value(r, route), t->value(r, origin), t->value(r, destination),
                    t->value(r, contains)};
      if (!rule.routeId.isEmpty() && !m_feed->routeIndex.contains(rule.routeId))
        return fail(t->errorAt(
            r, route,
            QCoreApplication::translate("Gtfs", "route_id %1 が routes.txt にありません").arg(rule.routeId)));
      m_feed->fareRules.push_back(rule);
    }
    return true;
  }

  // Both forms real feeds use; any other layout is not a reading list and is left alone.
  bool translations() {
    std::optional<Table> t = open("translations.txt", false);
    if (!t) return !m_error;
    const auto isKana = [](const QString& lang) {
      return lang.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0;
    };
    const int transId = t->column("trans_id"), lang = t->column("lang");
    const int tableName = t->column("table_name"), fieldName = t->column("field_name"),
              language = t->column("language"), recordId = t->column("record_id"),
              fieldValue = t->column("field_value");
    const int translation = t->column("translation");
    if (translation < 0) return true;
    for (int r = 0; r < t->rows(); ++r) {
      const QString kana = t->value(r, translation);
      if (kana.isEmpty()) continue;
      if (transId >= 0 && lang >= 0) {
        if (isKana(t->value(r, lang))) m_feed->textReadings.insert(t->value(r, transId), kana);
      } else if (tableName >= 0 && language >= 0) {
        if (!isKana(t->value(r, language)) || t->value(r, tableName) != QLatin1String("stops")) continue;
        if (fieldName >= 0 && t->value(r, fieldName) != QLatin1String("stop_name")) continue;
        const QString record = t->value(r, recordId), value = t->value(r, fieldValue);
        if (!record.isEmpty())
          m_feed->stopReadings.insert(record, kana);
        else if (!value.isEmpty())
          m_feed->textReadings.insert(value, kana);
      }
    }
    for (auto it = m_feed->textReadings.constBegin(); it != m_feed->textReadings.constEnd(); ++it)
      m_feed->longestTextReading = std::max(m_feed->longestTextReading, it.key().size());
    return true;
  }

  const FeedFiles& m_files;
  const std::function<void(int)>& m_progress;
  Feed* m_feed = nullptr;
  QHash<QString, int> m_tripIndex, m_fareIndex;
  std::optional<FeedError> m_error;
};

}  // namespace

FeedResult parseFeed(const FeedFiles& files, const std::function<void(int)>& progress) {
  return Parser(files, progress).run();
}

FeedResult readFeed(const QString& path, const std::function<void(int)>& progress, const FeedLimits& limits) {
  const FeedFiles files = readFeedFiles(path, limits);
  if (!files.error.isEmpty()) return FeedResult{nullptr, FeedError{QString(), 0, 0, files.error}};
  return parseFeed(files, progress);
}

}  // namespace Gtfs
