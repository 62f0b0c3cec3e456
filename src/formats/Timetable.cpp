// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Timetable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <memory>

#include "formats/Csv.h"
#include "formats/DataIo.h"
#include "support/ReadPrefix.h"

namespace Timetable {
namespace {

enum Column { TripId, ServiceId, Headsign, StopIndex, Arrival, Departure, kColumns };
// Columns older files do not have.
enum IdColumn { StopId, StopSequence, RouteId, kIdColumns };

}  // namespace

QString Error::text() const {
  if (line <= 0) return reason;
  if (column > 0)
    return QCoreApplication::translate("Timetable", "%1 行目, %2 列目: %3").arg(line).arg(column).arg(reason);
  return QCoreApplication::translate("Timetable", "%1 行目: %2").arg(line).arg(reason);
}

std::optional<int> parseTime(QStringView text) {
  const QStringView t = text.trimmed();
  const qsizetype first = t.indexOf(':');
  const qsizetype second = first < 0 ? -1 : t.indexOf(':', first + 1);
  if (first < 1 || second != first + 3 || t.size() != second + 3) return std::nullopt;
  auto digits = [](QStringView s, int& out) {
    if (s.isEmpty() || s.size() > 3) return false;
    out = 0;
    for (QChar c : s) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c.unicode() - '0');
    }
    return true;
  };
  int h = 0, m = 0, s = 0;
  if (!digits(t.first(first), h) || !digits(t.sliced(first + 1, 2), m) || !digits(t.sliced(second + 1, 2), s))
    return std::nullopt;
  if (m > 59 || s > 59) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

// By hand: a timetable has a time for every trip and stop, and string formatting costs more.
QString formatTime(int seconds) {
  const int s = std::max(0, seconds);
  char16_t text[16];
  int n = 0;
  char16_t hours[8];
  int k = 0;
  for (int h = s / 3600; k == 0 || h > 0; h /= 10) hours[k++] = char16_t(u'0' + h % 10);
  if (k < 2) hours[k++] = u'0';
  while (k > 0) text[n++] = hours[--k];
  for (const int part : {s / 60 % 60, s % 60}) {
    text[n++] = u':';
    text[n++] = char16_t(u'0' + part / 10);
    text[n++] = char16_t(u'0' + part % 10);
  }
  return QString(reinterpret_cast<const QChar*>(text), n);
}

bool departsEarlier(const Trip& a, const Trip& b) {
  if (a.firstDeparture() != b.firstDeparture()) return a.firstDeparture() < b.firstDeparture();
  return a.tripId < b.tripId;
}

namespace {

// The trip ids of the whole file, each kept once in large blocks: every row is checked against
// the last stop of its trip, though only the first trips are kept.
class IdStore {
 public:
  QStringView keep(const QString& id) {
    if (m_blocks.empty() || m_used + id.size() > m_blockSize) {
      m_blockSize = std::max<qsizetype>(kBlock, id.size());
      m_blocks.push_back(std::make_unique<QChar[]>(size_t(m_blockSize)));
      m_used = 0;
    }
    QChar* at = m_blocks.back().get() + m_used;
    std::copy(id.cbegin(), id.cend(), at);
    m_used += id.size();
    return QStringView(at, id.size());
  }

 private:
  static constexpr qsizetype kBlock = 1 << 16;
  std::vector<std::unique_ptr<QChar[]>> m_blocks;
  qsizetype m_blockSize = 0, m_used = 0;
};

// What a later row of a trip is checked against, kept for every trip of the file.
struct SeenTrip {
  int lastIndex = 0;
  int lastDeparture = 0;
  int slot = -1;  // where the trip is kept, -1 when it is not
};

constexpr int kRowsBetweenProgress = 1 << 14;

Parsed parseAll(const QByteArray& bytes, int stopCount, const ReadOptions& options) {
  Parsed out;
  // The reader refuses bytes that are not UTF-8, naming their line and column.
  const Gtfs::CsvResult csv = Gtfs::readCsv(bytes);
  if (csv.error) {
    out.error = Error{csv.error->line, csv.error->column, csv.error->reason};
    return out;
  }
  const Gtfs::CsvTable& table = csv.table;
  // The header names the columns; they may stand in any order, and unknown ones are skipped.
  static const char* const kNames[kColumns] = {"trip_id",    "service_id", "headsign",
                                               "stop_index", "arrival",    "departure"};
  int where[kColumns];
  for (int c = 0; c < kColumns; ++c) {
    where[c] = table.column(QLatin1String(kNames[c]));
    if (where[c] < 0) {
      out.error = Error{
          1, 0, QCoreApplication::translate("Timetable", "見出し行に列「%1」がありません").arg(kNames[c])};
      return out;
    }
  }

  static const char* const kIdNames[kIdColumns] = {"stop_id", "stop_sequence", "route_id"};
  int idWhere[kIdColumns];
  for (int c = 0; c < kIdColumns; ++c) idWhere[c] = table.column(QLatin1String(kIdNames[c]));

  IdStore ids;
  QHash<QStringView, SeenTrip> byId;
  std::vector<Trip>& kept = out.trips;
  // With a cap, the slots of the kept trips as a heap whose top departs last: the one to give
  // way when an earlier trip comes.
  std::vector<int> latestFirst;
  auto later = [&](int a, int b) { return departsEarlier(kept[size_t(a)], kept[size_t(b)]); };
  const int rows = table.rowCount();
  for (int r = 0; r < rows; ++r) {
    if (options.progress && r % kRowsBetweenProgress == 0 && !options.progress(r, rows)) {
      out.error = Error{0, 0, QCoreApplication::translate("Timetable", "読むのを取りやめました")};
      return out;
    }
    const int line = table.line(r);
    auto field = [&](Column c) { return table.field(r, where[c]); };
    auto idField = [&](IdColumn c) { return idWhere[c] < 0 ? QString() : table.field(r, idWhere[c]).trimmed(); };
    const QString id = field(TripId);
    if (id.isEmpty()) {
      out.error =
          Error{line, where[TripId] + 1, QCoreApplication::translate("Timetable", "trip_id が空です")};
      return out;
    }
    bool ok = false;
    const int index = field(StopIndex).trimmed().toInt(&ok);
    if (!ok || index < 1 || index > 301) {
      out.error = Error{line, where[StopIndex] + 1,
                        QCoreApplication::translate("Timetable", "stop_index は 1〜301 の整数です")};
      return out;
    }
    if (index > stopCount) {
      out.error = Error{line, where[StopIndex] + 1,
                        QCoreApplication::translate("Timetable", "stop_index %1 は系統の停留所の数 (%2) を超えます")
                            .arg(index)
                            .arg(stopCount)};
      return out;
    }
    const std::optional<int> arrival = parseTime(field(Arrival));
    if (!arrival) {
      out.error =
          Error{line, where[Arrival] + 1, QCoreApplication::translate("Timetable", "時刻は HH:MM:SS です")};
      return out;
    }
    const std::optional<int> departure = parseTime(field(Departure));
    if (!departure) {
      out.error =
          Error{line, where[Departure] + 1, QCoreApplication::translate("Timetable", "時刻は HH:MM:SS です")};
      return out;
    }
    if (*departure < *arrival) {
      out.error =
          Error{line, where[Departure] + 1, QCoreApplication::translate("Timetable", "発車が到着より前です")};
      return out;
    }
    int sequence = -1;
    if (const QString text = idField(StopSequence); !text.isEmpty()) {
      sequence = text.toInt(&ok);
      if (!ok || sequence < 0) {
        out.error = Error{line, idWhere[StopSequence] + 1,
                          QCoreApplication::translate("Timetable", "stop_sequence は 0 以上の整数です")};
        return out;
      }
    }
    StopTime stop{index, *arrival, *departure, idField(StopId), sequence};
    const auto found = byId.find(QStringView(id));
    if (found != byId.end()) {
      SeenTrip& seen = *found;
      if (index <= seen.lastIndex) {
        out.error =
            Error{line, where[StopIndex] + 1,
                  QCoreApplication::translate("Timetable", "stop_index は便ごとに増えていく順に並べます")};
        return out;
      }
      if (*arrival < seen.lastDeparture) {
        out.error = Error{line, where[Arrival] + 1,
                          QCoreApplication::translate("Timetable", "前の停留所の発車より前に着いています")};
        return out;
      }
      seen.lastIndex = index;
      seen.lastDeparture = *departure;
      if (seen.slot >= 0) kept[size_t(seen.slot)].stops.push_back(std::move(stop));
      continue;
    }
    // A trip's first row is its first stop, so where it stands among the others is known now.
    Trip trip{id, field(ServiceId), field(Headsign), {}, idField(RouteId)};
    trip.stops.push_back(std::move(stop));
    int slot = -1;
    const bool wanted = (options.onlyTrip.isEmpty() || id == options.onlyTrip) && (!options.keep || options.keep(trip));
    if (!wanted) {
      // checked on, never kept
    } else if (options.maxTrips == 0) {
      slot = int(kept.size());
      kept.push_back(std::move(trip));
    } else if (kept.size() < options.maxTrips) {
      slot = int(kept.size());
      kept.push_back(std::move(trip));
      latestFirst.push_back(slot);
      std::push_heap(latestFirst.begin(), latestFirst.end(), later);
    } else if (departsEarlier(trip, kept[size_t(latestFirst.front())])) {
      std::pop_heap(latestFirst.begin(), latestFirst.end(), later);
      slot = latestFirst.back();
      byId.find(QStringView(kept[size_t(slot)].tripId))->slot = -1;
      kept[size_t(slot)] = std::move(trip);
      std::push_heap(latestFirst.begin(), latestFirst.end(), later);
    }
    byId.insert(ids.keep(id), SeenTrip{index, *departure, slot});
  }
  if (options.progress) options.progress(rows, rows);
  out.tripCount = size_t(byId.size());
  std::stable_sort(kept.begin(), kept.end(), departsEarlier);
  return out;
}
}  // namespace

// A refused file gives no trips at all, never the part before the fault.
Parsed parse(const QByteArray& bytes, int stopCount, const ReadOptions& options) {
  Parsed out = parseAll(bytes, stopCount, options);
  if (out.error) {
    out.trips.clear();
    out.tripCount = 0;
  }
  return out;
}

namespace {

// UTF-8 straight into the file's bytes: a timetable of a large network is hundreds of thousands
// of lines, and a QString of it converted at the end costs twice.
class Utf8Out {
 public:
  explicit Utf8Out(qsizetype room) { grow(room); }
  // ASCII, as ids and times mostly are, is copied as it stands; the rest goes through the encoder.
  void text(QStringView s) {
    if (!copyAscii(s, nullptr)) encode(s);
  }
  void field(const QString& s) {
    bool quote = false;
    if (copyAscii(s, &quote) && !quote) return;
    encode(Gtfs::csvField(s));  // quoted when it must be
  }
  void number(int n) {
    room(16);
    m_size = std::to_chars(m_data + m_size, m_data + m_size + 16, n).ptr - m_data;
  }
  void put(char c) {
    room(1);
    m_data[m_size++] = c;
  }
  QByteArray take() {
    m_bytes.resize(m_size);
    return std::move(m_bytes);
  }

 private:
  void room(qsizetype n) {
    if (m_size + n > m_bytes.size()) grow(std::max(m_bytes.size() * 2, m_size + n));
  }
  void grow(qsizetype size) {
    m_bytes.resize(size);
    m_data = m_bytes.data();
  }
  // Copies s when it is ASCII, without one branch a character; false, having written nothing,
  // when it is not. *special: whether it holds a character a CSV field is quoted for.
  bool copyAscii(QStringView s, bool* special) {
    room(s.size());
    char* out = m_data + m_size;
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    char16_t high = 0;
    bool quote = false;
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t c = in[i];
      high |= c;
      quote |= (c == u',') | (c == u'"') | (c == u'\n') | (c == u'\r');
      out[i] = char(c);
    }
    if (high >= 0x80) return false;
    if (special) *special = quote;
    if (!quote || !special) m_size += n;
    return true;
  }
  void encode(QStringView s) {
    room(m_encoder.requiredSpace(s.size()));
    m_size = m_encoder.appendToBuffer(m_data + m_size, s) - m_data;
  }

  QByteArray m_bytes;
  char* m_data = nullptr;
  qsizetype m_size = 0;  // of m_bytes, the part written
  QStringEncoder m_encoder{QStringEncoder::Utf8};
};

}  // namespace

QByteArray write(const std::vector<Row>& rows) {
  Utf8Out out(qsizetype(rows.size()) * 64 + 128);
  out.text(QString::fromLatin1(kHeader));
  out.put('\n');
  for (const Row& row : rows) {
    out.field(row.tripId);
    out.put(',');
    out.field(row.serviceId);
    out.put(',');
    out.field(row.headsign);
    out.put(',');
    out.number(row.stopIndex);
    out.put(',');
    out.text(row.arrival);
    out.put(',');
    out.text(row.departure);
    out.put(',');
    out.field(row.stopId);
    out.put(',');
    out.number(row.stopSequence);
    out.put(',');
    out.field(row.routeId);
    out.put('\n');
  }
  return out.take();
}

QString pathFor(const QString& folder, const QString& routeNumber) {
  QString base = folder;
  if (!base.isEmpty() && !base.endsWith('/') && !base.endsWith('\\')) base += '/';
  return QString(base + routeNumber + QStringLiteral("tt.csv")).replace('\\', '/');
}

namespace {
// The record count of the fare file beside a timetable; the format's limit when it cannot be read.
int routeStopCount(const QString& timetablePath) {
  const QString suffix = QStringLiteral("tt.csv");
  if (!timetablePath.endsWith(suffix)) return DataIo::kMaxStops;
  const QString fares = timetablePath.chopped(suffix.size()) + QStringLiteral(".hy3");
  if (!QFileInfo(fares).isFile()) return DataIo::kMaxStops;
  QFile file(fares);
  if (!file.open(QIODevice::ReadOnly)) return DataIo::kMaxStops;
  const int16_t count = DataIo::hy3Count(file.read(2));
  return count >= 1 && count <= DataIo::kMaxStops ? count : DataIo::kMaxStops;
}
}  // namespace

Parsed load(const QString& path, const ReadOptions& options) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  // A pipe or a device would never end: only ordinary files are read.
  if (!info.isFile())
    return Parsed{{}, 0, Error{0, 0, QCoreApplication::translate("Timetable", "通常のファイルではありません")}};
  if (info.size() > kLargestFile)
    return Parsed{{}, 0, Error{0, 0, QCoreApplication::translate("Timetable", "ファイルが大きすぎます")}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Parsed{{}, 0, Error{0, 0, file.errorString()}};
  return parse(readPrefix(file, kLargestFile), routeStopCount(path), options);
}

}  // namespace Timetable
