/*
 * Turns the bytes of a .hy3 fare file into stop records and back, and changes the fare table held
 * in RouteState. parseHy3 fills a separate Hy3File and loadRecords then moves records into
 * g_FareTable, so parsing a damaged file leaves the table as it was. Single cells go in through
 * SetFareData, which throws VbError for a bad position or number. Table records and columns count
 * from 1, vectors and Data from 0.
 */
#include "route/DataIo.h"

#include <QtEndian>
#include <cmath>

#include "support/Cp932.h"
#include "support/VbError.h"

namespace DataIo {

void ClearFareData(RouteState& state) { clearRecords(state, 1); }

// A from of 0 or less clears from record 1; one past kMaxStops clears nothing, as when loadRecords
// has filled the table.
void clearRecords(RouteState& state, int from) {
  for (int i = std::max(from, 1); i <= kMaxStops; ++i) {
    StopRecord& r = state.g_FareTable(i);
    r.Chimei.clear();
    r.SeiriNum = 0;
    r.Data.fill(0);
  }
}

void loadRecords(RouteState& state, std::vector<StopRecord>&& records) {
  const int n = std::min<int>(int(records.size()), kMaxStops);
  for (int e = 1; e <= n; ++e) state.g_FareTable(e) = std::move(records[size_t(e - 1)]);
  // Records beyond the new route are emptied, as a clear before the fill would.
  clearRecords(state, n + 1);
}

int16_t toInt16(const QVariant& value) {
  double d = 0;
  if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
    QString text = value.toString().trimmed();
    if (text.isEmpty()) throw VbError::Error(VbError::TypeMismatch);
    bool ok = false;
    d = text.toDouble(&ok);
    if (!ok) throw VbError::Error(VbError::TypeMismatch);
  } else if (value.canConvert<double>() && value.isValid()) {
    d = value.toDouble();
  } else if (!value.isValid()) {
    d = 0;
  } else {
    throw VbError::Error(VbError::TypeMismatch);
  }
  if (!std::isfinite(d)) throw VbError::Error(VbError::Overflow);
  // 2.5 gives 2 and 3.5 gives 4. Rounding precedes the range check, so 32767.4 fits but 32767.5
  // becomes 32768 and overflows.
  double r = std::nearbyint(d);  // default rounding mode: half to even
  if (r < -32768.0 || r > 32767.0) throw VbError::Error(VbError::Overflow);
  return int16_t(r);
}

// Column 1 is the name, 2 is SeiriNum and 3 is Data[0]. A failed conversion throws before the
// assignment, so the old value stays.
void SetFareData(RouteState& state, int nStop, int nColumn, const QVariant& vValue) {
  if (nStop < 1 || nStop > kMaxStops || nColumn < 1 || nColumn > kDataColumns + 2)
    throw VbError::Error(VbError::SubscriptOutOfRange);
  StopRecord& r = state.g_FareTable(nStop);
  if (nColumn == 1) r.Chimei = vValue.toString();
  else if (nColumn == 2) r.SeiriNum = toInt16(vValue);
  else r.Data[size_t(nColumn - 3)] = toInt16(vValue);
}

namespace {
int16_t readI16(const char* p) { return qFromLittleEndian<qint16>(p); }
}  // namespace

// The count is signed: bytes FF FF give -1. Input shorter than two bytes counts as 0.
int16_t hy3Count(const QByteArray& bytes) { return bytes.size() < 2 ? 0 : readI16(bytes.constData()); }

Hy3File parseHy3(const QByteArray& bytes) {
  Hy3File file;
  file.count = hy3Count(bytes);
  // A zero or negative count comes back without an error, so callers must look at count as well.
  if (file.count <= 0) return file;
  if (file.count > kMaxStops) {
    file.error = Hy3Error{Hy3Error::TooManyRecords, 0, 0,
                          QStringLiteral("停留所の数が %1 件あり、上限の %2 件を超えています。")
                              .arg(file.count)
                              .arg(kMaxStops)};
    return file;
  }
  const char* p = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype pos = 2;
  file.records.reserve(size_t(file.count));
  for (int rec = 1; rec <= file.count; ++rec) {
    auto truncated = [&](qsizetype at) {
      file.records.clear();
      file.error = Hy3Error{Hy3Error::Truncated, at, rec,
                            QStringLiteral("ファイルが %1 件目の停留所の途中 (%2 バイト目) で終わっています。")
                                .arg(rec)
                                .arg(at)};
      return file;
    };
    if (size - pos < 2) return truncated(pos);
    const quint16 len = qFromLittleEndian<quint16>(p + pos);
    // 302 is SeiriNum's 2 bytes plus 300 of columns, so it must change along with kDataColumns.
    // This one check covers the reads below.
    if (size - pos - 2 < qsizetype(len) + 302) return truncated(pos);
    StopRecord r;
    r.Chimei = Cp932::decode(QByteArray::fromRawData(p + pos + 2, len));
    pos += 2 + len;
    r.SeiriNum = readI16(p + pos);
    pos += 2;
    for (int k = 0; k < kDataColumns; ++k) r.Data[size_t(k)] = readI16(p + pos + 2 * k);
    pos += 2 * kDataColumns;
    file.records.push_back(std::move(r));
  }
  return file;
}

// Failure returns an empty array; an empty record list still gives two zero bytes. error is left
// untouched on success.
QByteArray writeHy3(const std::vector<StopRecord>& records, QString* error) {
  if (records.size() > size_t(kMaxStops)) {
    if (error) *error = QStringLiteral("more than %1 records").arg(kMaxStops);
    return {};
  }
  QByteArray out;
  auto put16 = [&](int v) {
    char b[2];
    qToLittleEndian<qint16>(qint16(v), b);
    out.append(b, 2);
  };
  put16(int(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    bool ok = false;
    QByteArray name = Cp932::encode(records[i].Chimei, &ok);
    if (!ok || name.size() > 0xFFFF) {
      if (error) *error = QStringLiteral("record %1: the name cannot be written in Shift_JIS").arg(i + 1);
      return {};
    }
    char b[2];
    qToLittleEndian<quint16>(quint16(name.size()), b);
    out.append(b, 2);
    out.append(name);
    put16(records[i].SeiriNum);
    for (int16_t v : records[i].Data) put16(v);
  }
  return out;
}

}  // namespace DataIo
