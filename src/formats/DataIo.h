// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fare table: the route's ".hy3" file read whole into 301 stop records, and the
// current position kept beside it.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace DataIo {

constexpr int kMaxStops = 301;
constexpr int kDataColumns = 150;
constexpr int kRecordFixedBytes = 304;  // length, ticket number, 150 values

struct StopRecord {
  QString Chimei;
  int16_t SeiriNum = 0;
  std::array<int16_t, kDataColumns> Data{};  // Data(k) of the table is Data[k - 1]

  int16_t data(int k) const { return Data[size_t(k - 1)]; }
  bool operator==(const StopRecord&) const = default;
};

// g_FareTable(1) .. g_FareTable(301).
class FareTable {
 public:
  StopRecord& operator()(int i) { return m_records.at(size_t(i - 1)); }
  const StopRecord& operator()(int i) const { return m_records.at(size_t(i - 1)); }
  bool operator==(const FareTable&) const = default;

 private:
  std::array<StopRecord, kMaxStops> m_records{};
};

// The table and the current-position variables, alive for the whole run.
struct RouteState {
  FareTable g_FareTable;
  int16_t g_nCurStop = 0;    // zero-based index of the stop shown
  int16_t g_nStopCount = 0;  // record count of the last file read
  int16_t g_nSection = 0;    // starting section, 1 to 300
  QString g_strRoute;        // route number as keyed, leading zeros kept
};

// Empties all 301 records.
void ClearFareData(RouteState& state);
// Empties records from..301.
void clearRecords(RouteState& state, int from);

// Stores one column of record nStop (1..301): column 1 the name, 2 the ticket number,
// 3..152 Data(column - 2). Throws VbError::Error 9 for an index out of range, 13 or 6 for a
// value that is no 16-bit integer.
void SetFareData(RouteState& state, int nStop, int nColumn, const QVariant& vValue);

// A loosely typed value as a signed 16-bit integer (rounding half to even, as the
// conversion of the original program). Throws VbError::Error 13 or 6.
int16_t toInt16(const QVariant& value);

// ---- the ".hy3" file ----

struct Hy3Error {
  enum Kind { Truncated, TooManyRecords } kind;
  qsizetype offset;  // byte offset where the problem was found
  int record;        // 1-based record, 0 for the count
  QString reason;
};

struct Hy3File {
  int16_t count = 0;  // N as stored (may be 0 or negative)
  std::vector<StopRecord> records;
  std::optional<Hy3Error> error;
};

// Reads N and the N records. A file of fewer than two bytes reads as N = 0. A negative or zero
// N gives no records and no error (the reset reports those itself). More than 301 records or a
// file that ends early gives an error and no records.
Hy3File parseHy3(const QByteArray& bytes);

// Fills the table straight from the bytes (the rest of the table emptied) when all N records
// are whole; otherwise returns the error and leaves the table as it was.
std::optional<Hy3Error> loadHy3(RouteState& state, const QByteArray& bytes);

// Reads only N, the first field.
int16_t hy3Count(const QByteArray& bytes);

// The bytes of a table (used by the fare-data tool and the tests). Names CP932 cannot hold
// fail with *error set.
QByteArray writeHy3(const std::vector<StopRecord>& records, QString* error = nullptr);

}  // namespace DataIo
