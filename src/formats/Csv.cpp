// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Csv.h"

#include <QCoreApplication>
#include <array>
#include <cstring>
#include <limits>

namespace Gtfs {

// A comma or a line end: one look-up a byte rather than three tests.
constexpr auto kEndsField = [] {
  std::array<bool, 256> ends{};
  ends[','] = ends['\r'] = ends['\n'] = true;
  return ends;
}();
inline bool endsField(char c) { return kEndsField[uchar(c)]; }

// The reader works on the bytes: every character that ends a field, a record or a quote is
// ASCII, and UTF-8 never uses an ASCII byte inside another character.
struct CsvReader {
  const char* s;
  qsizetype n;
  qsizetype i = 0;
  int line = 1;
  // More bytes may follow s[n - 1]: a record that reaches n is left unread, with incomplete set.
  bool more = false;
  bool incomplete = false;

  struct Record {
    int fields = 0;
    bool quoted = false;
    bool empty() const { return fields == 1 && !quoted && firstEmpty; }
    bool firstEmpty = false;
  };

  // Reads the record at i up to its line end. With spans, the first maxSpans fields are kept
  // there and, unless whole, the rest of the record is not looked at.
  bool record(Record& rec, std::vector<CsvTable::Span>* spans, size_t maxSpans, CsvError& error,
              bool whole = false) {
    const qsizetype startI = i;
    const int startLine = line;
    const auto unfinished = [&] {
      i = startI;
      line = startLine;
      incomplete = true;
      return false;
    };
    rec = Record{};
    for (;;) {
      CsvTable::Span span;
      if (i < n && s[i] == '"') {
        rec.quoted = true;
        const int quoteLine = line;
        span.start = quint32(++i);
        for (;;) {
          const void* q = std::memchr(s + i, '"', size_t(n - i));
          const qsizetype end = q ? static_cast<const char*>(q) - s : n;
          for (qsizetype k = i; k < end; ++k)
            if (s[k] == '\n' || (s[k] == '\r' && (k + 1 >= n || s[k + 1] != '\n'))) ++line;
          i = end;
          if (i >= n && more) return unfinished();
          if (i >= n) {
            error = CsvError{quoteLine, rec.fields + 1,
                             QCoreApplication::translate("Gtfs", "引用符が閉じていません")};
            return false;
          }
          if (i + 1 < n && s[i + 1] == '"') {  // "" inside quotes
            span.doubledQuotes = true;
            i += 2;
            continue;
          }
          span.size = quint32(i - span.start);
          ++i;  // the closing quote
          break;
        }
        if (i >= n && more) return unfinished();
        if (i < n && s[i] != ',' && s[i] != '\r' && s[i] != '\n') {
          error = CsvError{line, rec.fields + 1,
                           QCoreApplication::translate("Gtfs", "閉じた引用符の後に文字があります")};
          return false;
        }
      } else {
        // A quote inside an unquoted field is kept as it stands, as most writers mean it.
        span.start = quint32(i);
        while (i < n && !endsField(s[i])) ++i;
        if (i >= n && more) return unfinished();
        span.size = quint32(i - span.start);
      }
      if (rec.fields++ == 0) rec.firstEmpty = span.size == 0;
      if (spans && spans->size() < maxSpans) {
        spans->push_back(span);
        if (spans->size() >= maxSpans && !whole) return true;
      }
      if (i < n && s[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i + 1 >= n && more && i < n && s[i] == '\r') return unfinished();  // its \n may follow
    if (i < n && s[i] == '\r') ++i;
    if (i < n && s[i] == '\n') ++i;
    ++line;
    return true;
  }

  QByteArray bytesOf(const CsvTable::Span& span) const {
    QByteArray bytes(s + span.start, span.size);
    if (span.doubledQuotes) bytes.replace("\"\"", "\"");
    return bytes;
  }
};

void CsvTable::split(int row) const {
  m_fields.clear();
  CsvReader reader{m_bytes.constData(), m_bytes.size()};
  reader.i = m_rowStart[size_t(row)];
  CsvReader::Record rec;
  CsvError ignored;
  reader.record(rec, &m_fields, size_t(std::max<qsizetype>(header.size(), 1)), ignored);
  m_splitRow = row;
}

QString CsvTable::field(int row, int column) const {
  if (column < 0 || column >= header.size()) return {};
  if (m_splitRow != row) split(row);
  if (size_t(column) >= m_fields.size()) return {};
  const Span& span = m_fields[size_t(column)];
  if (!span.doubledQuotes) return QString::fromUtf8(m_bytes.constData() + span.start, span.size);
  CsvReader reader{m_bytes.constData(), m_bytes.size()};
  return QString::fromUtf8(reader.bytesOf(span));
}

QStringList CsvTable::row(int row) const {
  QStringList fields;
  fields.reserve(header.size());
  for (int c = 0; c < header.size(); ++c) fields << field(row, c);
  return fields;
}

namespace {

QString notUtf8() { return QCoreApplication::translate("Gtfs", "UTF-8 ではない文字があります"); }

// Where the first field that is not UTF-8 is, or the file's own error when that comes first.
CsvError firstBadField(const QByteArray& bytes, qsizetype start) {
  CsvReader reader{bytes.constData(), bytes.size()};
  reader.i = start;
  std::vector<CsvTable::Span> spans;
  CsvError error;
  while (reader.i < reader.n) {
    const int line = reader.line;
    CsvReader::Record rec;
    spans.clear();
    if (!reader.record(rec, &spans, std::numeric_limits<size_t>::max(), error)) return error;
    for (size_t f = 0; f < spans.size(); ++f)
      if (!QByteArrayView(bytes.constData() + spans[f].start, spans[f].size).isValidUtf8())
        return CsvError{line, int(f) + 1, notUtf8()};
  }
  return CsvError{1, 1, notUtf8()};
}

}  // namespace

CsvResult readCsv(const QByteArray& bytes, const CsvOptions& options) {
  CsvResult result;
  CsvTable& table = result.table;
  if (bytes.size() > qsizetype(std::numeric_limits<quint32>::max())) {
    result.error = CsvError{1, 1, QCoreApplication::translate("Gtfs", "4 GiB を超えるファイルは読めません")};
    return result;
  }
  const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (!QByteArrayView(bytes).sliced(start).isValidUtf8()) {
    result.error = firstBadField(bytes, start);
    return result;
  }
  table.m_bytes = bytes;
  CsvReader reader{bytes.constData(), bytes.size()};
  reader.i = start;
  CsvError error;
  CsvReader::Record rec;
  std::vector<CsvTable::Span> headerSpans;
  while (reader.i < reader.n && table.header.isEmpty()) {
    headerSpans.clear();
    if (!reader.record(rec, &headerSpans, std::numeric_limits<size_t>::max(), error)) {
      result.error = error;
      return result;
    }
    if (rec.empty()) continue;
    for (const CsvTable::Span& span : headerSpans)
      table.header << QString::fromUtf8(reader.bytesOf(span)).trimmed();
  }

  // Two numbers a row; their room is taken once rather than grown.
  const qsizetype lineEnds = bytes.count('\n') + 1;
  table.m_rowStart.reserve(size_t(options.maxRows > 0 ? std::min(lineEnds, options.maxRows) : lineEnds));
  table.m_rowLine.reserve(table.m_rowStart.capacity());
  while (reader.i < reader.n) {
    const qsizetype at = reader.i;
    const int line = reader.line;
    if (!reader.record(rec, nullptr, 0, error)) {
      result.error = error;
      return result;
    }
    if (rec.empty()) continue;
    if (options.maxRows > 0 && qsizetype(table.m_rowStart.size()) >= options.maxRows) {
      result.error =
          CsvError{line, 1,
                   QCoreApplication::translate("Gtfs", "行が多すぎます (上限 %1 行)").arg(options.maxRows)};
      return result;
    }
    if ((table.m_rowStart.size() & 0xFFFF) == 0 && options.cancel && options.cancel->load()) {
      result.error = CsvError{line, 1, QCoreApplication::translate("Gtfs", "中止しました")};
      return result;
    }
    table.m_rowStart.push_back(quint32(at));
    table.m_rowLine.push_back(line);
  }
  return result;
}

CsvStream::CsvStream(Source source, const CsvOptions& options)
    : m_source(std::move(source)), m_options(options) {}

CsvStream::~CsvStream() = default;

// More of the file after the unread bytes; false at its end or when it cannot be read.
bool CsvStream::fill() {
  if (m_atEnd) return false;
  constexpr qsizetype kPiece = qsizetype(1) << 20;
  if (m_at > 0) {  // the unread bytes to the front
    std::memmove(m_buffer.data(), m_buffer.constData() + m_at, size_t(m_end - m_at));
    m_end -= m_at;
    m_at = 0;
  }
  // A row longer than the room left makes more room.
  if (m_buffer.size() - m_end < kPiece / 2) m_buffer.resize(std::max(kPiece, m_buffer.size() * 2));
  if (m_buffer.size() > qsizetype(std::numeric_limits<quint32>::max())) {
    m_error = CsvError{m_nextLine, 1, QCoreApplication::translate("Gtfs", "4 GiB を超えるファイルは読めません")};
    return false;
  }
  QString why;
  const qint64 got = m_source(m_buffer.data() + m_end, m_buffer.size() - m_end, &why);
  if (got < 0) {
    m_sourceError = why;
    return false;
  }
  if (got == 0) m_atEnd = true;
  m_end += qsizetype(got);
  return true;
}

// One record into m_fields, more bytes read as it needs them; false at the end or on an error.
bool CsvStream::record(bool forHeader) {
  for (;;) {
    CsvReader reader{m_buffer.constData(), m_end};
    reader.i = m_at;
    reader.line = m_nextLine;
    reader.more = !m_atEnd;
    if (m_at >= m_end) {
      if (m_atEnd || !fill()) return false;
      continue;
    }
    // The byte-order mark, when the file starts with one.
    if (!m_started) {
      if (m_end - m_at < 3 && !m_atEnd) {
        if (!fill()) return false;
        continue;
      }
      m_started = true;
      if (QByteArrayView(m_buffer.constData() + m_at, m_end - m_at).startsWith("\xEF\xBB\xBF")) m_at += 3;
      continue;
    }
    if (!forHeader && plainLine()) return true;
    CsvReader::Record rec;
    CsvError error;
    m_fields.clear();
    const size_t keep = forHeader ? std::numeric_limits<size_t>::max() : size_t(std::max<qsizetype>(m_header.size(), 1));
    if (!reader.record(rec, &m_fields, keep, error, true)) {
      if (reader.incomplete) {
        if (!fill()) return false;
        continue;
      }
      m_error = error;
      return false;
    }
    const qsizetype from = m_at;
    m_at = reader.i;
    m_line = m_nextLine;
    m_nextLine = reader.line;
    if (rec.empty()) continue;
    // A record of whole characters, so it is checked by itself.
    if (!QByteArrayView(m_buffer.constData() + from, m_at - from).isValidUtf8()) {
      for (size_t f = 0; f < m_fields.size(); ++f)
        if (!QByteArrayView(m_buffer.constData() + m_fields[f].start, m_fields[f].size).isValidUtf8()) {
          m_error = CsvError{m_line, int(f) + 1, notUtf8()};
          return false;
        }
      // A field past the kept ones: found as readCsv finds it.
      CsvReader whole{m_buffer.constData(), m_at};
      whole.i = from;
      whole.line = m_line;
      std::vector<CsvTable::Span> spans;
      CsvReader::Record all;
      whole.record(all, &spans, std::numeric_limits<size_t>::max(), error, true);
      for (size_t f = 0; f < spans.size(); ++f)
        if (!QByteArrayView(m_buffer.constData() + spans[f].start, spans[f].size).isValidUtf8()) {
          m_error = CsvError{m_line, int(f) + 1, notUtf8()};
          return false;
        }
      m_error = CsvError{m_line, 1, notUtf8()};
      return false;
    }
    return true;
  }
}

// Most rows are a line of no quote and no lone CR: cut at its commas, found by memchr. False,
// having read nothing, for any other row, which the reader then takes.
bool CsvStream::plainLine() {
  const char* bytes = m_buffer.constData();
  const char* start = bytes + m_at;
  const char* eol = static_cast<const char*>(std::memchr(start, '\n', size_t(m_end - m_at)));
  if (!eol) return false;
  const char* end = eol > start && eol[-1] == '\r' ? eol - 1 : eol;
  const size_t size = size_t(end - start);
  if (size == 0 || std::memchr(start, '"', size) || std::memchr(start, '\r', size)) return false;
  if (!QByteArrayView(start, qsizetype(size)).isValidUtf8()) return false;  // the reader says where
  m_fields.clear();
  const size_t keep = size_t(std::max<qsizetype>(m_header.size(), 1));
  for (const char* field = start;;) {
    const char* comma = static_cast<const char*>(std::memchr(field, ',', size_t(end - field)));
    const char* fieldEnd = comma ? comma : end;
    m_fields.push_back(CsvTable::Span{quint32(field - bytes), quint32(fieldEnd - field), false});
    if (!comma || m_fields.size() >= keep) break;
    field = comma + 1;
  }
  m_at = eol + 1 - bytes;
  m_line = m_nextLine++;
  return true;
}

bool CsvStream::start() {
  m_header.clear();
  if (!record(true)) return false;
  CsvReader reader{m_buffer.constData(), m_end};
  for (const CsvTable::Span& span : m_fields) m_header << QString::fromUtf8(reader.bytesOf(span)).trimmed();
  return true;
}

bool CsvStream::next() {
  if (!record(false)) return false;
  if (m_options.maxRows > 0 && m_rows >= m_options.maxRows) {
    m_error = CsvError{m_line, 1,
                       QCoreApplication::translate("Gtfs", "行が多すぎます (上限 %1 行)").arg(m_options.maxRows)};
    return false;
  }
  if ((m_rows & 0xFFFF) == 0 && m_options.cancel && m_options.cancel->load()) {
    m_error = CsvError{m_line, 1, QCoreApplication::translate("Gtfs", "中止しました")};
    return false;
  }
  ++m_rows;
  return true;
}

QByteArrayView CsvStream::bytes(int column, QByteArray& scratch) const {
  if (column < 0 || size_t(column) >= m_fields.size()) return {};
  const CsvTable::Span& span = m_fields[size_t(column)];
  if (!span.doubledQuotes) return QByteArrayView(m_buffer.constData() + span.start, span.size);
  scratch = CsvReader{m_buffer.constData(), m_end}.bytesOf(span);
  return scratch;
}

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
    return text;
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace Gtfs
