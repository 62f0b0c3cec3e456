// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fare table as UTF-8 CSV: a header "停留所名,整理券番号,1,2,…,150", then one row per
// stop. This is the form in which users write and edit fare tables; ".hy3" is what the
// simulator reads.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "formats/DataIo.h"

namespace FareCsv {

constexpr int kColumns = 2 + DataIo::kDataColumns;  // name, ticket number, Data(1..150)

// Where and why an input was refused. line and column count from 1; column 0 means the
// whole line.
struct Problem {
  int line = 0;
  int column = 0;
  QString reason;

  QString text() const;  // "行 3, 列 5 (「3」): …"
};

// The caption of CSV column c (1-based): "停留所名", "整理券番号", "1" … "150".
QString columnName(int column);

QByteArray header();

// One CSV line per record after the header, "\n" line ends, names quoted when they need it.
QByteArray write(const std::vector<DataIo::StopRecord>& records);

struct ReadResult {
  std::vector<DataIo::StopRecord> records;
  std::optional<Problem> problem;  // set: records is empty
};

// Reads a fare CSV (a UTF-8 byte-order mark and CR LF line ends are accepted). Refuses text
// that is not UTF-8, a wrong header, a wrong column count, a name Shift_JIS cannot hold or
// longer than 65535 bytes in it, a number that is empty or outside 16 bits, no rows, and more
// than 301 rows.
ReadResult read(const QByteArray& bytes);

}  // namespace FareCsv
