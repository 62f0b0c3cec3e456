// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Feed.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/Csv.h"
#include "gtfs/FeedTime.h"

namespace Gtfs {

// Reads the text tables of a transit feed into one Feed, resolving ids between them to indexes and
// describing faults by file, line and column. A Parser runs one step per file in a fixed order,
// since later steps look up what earlier ones stored. A step that meets a fatal fault sets the
// shared error and returns false, and then no feed is handed out; lesser faults become warnings in
// the feed and reading goes on. stop_times.txt and fare_rules.txt are streamed row by row, the
// others are loaded as whole tables.
QString FeedError::text() const {
  // Errors that belong to no single file, such as a cancelled read, carry an empty file name and
  // show the message alone. A line or column of 0 is left out of the text.
  if (file.isEmpty()) return message;
  QString where = file;
  if (line > 0) where += QCoreApplication::translate("Gtfs", " %1 行目").arg(line);
  if (column > 0) where += QCoreApplication::translate("Gtfs", " %1 列目").arg(column);
  return where + QStringLiteral(": ") + message;
}

namespace {

// Control characters (a tab, a line end, NUL, ESC…) would split the lines of the files and lists
// a name goes into; each becomes a space. True when one did.
bool blankControls(QString& text) {
  bool changed = false;
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) {
      c = u' ';
      changed = true;
    }
  return changed;
}

// The name a platform has when the feed gives it no station: 「…１番のりば」, or a platform_code.
bool looksLikePlatform(const QString& name) {
  return name.endsWith(QStringLiteral("のりば")) || name.endsWith(QStringLiteral("乗り場")) ||
         name.endsWith(QStringLiteral("乗場"));
}

// The second of two columns of the same name, or -1.
int repeatedColumn(const QStringList& header) {
  // The set holds views into the header's own strings, so the header must stay unchanged while it
  // is in use. Unnamed columns are skipped below and may repeat, as nobody can ask for them by
  // name.
  QSet<QStringView> seen;
  seen.reserve(header.size());
  for (qsizetype c = 0; c < header.size(); ++c) {
    if (header[c].isEmpty()) continue;
    if (seen.contains(header[c])) return int(c);
    seen.insert(header[c]);
  }
  return -1;
}

// The field as QString::trimmed leaves it. Plain ASCII at both ends, the common case, is cut
// in place; anything else goes through QString into scratch, as white space beyond ASCII may end it.
QByteArrayView trimmed(QByteArrayView bytes, QByteArray& scratch) {
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!bytes.isEmpty() && space(bytes.front())) bytes = bytes.sliced(1);
  while (!bytes.isEmpty() && space(bytes.back())) bytes.chop(1);
  // With ASCII at both ends no wider white space can be left there. An ideographic space, for one,
  // starts and ends with bytes of 0x80 or more and so takes the slower path.
  if (bytes.isEmpty() || (uchar(bytes.front()) < 0x80 && uchar(bytes.back()) < 0x80)) return bytes;
  // The incoming view may already point into scratch. That works because the whole conversion is
  // finished before scratch is assigned; the result then holds only until scratch is written
  // again.
  scratch = QString::fromUtf8(bytes).trimmed().toUtf8();
  return scratch;
}

// A number as QString::toInt reads it.
std::optional<int> wholeNumber(QByteArrayView bytes) {
  int value = 0;
  // Nine digits reach at most 999999999, which fits an int, so this path needs no overflow check.
  // Signs, ten-digit numbers such as 2147483647 and empty input go on to toInt, which also decides
  // whether they are valid.
  if (bytes.size() >= 1 && bytes.size() <= 9) {
    bool digits = true;
    for (const char c : bytes) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (digits) return value;
  }
  bool ok = false;
  value = QString::fromUtf8(bytes).toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Keys of UTF-8 bytes, looked up by a view of them without making a string.
struct ByteKeyHash {
  using is_transparent = void;
  // is_transparent, here and in std::equal_to<>, is what lets find take a string_view; without
  // both, each lookup would have to build a std::string first.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Ids by their UTF-8 bytes, looked up without a QString.
class IdIndex {
 public:
  // emplace keeps the first index when an id comes twice. The parser refuses repeated trip, stop
  // and fare ids before it fills such an index.
  void add(const QString& id, int index) { m_ids.emplace(id.toStdString(), index); }
  int find(QByteArrayView id) const {
    const auto it = m_ids.find(std::string_view(id.data(), size_t(id.size())));
    return it == m_ids.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<std::string, int, ByteKeyHash, std::equal_to<>> m_ids;
};

// Texts by their UTF-8 bytes, each made once as a QString and shared after.
class Texts {
 public:
  // The reference stays good while more texts are added, because an unordered_map does not move
  // its elements when it rehashes. A caller may therefore hold several results at once.
  const QString& of(QByteArrayView bytes) {
    const std::string_view key(bytes.data(), size_t(bytes.size()));
    auto it = m_texts.find(key);
    if (it == m_texts.end()) it = m_texts.emplace(std::string(key), QString::fromUtf8(bytes)).first;
    return it->second;
  }

 private:
  std::unordered_map<std::string, QString, ByteKeyHash, std::equal_to<>> m_texts;
};

// One file's table with its columns looked up by name.
class Table {
 public:
  Table(QString file, CsvTable table) : m_file(std::move(file)), m_t(std::move(table)) {}
  const QString& file() const { return m_file; }
  int rows() const { return m_t.rowCount(); }
  int line(int row) const { return m_t.line(row); }
  int column(const QString& name) const { return m_t.column(name); }
  // Columns that are optional are passed on without a check, so column may be negative here, and
  // callers count on that reading as an empty value.
  QString value(int row, int column) const { return m_t.field(row, column).trimmed(); }
  // Columns count from 0 inside the parser and from 1 in errors. A missing column, -1, thus turns
  // into 0, which stands for the whole line.
  FeedError errorAt(int row, int column, const QString& message) const {
    return FeedError{m_file, line(row), column + 1, message};
  }
  int repeatedColumn() const { return Gtfs::repeatedColumn(m_t.header); }
  const QString& headerName(int column) const { return m_t.header[column]; }

 private:
  QString m_file;
  CsvTable m_t;
};

// Holds the state the steps share for a single run: the feed being filled, the id indexes, the
// pending error and the count of blanked names. It keeps references to the files and the progress
// callback, so both must live until run returns.
class Parser {
 public:
  Parser(const FeedFiles& files, const std::function<void(int)>& progress)
      : m_files(files), m_progress(progress) {}

  FeedResult run() {
    auto feed = std::make_shared<Feed>();
    m_feed = feed.get();
    // The order matters: trips needs the route index, stopTimes needs trips and stops, frequencies
    // copies stop times that are already sorted, and fareRules needs the fares and routes. Moving
    // a step ahead of its source would make valid ids look unknown.
    const std::pair<const char*, bool (Parser::*)()> steps[] = {
        {"agency.txt", &Parser::agency},
        {"stops.txt", &Parser::stops},
        {"routes.txt", &Parser::routes},
        {"trips.txt", &Parser::trips},
        {"stop_times.txt", &Parser::stopTimes},
        {"frequencies.txt", &Parser::frequencies},
        {"fare_attributes.txt", &Parser::fareAttributes},
        {"fare_rules.txt", &Parser::fareRules},
        {"translations.txt", &Parser::translations}};
    int done = 0;
    for (const auto& [name, step] : steps) {
      if (m_files.limits.cancelled()) return FeedResult{nullptr, FeedError{QString(), 0, 0, cancelledText()}};
      if (!(this->*step)()) return FeedResult{nullptr, m_error};
      // Progress counts finished steps, not bytes: with nine steps it reports 11 after the first,
      // 55 after stop_times.txt and 100 after the last.
      if (m_progress) m_progress(++done * 100 / int(std::size(steps)));
    }
    return FeedResult{feed, std::nullopt};
  }

 private:
  // The file read as a table; false with the error set when it cannot be.
  std::optional<Table> open(const QString& name, bool required) {
    const auto it = m_files.files.constFind(name);
    if (it == m_files.files.constEnd()) {
      // An absent optional file leaves m_error unset. Callers rely on this to tell a missing file,
      // which is fine, from a broken one, as both come back empty.
      if (required)
        m_error = FeedError{name, 0, 0, QCoreApplication::translate("Gtfs", "ファイルがありません")};
      return std::nullopt;
    }
    CsvResult csv = readCsv(*it, CsvOptions{m_files.limits.rows, m_files.limits.cancel});
    if (csv.error) {
      m_error = FeedError{name, csv.error->line, csv.error->column, csv.error->reason};
      return std::nullopt;
    }
    Table table(name, std::move(csv.table));
    // Which of two columns of one name is meant cannot be told.
    if (const int repeated = table.repeatedColumn(); repeated >= 0) {
      m_error = FeedError{
          name, 1, repeated + 1,
          QCoreApplication::translate("Gtfs", "列 %1 が 2 度あります").arg(table.headerName(repeated))};
      return std::nullopt;
    }
    return table;
  }

  void warn(const FeedError& where) { m_feed->warnings << where.text(); }

  // The value with its control characters blanked, counted for one warning per file.
  QString name(const Table& t, int row, int column) {
    QString text = t.value(row, column);
    // The count is of fields, not of characters, and the place of the first is kept for the
    // warning. Since the value is trimmed beforehand, a tab at either end is simply cut and not
    // counted.
    if (blankControls(text) && m_blanked++ == 0) m_firstBlanked = t.errorAt(row, column, QString());
    return text;
  }
  // Each step that reads names calls this once its rows are done. Skipping the call would carry
  // the count into the next file and report it with the wrong place.
  void warnBlanked() {
    if (m_blanked == 0) return;
    m_firstBlanked.message =
        QCoreApplication::translate(
            "Gtfs", "名前の中の制御文字 (タブ、改行など) を空白にしました (このファイルで %1 か所)")
            .arg(m_blanked);
    warn(m_firstBlanked);
    m_blanked = 0;
  }

  // A time column's value; an empty one is untimed. False with the error set when it is no time.
  bool time(const Table& t, int row, int column, int& seconds) {
    const QByteArray text = t.value(row, column).toUtf8();
    return time(t.file(), t.line(row), column, text, seconds);
  }
  bool time(const QString& file, int line, int column, QByteArrayView text, int& seconds) {
    // The -1 is set before anything else, so an empty field ends as untimed without being an
    // error. Callers that need a time, as frequencies does, must test for a negative value
    // themselves.
    seconds = -1;
    if (text.isEmpty()) return true;
    bool withoutSeconds = false;
    const std::optional<int> parsed = parseFeedTime(text, &withoutSeconds);
    if (!parsed)
      return fail(FeedError{file, line, column + 1,
                            QCoreApplication::translate("Gtfs", "時刻 %1 は H:MM:SS ではありません")
                                .arg(QString::fromUtf8(text))});
    // Only the first time without seconds in a file is reported; a file written that way
    // throughout would otherwise give a warning for nearly each row.
    if (withoutSeconds && !m_warnedMinutes.contains(file)) {
      m_warnedMinutes.insert(file);
      warn(FeedError{
          file, line, column + 1,
          QCoreApplication::translate(
              "Gtfs", "時刻 %1 に秒がないので %1:00 と読みます (このファイルの秒のない時刻はみな同じです)")
              .arg(QString::fromUtf8(text))});
    }
    seconds = *parsed;
    return true;
  }

  // The column's index; with required, a missing one is the error.
  bool need(const Table& t, const QString& name, int& column) {
    column = t.column(name);
    if (column < 0)
      m_error =
          FeedError{t.file(), 1, 0, QCoreApplication::translate("Gtfs", "列 %1 がありません").arg(name)};
    return column >= 0;
  }

  // The result is false in every case, so a step can record its error and leave in a single return
  // statement.
  bool fail(const FeedError& error) {
    m_error = error;
    return false;
  }

  // Only the operator's name is read from agency.txt: a fault in it loses the name, not the feed.
  bool agency() {
    // Opened as optional, so absence passes silently, while a file that cannot be read turns its
    // error into a warning and leaves the agency name unset.
    std::optional<Table> t = open("agency.txt", false);
    if (!t) {
      if (!m_error) return true;
      m_error->message +=
          QCoreApplication::translate("Gtfs", " (agency.txt は会社名だけに使うので、会社名なしで続けます)");
      warn(*m_error);
      // The error must be cleared here: later steps return !m_error when their optional file is
      // absent, and would take this old error for their own.
      m_error.reset();
      return true;
    }
    if (t->rows() > 0) m_feed->agencyName = name(*t, 0, t->column("agency_name"));
    warnBlanked();
    return true;
  }

  // Works in passes over the same rows. The first stores all stops, so that a parent may be listed
  // after its children; the next ones resolve parents, look for cycles and settle platforms and
  // missing names. Each row either adds one stop or ends the step, so row r and stops[r] are the
  // same stop throughout.
  bool stops() {
    std::optional<Table> t = open("stops.txt", true);
    int id, name;
    if (!t || !need(*t, "stop_id", id) || !need(*t, "stop_name", name)) return false;
    const int zone = t->column("zone_id"), parent = t->column("parent_station"),
              locationType = t->column("location_type"), platformCode = t->column("platform_code");
    m_feed->stops.reserve(size_t(t->rows()));
    for (int r = 0; r < t->rows(); ++r) {
      Stop stop{t->value(r, id), this->name(*t, r, name), t->value(r, zone), t->value(r, parent)};
      stop.platform = !t->value(r, platformCode).isEmpty() || looksLikePlatform(stop.name);
      if (stop.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "stop_id が空です")));
      if (m_feed->stopIndex.contains(stop.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "stop_id %1 が 2 度あります").arg(stop.id)));
      // The index is taken before the push, while the vector's size is still the position the new
      // stop will get.
      m_feed->stopIndex.insert(stop.id, int(m_feed->stops.size()));
      m_feed->stops.push_back(stop);
    }
    warnBlanked();
    std::vector<Stop>& stops = m_feed->stops;
    for (int r = 0; r < t->rows(); ++r) {
      Stop& stop = stops[size_t(r)];
      if (stop.parentId.isEmpty()) continue;
      // An unknown parent leaves -1, the same as having none, and costs only a warning. The stop
      // then has no station to borrow a name from.
      stop.parent = m_feed->stopIndex.value(stop.parentId, -1);
      if (stop.parent < 0)
        warn(t->errorAt(r, parent,
                        QCoreApplication::translate(
                            "Gtfs", "親の停留所 %1 が stops.txt にないので、この停留所の名前のままにします")
                            .arg(stop.parentId)));
    }
    // A cycle of parents would give each stop another's name.
    for (int r = 0; r < t->rows(); ++r) {
      // Climbs from each stop until it runs out of parents or comes back to its start. With A
      // under B, and B and C under each other, the climb from A circles without meeting A, so
      // steps bounds it; the climb from B then reports "B → C → B". A stop that is its own parent
      // is caught at the first step.
      QStringList chain{stops[size_t(r)].id};
      for (int at = stops[size_t(r)].parent, steps = 0; at >= 0 && steps <= t->rows();
           at = stops[size_t(at)].parent, ++steps) {
        chain << stops[size_t(at)].id;
        if (at == r)
          return fail(t->errorAt(r, parent,
                                 QCoreApplication::translate("Gtfs", "parent_station が輪になっています: %1")
                                     .arg(chain.join(" → "))));
      }
    }
    for (int r = 0; r < t->rows(); ++r) {
      Stop& stop = stops[size_t(r)];
      if (stop.parent >= 0) stop.platform = false;  // the board shows its station's name
      if (!stop.name.isEmpty()) continue;
      if (stop.parent >= 0 && !stops[size_t(stop.parent)].name.isEmpty()) {
        stop.name = stops[size_t(stop.parent)].name;
        continue;
      }
      // Generic nodes and boarding areas may go unnamed; nothing stops there.
      const QString type = t->value(r, locationType);
      if (type == QLatin1String("3") || type == QLatin1String("4")) continue;
      return fail(t->errorAt(
          r, name, QCoreApplication::translate("Gtfs", "stop_name が空で、名前を借りる親の駅もありません")));
    }
    return true;
  }

  bool routes() {
    std::optional<Table> t = open("routes.txt", true);
    int id;
    if (!t || !need(*t, "route_id", id)) return false;
    const int shortName = t->column("route_short_name"), longName = t->column("route_long_name");
    for (int r = 0; r < t->rows(); ++r) {
      // Neither name column is required, and a route with both names empty is still accepted; only
      // route_id must be present, filled in and unique.
      Route route{t->value(r, id), name(*t, r, shortName), name(*t, r, longName)};
      if (route.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "route_id が空です")));
      if (m_feed->routeIndex.contains(route.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "route_id %1 が 2 度あります").arg(route.id)));
      m_feed->routeIndex.insert(route.id, int(m_feed->routes.size()));
      m_feed->routes.push_back(route);
    }
    warnBlanked();
    return true;
  }

  bool trips() {
    std::optional<Table> t = open("trips.txt", true);
    int route, id;
    if (!t || !need(*t, "route_id", route) || !need(*t, "trip_id", id)) return false;
    const int service = t->column("service_id"), headsign = t->column("trip_headsign");
    for (int r = 0; r < t->rows(); ++r) {
      const QString routeId = t->value(r, route);
      // The trip keeps the route's position in the routes vector rather than its id, so routes
      // must not be reordered once trips are read.
      const int routeAt = m_feed->routeIndex.value(routeId, -1);
      if (routeAt < 0)
        return fail(t->errorAt(
            r, route,
            QCoreApplication::translate("Gtfs", "route_id %1 が routes.txt にありません").arg(routeId)));
      Trip trip{t->value(r, id), t->value(r, service), name(*t, r, headsign), routeAt};
      if (trip.id.isEmpty())
        return fail(t->errorAt(r, id, QCoreApplication::translate("Gtfs", "trip_id が空です")));
      if (m_tripIndex.contains(trip.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "trip_id %1 が 2 度あります").arg(trip.id)));
      m_tripIndex.insert(trip.id, int(m_feed->trips.size()));
      m_feed->trips.push_back(trip);
    }
    warnBlanked();
    // tripStops runs parallel to trips. stopTimes writes into it by trip index, so the slots must
    // exist beforehand, and a trip without rows in stop_times.txt keeps an empty list.
    m_feed->tripStops.resize(m_feed->trips.size());
    return true;
  }

  // The file as a stream of rows, its header read and checked; null with the error set when it
  // cannot be read, or with no error when a file not required is not in the feed.
  std::unique_ptr<CsvStream> stream(const QString& file, bool required) {
    const FeedPieces pieces = m_files.open(file);
    if (!pieces) {
      if (required) fail(FeedError{file, 0, 0, QCoreApplication::translate("Gtfs", "ファイルがありません")});
      return nullptr;
    }
    auto csv = std::make_unique<CsvStream>(pieces, CsvOptions{m_files.limits.rows, m_files.limits.cancel});
    // A false from start() ends the read only when readable finds an error behind it. Otherwise
    // the header is checked as usual, and the caller's need reports any required column it lacks.
    if (!csv->start() && !readable(*csv, file)) return nullptr;
    if (const int repeated = repeatedColumn(csv->header()); repeated >= 0) {
      fail(FeedError{
          file, 1, repeated + 1,
          QCoreApplication::translate("Gtfs", "列 %1 が 2 度あります").arg(csv->header()[repeated])});
      return nullptr;
    }
    return csv;
  }
  // After the last row: false with the error set when the file ended in one.
  bool readable(const CsvStream& csv, const QString& file) {
    // next() gives false at the end of the file and on a fault alike, so callers must ask here
    // after their loop, or a broken file would pass for a shorter one. A fault of the source
    // itself is tested first and reported without a file name or line.
    if (!csv.sourceError().isEmpty()) return fail(FeedError{QString(), 0, 0, csv.sourceError()});
    if (const std::optional<CsvError>& e = csv.error())
      return fail(FeedError{file, e->line, e->column, e->reason});
    return true;
  }
  bool need(const CsvStream& csv, const QString& file, const char* name, int& column) {
    column = csv.column(QLatin1String(name));
    if (column < 0)
      m_error = FeedError{file, 1, 0,
                          QCoreApplication::translate("Gtfs", "列 %1 がありません").arg(QLatin1String(name))};
    return column >= 0;
  }

  // Rows may come in any order: each is filed under its trip as it is read, and the trips are
  // sorted by stop_sequence once the stream has ended. Working on bytes and indexes spares
  // building strings for ids and times on rows without faults.
  bool stopTimes() {
    const QString file = QStringLiteral("stop_times.txt");
    const std::unique_ptr<CsvStream> stream = this->stream(file, true);
    if (!stream) return false;
    CsvStream& csv = *stream;
    const auto need = [&](const char* name, int& column) { return this->need(csv, file, name, column); };
    int trip, stop, sequence;
    if (!need("trip_id", trip) || !need("stop_id", stop) || !need("stop_sequence", sequence)) return false;
    const int arrival = csv.column("arrival_time"), departure = csv.column("departure_time"),
              headsign = csv.column("stop_headsign");
    const auto errorAt = [&](int column, const QString& message) {
      return fail(FeedError{file, csv.line(), column + 1, message});
    };
    IdIndex trips, stops;
    for (size_t t = 0; t < m_feed->trips.size(); ++t) trips.add(m_feed->trips[t].id, int(t));
    for (size_t s = 0; s < m_feed->stops.size(); ++s) stops.add(m_feed->stops[s].id, int(s));
    QHash<QString, int> headsigns;
    // Each id keeps its own buffer, because its view must stay readable while other fields of the
    // row are fetched. The times and the headsign can share the last one, as each is used up
    // before the next is read.
    QByteArray scratch[4];
    QString text;
    std::string lastTrip;
    int lastTripAt = -1;
    for (int r = 0; csv.next(); ++r) {
      // True once in 65536 rows, first at r = 65535, so that a long file can be cancelled midway
      // without asking on every row.
      if ((r & 0xFFFF) == 0xFFFF && m_files.limits.cancelled())
        return fail(FeedError{QString(), 0, 0, cancelledText()});
      const QByteArrayView tripId = trimmed(csv.bytes(trip, scratch[0]), scratch[0]);
      // Rows of one trip mostly come together.
      if (lastTripAt < 0 || std::string_view(tripId.data(), size_t(tripId.size())) != lastTrip) {
        lastTripAt = trips.find(tripId);
        // The id is copied because the view belongs to the current row and does not outlast it.
        // lastTripAt starts at -1, which forces a lookup on the first row.
        lastTrip.assign(tripId.data(), size_t(tripId.size()));
      }
      const int tripAt = lastTripAt;
      if (tripAt < 0)
        return errorAt(trip, QCoreApplication::translate("Gtfs", "trip_id %1 が trips.txt にありません")
                                 .arg(QString::fromUtf8(tripId)));
      const QByteArrayView stopId = trimmed(csv.bytes(stop, scratch[1]), scratch[1]);
      const int stopAt = stops.find(stopId);
      if (stopAt < 0)
        return errorAt(stop, QCoreApplication::translate("Gtfs", "stop_id %1 が stops.txt にありません")
                                 .arg(QString::fromUtf8(stopId)));
      const std::optional<int> seq = wholeNumber(trimmed(csv.bytes(sequence, scratch[2]), scratch[2]));
      // wholeNumber lets negative numbers through by way of toInt, so "-1" has to be refused here
      // as well as text that is no number.
      if (!seq || *seq < 0)
        return errorAt(sequence,
                       QCoreApplication::translate("Gtfs", "stop_sequence が 0 以上の整数ではありません"));
      // Both times start as untimed. The line is kept with the stop, because a repeated
      // stop_sequence shows only after sorting, when the stream has moved on.
      StopTime st{stopAt, *seq, -1, -1, csv.line(), 0};
      for (const auto& [column, seconds] :
           {std::pair{arrival, &st.arrival}, std::pair{departure, &st.departure}}) {
        const QByteArrayView written = trimmed(csv.bytes(column, scratch[3]), scratch[3]);
        if (!time(file, csv.line(), column, written, *seconds)) return false;
      }
      if (const QByteArrayView sign = csv.bytes(headsign, scratch[3]); !sign.isEmpty()) {
        text = QString::fromUtf8(sign).trimmed();
        if (!text.isEmpty()) {
          if (blankControls(text) && m_blanked++ == 0)
            m_firstBlanked = FeedError{file, csv.line(), headsign + 1, {}};
          // Each distinct headsign is stored once and stops refer to it by index. The lookup comes
          // after trimming and blanking, so texts that differ only by a tab in place of a space
          // share one entry.
          const auto it = headsigns.constFind(text);
          if (it != headsigns.constEnd()) {
            st.headsign = *it;
          } else {
            st.headsign = int(m_feed->stopHeadsigns.size());
            headsigns.insert(text, st.headsign);
            m_feed->stopHeadsigns << text;
          }
        }
      }
      m_feed->tripStops[size_t(tripAt)].push_back(st);
    }
    if (!readable(csv, file)) return false;
    warnBlanked();
    for (size_t trip = 0; trip < m_feed->tripStops.size(); ++trip) {
      auto& stops = m_feed->tripStops[trip];
      // Sorting puts equal sequences side by side, so comparing neighbours is enough to find a
      // repeat. Gaps are fine: 1, 5, 10 is a valid trip.
      std::stable_sort(stops.begin(), stops.end(),
                       [](const StopTime& a, const StopTime& b) { return a.sequence < b.sequence; });
      // Two stops at one place in the trip: which comes first cannot be told.
      for (size_t i = 1; i < stops.size(); ++i)
        if (stops[i].sequence == stops[i - 1].sequence) {
          const int later = std::max(stops[i].line, stops[i - 1].line);
          return fail(
              FeedError{file, later, sequence + 1,
                        QCoreApplication::translate("Gtfs", "便 %1 の stop_sequence %2 が 2 度あります")
                            .arg(m_feed->trips[trip].id)
                            .arg(stops[i].sequence)});
        }
    }
    return true;
  }

  // A trip repeated every headway_secs from start_time while before end_time becomes one timed
  // trip per departure, "trip_id@HH:MM:SS", its times shifted from the trip's own.
  bool frequencies() {
    std::optional<Table> t = open("frequencies.txt", false);
    if (!t) return !m_error;
    int trip, start, end, headway;
    if (!need(*t, "trip_id", trip) || !need(*t, "start_time", start) || !need(*t, "end_time", end) ||
        !need(*t, "headway_secs", headway))
      return false;
    constexpr int kMostRepeats = 200000;  // beyond any day's service; a bigger count is a broken row
    // One list of start times per trip, gathered from all rows first, since several rows may give
    // the same trip different headways over the day.
    std::vector<std::vector<int>> departures(m_feed->trips.size());
    int repeats = 0;
    for (int r = 0; r < t->rows(); ++r) {
      const QString tripId = t->value(r, trip);
      const int tripAt = m_tripIndex.value(tripId, -1);
      if (tripAt < 0)
        return fail(t->errorAt(
            r, trip,
            QCoreApplication::translate("Gtfs", "trip_id %1 が trips.txt にありません").arg(tripId)));
      int from = -1, to = -1;
      if (!time(*t, r, start, from) || !time(*t, r, end, to)) return false;
      if (from < 0)
        return fail(t->errorAt(r, start, QCoreApplication::translate("Gtfs", "start_time が空です")));
      if (to < 0) return fail(t->errorAt(r, end, QCoreApplication::translate("Gtfs", "end_time が空です")));
      bool ok = false;
      const int every = t->value(r, headway).toInt(&ok);
      if (!ok || every < 1)
        return fail(t->errorAt(
            r, headway, QCoreApplication::translate("Gtfs", "headway_secs が 1 以上の整数ではありません")));
      // The end is exclusive: 08:00:00 to 09:00:00 every 1200 seconds gives 28800, 30000 and
      // 31200, but not 32400. An end at or before the start gives no departures.
      for (int at = from; at < to; at += every) {
        // The limit counts departures over the whole file, with duplicates, and is tested before
        // each one is stored, so a tiny headway over a long span cannot fill the memory.
        if (++repeats > kMostRepeats)
          return fail(t->errorAt(
              r, headway,
              QCoreApplication::translate("Gtfs", "frequencies.txt の便が %1 を超えます").arg(kMostRepeats)));
        departures[size_t(tripAt)].push_back(at);
      }
    }
    std::vector<Trip> trips;
    std::vector<std::vector<StopTime>> tripStops;
    for (size_t i = 0; i < m_feed->trips.size(); ++i) {
      // A trip ends up here when no row names it, and also when its rows gave no departures; both
      // times it is kept with its own times.
      if (departures[i].empty()) {
        trips.push_back(std::move(m_feed->trips[i]));
        tripStops.push_back(std::move(m_feed->tripStops[i]));
        continue;
      }
      const std::vector<StopTime>& pattern = m_feed->tripStops[i];
      // The shift is measured from the first stop in running order: its arrival, or its departure
      // if the arrival is untimed. With neither, base is -1 and there is nothing to shift from.
      const int base = pattern.empty()                ? -1
                       : pattern.front().arrival >= 0 ? pattern.front().arrival
                                                      : pattern.front().departure;
      if (base < 0) {
        warn(FeedError{t->file(), 0, 0,
                       QCoreApplication::translate(
                           "Gtfs", "便 %1 は最初の停留所に時刻がないので、frequencies.txt の便を作れません")
                           .arg(m_feed->trips[i].id)});
        // Leaving without a push drops the trip from the new lists, so neither the original nor
        // any repeat of it stays in the feed.
        continue;
      }
      // Rows whose spans overlap can yield the same departure twice. Without this the two copies
      // would get one id and fail the check for repeated ids below.
      std::sort(departures[i].begin(), departures[i].end());
      departures[i].erase(std::unique(departures[i].begin(), departures[i].end()), departures[i].end());
      for (const int at : departures[i]) {
        Trip copy = m_feed->trips[i];
        copy.id += u'@' + formatFeedTime(at);
        std::vector<StopTime> times = pattern;
        for (StopTime& st : times) {
          // For a trip that starts at 25200 and is repeated at 28800 the shift is 3600, so a stop
          // at 25500 moves to 29100. Untimed values must be passed over, or -1 would turn into a
          // real time.
          if (st.arrival >= 0) st.arrival += at - base;
          if (st.departure >= 0) st.departure += at - base;
        }
        trips.push_back(std::move(copy));
        tripStops.push_back(std::move(times));
      }
    }
    // Generated ids can clash with written ones, for instance when trips.txt already holds a trip
    // named "T1@08:00:00" and T1 is repeated at eight.
    QSet<QString> ids;
    for (const Trip& trip : trips)
      if (!ids.contains(trip.id))
        ids.insert(trip.id);
      else
        return fail(FeedError{
            t->file(), 0, 0,
            QCoreApplication::translate("Gtfs", "frequencies.txt から作った便 %1 が trips.txt にもあります")
                .arg(trip.id)});
    // Both lists are replaced together to stay parallel. m_tripIndex still holds the positions
    // from trips.txt, so no step after this one may use it to reach a trip.
    m_feed->trips = std::move(trips);
    m_feed->tripStops = std::move(tripStops);
    return true;
  }

  bool fareAttributes() {
    std::optional<Table> t = open("fare_attributes.txt", false);
    if (!t) return !m_error;
    int id, price;
    if (!need(*t, "fare_id", id) || !need(*t, "price", price)) return false;
    const int currency = t->column("currency_type");
    QStringList currencies;
    int rounded = 0;
    std::optional<FeedError> firstRounded;
    for (int r = 0; r < t->rows(); ++r) {
      bool ok = false;
      const QString written = t->value(r, price);
      const double value = written.toDouble(&ok);
      if (!ok || !std::isfinite(value) || value < 0 || value > 1e9)
        return fail(
            t->errorAt(r, price, QCoreApplication::translate("Gtfs", "price が運賃の数ではありません")));
      const Fare fare{t->value(r, id), int(std::lround(value))};
      // lround takes halves away from zero, so 170.5 becomes 171, while 170.0 equals its rounded
      // value and is not counted. Only the first such fare is described; the others are added to
      // its message as a number.
      if (double(fare.price) != value && rounded++ == 0)
        firstRounded =
            t->errorAt(r, price,
                       QCoreApplication::translate("Gtfs", "運賃 %1 は整数ではないので %2 にします")
                           .arg(written)
                           .arg(fare.price));
      const QString code = t->value(r, currency).toUpper();
      // Codes are compared in upper case and listed once each. An empty or absent currency counts
      // as no complaint.
      if (!code.isEmpty() && code != QLatin1String("JPY") && !currencies.contains(code)) currencies << code;
      if (m_fareIndex.contains(fare.id))
        return fail(t->errorAt(
            r, id, QCoreApplication::translate("Gtfs", "fare_id %1 が 2 度あります").arg(fare.id)));
      m_fareIndex.insert(fare.id, int(m_feed->fares.size()));
      m_feed->fares.push_back(fare);
    }
    // The board shows whole yen; a fare in another currency is shown by its number all the same.
    if (!currencies.isEmpty())
      warn(FeedError{t->file(), 0, 0,
                     QCoreApplication::translate(
                         "Gtfs", "運賃の通貨が円 (JPY) ではなく %1 です。金額の数をそのまま表示器に出します")
                         .arg(currencies.join(QStringLiteral(", ")))});
    if (firstRounded) {
      if (rounded > 1)
        firstRounded->message +=
            QCoreApplication::translate("Gtfs", " (ほかに %1 件の運賃を同じく四捨五入します)")
                .arg(rounded - 1);
      warn(*firstRounded);
    }
    return true;
  }

  bool fareRules() {
    const QString file = QStringLiteral("fare_rules.txt");
    const std::unique_ptr<CsvStream> stream = this->stream(file, false);
    if (!stream) return !m_error;
    CsvStream& csv = *stream;
    int id;
    if (!need(csv, file, "fare_id", id)) return false;
    const int route = csv.column("route_id"), origin = csv.column("origin_id"),
              destination = csv.column("destination_id"), contains = csv.column("contains_id");
    IdIndex fares;
    // Rules may name only fares already read from fare_attributes.txt. Without that file this
    // index is empty, and the first rule ends in an error.
    for (auto it = m_fareIndex.constBegin(); it != m_fareIndex.constEnd(); ++it) fares.add(it.key(), *it);
    // A feed has a few zones and routes and many rules naming them: each text is made once.
    Texts texts;
    // One buffer is enough here: the fare id is looked up, and each later field turned into a
    // shared text, before the next field overwrites it.
    QByteArray scratch;
    while (csv.next()) {
      const QByteArrayView fareId = trimmed(csv.bytes(id, scratch), scratch);
      const int fareAt = fares.find(fareId);
      if (fareAt < 0)
        return fail(
            FeedError{file, csv.line(), id + 1,
                      QCoreApplication::translate("Gtfs", "fare_id %1 が fare_attributes.txt にありません")
                          .arg(QString::fromUtf8(fareId))});
      const auto text = [&](int column) -> const QString& {
        return texts.of(trimmed(csv.bytes(column, scratch), scratch));
      };
      FareRule rule{fareAt, text(route), text(origin), text(destination), text(contains)};
      // An empty route_id means the rule holds for every route and passes. The zone columns are
      // not compared with the stops, so a zone that no stop has is accepted.
      if (!rule.routeId.isEmpty() && !m_feed->routeIndex.contains(rule.routeId))
        return fail(FeedError{
            file, csv.line(), route + 1,
            QCoreApplication::translate("Gtfs", "route_id %1 が routes.txt にありません").arg(rule.routeId)});
      m_feed->fareRules.push_back(std::move(rule));
    }
    return readable(csv, file);
  }

  // Both forms real feeds use; any other layout is not a reading list and is left alone.
  bool translations() {
    std::optional<Table> t = open("translations.txt", false);
    if (!t) return !m_error;
    const auto isKana = [](const QString& lang) {
      return lang.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0;
    };
    // The columns present choose the layout: trans_id with lang is tried first, then table_name
    // with language. If neither pair is there, the rows are walked without storing anything.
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
        // A record_id ties the reading to one stop and wins over field_value, which gives a
        // reading for any text equal to it. A row with neither is passed over.
        if (!record.isEmpty())
          m_feed->stopReadings.insert(record, kana);
        else if (!value.isEmpty())
          m_feed->textReadings.insert(value, kana);
      }
    }
    // Measures the keys, which are the texts as written, and not their kana.
    for (auto it = m_feed->textReadings.constBegin(); it != m_feed->textReadings.constEnd(); ++it)
      m_feed->longestTextReading = std::max(m_feed->longestTextReading, it.key().size());
    return true;
  }

  const FeedFiles& m_files;
  const std::function<void(int)>& m_progress;
  // Points into the shared feed that run owns, so it is usable only while the steps are running.
  Feed* m_feed = nullptr;
  QHash<QString, int> m_tripIndex, m_fareIndex;
  // Unset means no failure so far. Besides giving run its result, it tells a step whether an empty
  // open or stream was a fault.
  std::optional<FeedError> m_error;
  QSet<QString> m_warnedMinutes;  // files already warned of times without seconds
  int m_blanked = 0;              // names of this file with control characters blanked
  // Its message stays empty until warnBlanked knows the total for the file.
  FeedError m_firstBlanked;
};

}  // namespace

FeedResult parseFeed(const FeedFiles& files, const std::function<void(int)>& progress) {
  // The parser is a temporary that lives to the end of this statement, so files and progress need
  // to last only as long as the call.
  return Parser(files, progress).run();
}

FeedResult readFeed(const QString& path, const std::function<void(int)>& progress, const FeedLimits& limits) {
  const FeedFiles files = readFeedFiles(path, limits);
  // A path that cannot be read ends here, before any table is parsed and before progress is called
  // by the parser; the error names no file within the feed.
  if (!files.error.isEmpty()) return FeedResult{nullptr, FeedError{QString(), 0, 0, files.error}};
  return parseFeed(files, progress);
}

}  // namespace Gtfs
