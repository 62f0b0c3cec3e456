// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One RFC 4180 reader for every file of a feed: UTF-8 with or without a byte-order mark, CRLF,
// LF or CR line ends, quoted fields with "" for a quote, columns found by their header name.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Gtfs {

struct CsvError {
  int line = 0;    // 1-based line of the file
  int column = 0;  // 1-based field of that line
  QString reason;
};

struct CsvTable {
  QStringList header;
  std::vector<QStringList> rows;  // each as long as the header (missing fields empty)
  std::vector<int> rowLines;      // the line each row starts on
  // Index of a header name, or -1.
  int column(const QString& name) const { return int(header.indexOf(name)); }
};

struct CsvResult {
  CsvTable table;
  std::optional<CsvError> error;
};

// Empty lines are skipped; fields past the header's are dropped, missing ones read as empty.
CsvResult readCsv(const QByteArray& bytes);

// One field as a CSV writer puts it: quoted when it holds a comma, a quote or a line end.
QString csvField(const QString& text);

}  // namespace Gtfs
