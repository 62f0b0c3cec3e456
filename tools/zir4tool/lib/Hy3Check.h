// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ".hy3" fare file read the way the simulator reads it, with the stricter look the tool
// needs: every problem carries its byte offset and record, and names must come back to the
// same bytes when written again.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "formats/DataIo.h"

namespace Hy3Check {

struct Problem {
  qsizetype offset = 0;
  int record = 0;  // 1-based; 0 for the count
  QString reason;

  QString text() const;  // "オフセット 2 (停留所 1): …"
};

struct Result {
  std::vector<DataIo::StopRecord> records;
  qsizetype trailingBytes = 0;  // bytes after the last record, which the simulator ignores
  std::optional<Problem> problem;
};

// Refuses a file without a count, a count of 0 or below or above 301, a file that ends inside
// a record, and a name that is no Shift_JIS text or is not written as Shift_JIS writes it back.
Result read(const QByteArray& bytes);

// One line on what a good file holds: the stop count, the first and last stops, the sections
// a reset accepts.
QString summary(const Result& result);

}  // namespace Hy3Check
