// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One RFC 4180 reader for every file of a feed: UTF-8 with or without a byte-order mark, CRLF,
// LF or CR line ends, quoted fields with "" for a quote, columns found by their header name.
//
// The table keeps the file's bytes and where each row starts, nothing more: a field is cut out
// when it is asked for. A file of a hundred thousand columns costs no more than its bytes, and
// columns nobody asks for cost nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QByteArrayView>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace Gtfs {

struct CsvResult;
struct CsvOptions;

struct CsvError {
  int line = 0;    // 1-based line of the file
  int column = 0;  // 1-based field of that line
  QString reason;
};

class CsvTable {
 public:
  QStringList header;

  int rowCount() const { return int(m_rowStart.size()); }
  // The line row starts on.
  int line(int row) const { return m_rowLine[size_t(row)]; }
  // Index of a header name, or -1.
  int column(const QString& name) const { return int(header.indexOf(name)); }
  // The field as written, quotes undone; empty past the row's last field. Not for two threads
  // at once: the fields of the last row asked for are kept.
  QString field(int row, int column) const;
  // Every field of the row, as long as the header.
  QStringList row(int row) const;

  struct Span {
    quint32 start = 0, size = 0;
    bool doubledQuotes = false;  // "" inside, to be undone
  };

 private:
  friend CsvResult readCsv(const QByteArray& bytes, const CsvOptions& options);
  void split(int row) const;

  QByteArray m_bytes;
  std::vector<quint32> m_rowStart;  // byte offset of each row in m_bytes
  std::vector<int> m_rowLine;
  mutable int m_splitRow = -1;
  mutable std::vector<Span> m_fields;
};

struct CsvResult {
  CsvTable table;
  std::optional<CsvError> error;
};

struct CsvOptions {
  qsizetype maxRows = 0;                       // more rows are an error; 0 for no limit
  const std::atomic<bool>* cancel = nullptr;   // set: reading stops with an error
};

// Empty lines are skipped; fields past the header's are dropped, missing ones read as empty.
CsvResult readCsv(const QByteArray& bytes, const CsvOptions& options = {});

// The rows of a file as its bytes come, a piece at a time: only the piece at hand is kept, so a
// file of any size costs no more than its longest row. Rows, fields and errors are those of
// readCsv, and so is its limit of rows.
class CsvStream {
 public:
  // Puts up to room bytes of the file into buffer and gives how many; 0 at its end, -1 with
  // *error set when it cannot be read.
  using Source = std::function<qint64(char* buffer, qint64 room, QString* error)>;
  CsvStream(Source source, const CsvOptions& options);
  ~CsvStream();

  // Reads up to the header; false on an error.
  bool start();
  const QStringList& header() const { return m_header; }
  int column(const QString& name) const { return int(m_header.indexOf(name)); }
  // The next row; false at the end of the file or on an error.
  bool next();
  // The line the row starts on.
  int line() const { return m_line; }
  // The field as written, quotes undone (in scratch when they must be); empty past the row's end.
  QByteArrayView bytes(int column, QByteArray& scratch) const;

  // The file's fault, with its line and column.
  const std::optional<CsvError>& error() const { return m_error; }
  // Set instead when the source could not be read; the message is the source's own.
  const QString& sourceError() const { return m_sourceError; }

 private:
  bool fill();
  bool record(bool forHeader);
  bool plainLine();

  Source m_source;
  CsvOptions m_options;
  QByteArray m_buffer;
  qsizetype m_at = 0, m_end = 0;  // the unread bytes of m_buffer
  bool m_atEnd = false, m_started = false;
  int m_nextLine = 1, m_line = 0;
  qsizetype m_rows = 0;
  QStringList m_header;
  std::vector<CsvTable::Span> m_fields;
  std::optional<CsvError> m_error;
  QString m_sourceError;
};

// One field as a CSV writer puts it: quoted when it holds a comma, a quote or a line end.
QString csvField(const QString& text);

}  // namespace Gtfs
