// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/DataIo.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "support/Cp932.h"
#include "support/VbError.h"

namespace DataIo {

// Fills, edits, reads and writes the table of 301 stop records. Both readers take the record count
// from the first two bytes, let checkLayout walk the record lengths, and only then run
// decodeRecord over the same positions, which does no bounds checks of its own. parseHy3 gives
// back a separate list, while loadHy3 decodes straight into the shared RouteState. writeHy3
// produces the same little-endian layout from a list. Single cells go through SetFareData, which
// relies on toInt16 for the numbers.
void ClearFareData(RouteState& state) { clearRecords(state, 1); }

// A from below 1 counts as 1, and one past 301 clears nothing, so count + 1 can be passed even for
// a full table. The current-position variables of state stay as they are.
void clearRecords(RouteState& state, int from) {
  for (int i = std::max(from, 1); i <= kMaxStops; ++i) {
    StopRecord& r = state.g_FareTable(i);
    r.Chimei.clear();
    r.SeiriNum = 0;
    r.Data.fill(0);
  }
}

// An invalid (empty) variant gives 0, but a blank string is a type mismatch.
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
  // Rounding comes before the range test, so 2.5 gives 2 and 3.5 gives 4, while 32767.5 rounds to
  // 32768 and overflows.
  double r = std::nearbyint(d);  // default rounding mode: half to even
  if (r < -32768.0 || r > 32767.0) throw VbError::Error(VbError::Overflow);
  return int16_t(r);
}

// Columns 3 to 152 land in Data[0] to Data[149]. toInt16 throws before the assignment, so a
// refused value leaves the record unchanged.
void SetFareData(RouteState& state, int nStop, int nColumn, const QVariant& vValue) {
  if (nStop < 1 || nStop > kMaxStops || nColumn < 1 || nColumn > kDataColumns + 2)
    throw VbError::Error(VbError::SubscriptOutOfRange);
  StopRecord& r = state.g_FareTable(nStop);
  if (nColumn == 1)
    r.Chimei = vValue.toString();
  else if (nColumn == 2)
    r.SeiriNum = toInt16(vValue);
  else
    r.Data[size_t(nColumn - 3)] = toInt16(vValue);
}

namespace {
int16_t readI16(const char* p) { return qFromLittleEndian<qint16>(p); }
}  // namespace

int16_t hy3Count(const QByteArray& bytes) { return bytes.size() < 2 ? 0 : readI16(bytes.constData()); }

namespace {

// Walks the N records' lengths without decoding anything.
std::optional<Hy3Error> checkLayout(const QByteArray& bytes, int16_t count) {
  if (count > kMaxStops)
    return Hy3Error{
        Hy3Error::TooManyRecords, 0, 0,
        QCoreApplication::translate("DataIo", "停留所の数が %1 件あり、上限の %2 件を超えています。")
            .arg(count)
            .arg(kMaxStops)};
  const char* p = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype pos = 2;
  for (int rec = 1; rec <= count; ++rec) {
    // The first test makes sure the length can be read before the second uses it. The 302 is the
    // ticket number and 150 values of two bytes each: a record with an empty name takes 304 bytes,
    // so a file of one such record needs 306.
    const bool whole =
        size - pos >= 2 && size - pos - 2 >= qsizetype(qFromLittleEndian<quint16>(p + pos)) + 302;
    if (!whole)
      return Hy3Error{
          Hy3Error::Truncated, pos, rec,
          QCoreApplication::translate(
              "DataIo",
              "%1 件目の停留所 (%2 バイト目から) の途中でファイルが終わっています (ファイルは %3 バイト)。")
              .arg(rec)
              .arg(pos)
              .arg(size)};
    pos += 2 + qFromLittleEndian<quint16>(p + pos) + 2 + 2 * kDataColumns;
  }
  return std::nullopt;
}

// Decodes the record at pos (already checked) into r; returns the position after it.
qsizetype decodeRecord(const char* p, qsizetype pos, StopRecord& r) {
  const quint16 len = qFromLittleEndian<quint16>(p + pos);
  // fromRawData wraps the file's bytes without copying them, so they must stay alive during the
  // decoding.
  r.Chimei = Cp932::decode(QByteArray::fromRawData(p + pos + 2, len));
  pos += 2 + len;
  r.SeiriNum = readI16(p + pos);
  pos += 2;
  if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    // A name of odd length leaves the values at an odd offset; memcpy needs no alignment.
    std::memcpy(r.Data.data(), p + pos, sizeof(r.Data));  // the file's order is the machine's
  } else {
    for (int k = 0; k < kDataColumns; ++k) r.Data[size_t(k)] = readI16(p + pos + 2 * k);
  }
  return pos + 2 * kDataColumns;
}

}  // namespace

Hy3File parseHy3(const QByteArray& bytes) {
  Hy3File file;
  file.count = hy3Count(bytes);
  if (file.count <= 0) return file;
  // On an error the count stays as stored and records stays empty.
  if ((file.error = checkLayout(bytes, file.count))) return file;
  file.records.resize(size_t(file.count));
  qsizetype pos = 2;
  for (StopRecord& r : file.records) pos = decodeRecord(bytes.constData(), pos, r);
  return file;
}

std::optional<Hy3Error> loadHy3(RouteState& state, const QByteArray& bytes) {
  // A negative count is taken as 0, which passes the check and empties the whole table.
  const int16_t count = std::max<int16_t>(hy3Count(bytes), 0);
  if (std::optional<Hy3Error> error = checkLayout(bytes, count)) return error;
  // Checked whole first, so the table is only touched once the file is known to be good.
  qsizetype pos = 2;
  for (int e = 1; e <= count; ++e) pos = decodeRecord(bytes.constData(), pos, state.g_FareTable(e));
  clearRecords(state, count + 1);
  return std::nullopt;
}

// A failure returns no bytes at all, whereas an empty list still gives the two bytes of a zero
// count.
QByteArray writeHy3(const std::vector<StopRecord>& records, QString* error) {
  if (records.size() > size_t(kMaxStops)) {
    if (error)
      *error = QCoreApplication::translate("DataIo", "停留所が %1 件あり、上限の %2 件を超えます")
                   .arg(records.size())
                   .arg(kMaxStops);
    return {};
  }
  // The names first, so the file's size is known and its bytes are put in place, not appended.
  std::vector<QByteArray> names(records.size());
  qsizetype size = 2;
  for (size_t i = 0; i < records.size(); ++i) {
    bool ok = false;
    QByteArray& name = names[i];
    name = Cp932::encode(records[i].Chimei, &ok);
    if (!ok || name.size() > 0xFFFF) {
      if (error)
        *error = !ok ? QCoreApplication::translate("DataIo", "%1 件目の停留所名には Shift_JIS で書けない文字があります")
                           .arg(i + 1)
                     : QCoreApplication::translate(
                           "DataIo", "%1 件目の停留所名は Shift_JIS で %2 バイトあり、上限の 65535 バイトを超えます")
                           .arg(i + 1)
                           .arg(name.size());
      return {};
    }
    // Must match what the second loop writes, since the buffer starts uninitialized and put16
    // checks no bounds. One record with a 4-byte name makes 2 + 2 + 4 + 2 + 300 = 310 bytes.
    size += 2 + name.size() + 2 + 2 * kDataColumns;
  }
  QByteArray out(size, Qt::Uninitialized);
  char* at = out.data();
  const auto put16 = [&](int v) {
    qToLittleEndian<qint16>(qint16(v), at);
    at += 2;
  };
  put16(int(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    // The length is unsigned, unlike the other numbers, so names up to 65535 bytes fit.
    qToLittleEndian<quint16>(quint16(names[i].size()), at);
    at += 2;
    std::memcpy(at, names[i].constData(), size_t(names[i].size()));
    at += names[i].size();
    put16(records[i].SeiriNum);
    for (int16_t v : records[i].Data) put16(v);
  }
  return out;
}

}  // namespace DataIo
