// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Csv.h"

#include <gtest/gtest.h>

#include <cstring>

using Gtfs::readCsv;

namespace {
// Copies the rows out so that a whole table can be compared in one EXPECT_EQ. The header is not
// among them, so a table of nothing but a header gives an empty vector.
std::vector<QStringList> rowsOf(const Gtfs::CsvTable& t) {
  std::vector<QStringList> rows;
  for (int r = 0; r < t.rowCount(); ++r) rows.push_back(t.row(r));
  return rows;
}
std::vector<int> linesOf(const Gtfs::CsvTable& t) {
  std::vector<int> lines;
  for (int r = 0; r < t.rowCount(); ++r) lines.push_back(t.line(r));
  return lines;
}
}  // namespace

TEST(Csv, ReadsTheRfc4180FormsFeedsUse) {
  struct Case {
    const char* name;
    QByteArray bytes;
    // The rows expected under the header. A row takes the header's width: 1 under a,b,c becomes
    // three fields, and 1,2 under a single column keeps only the 1.
    std::vector<QStringList> rows;
  } cases[] = {
      {"LF", "a,b\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}},
      {"CRLF and a BOM",
       "\xEF\xBB\xBF"
       "a,b\r\n1,2\r\n",
       {{"1", "2"}}},
      {"CR alone, no last line end", "a,b\r1,2\r3,4", {{"1", "2"}, {"3", "4"}}},
      {"quotes with comma, quote and line end",
       "a,b\n\"x,y\",\"say \"\"hi\"\"\r\nnow\"\n",
       {{"x,y", "say \"hi\"\r\nnow"}}},
      {"empty lines and short rows", "a,b,c\n\n1\n\n", {{"1", "", ""}}},
      {"extra fields dropped, empty quoted field", "a\n1,2\n\"\"\n", {{"1"}, {""}}},
  };
  for (const Case& c : cases) {
    const Gtfs::CsvResult r = readCsv(c.bytes);
    // The message may dereference r.error because gtest evaluates what is streamed only when the
    // assertion fails, and here that means the error is set.
    ASSERT_FALSE(r.error) << c.name << ": " << r.error->reason.toStdString();
    EXPECT_EQ(rowsOf(r.table), c.rows) << c.name;
  }
}

TEST(Csv, HeaderNamesAreTrimmedAndRowLinesCountQuotedLineEnds) {
  const Gtfs::CsvResult r = readCsv(" stop_name , stop_id\n\"二\n行\",S1\nx,S2\n");
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.table.column("stop_id"), 1);
  EXPECT_EQ(r.table.column("stop_name"), 0);
  EXPECT_EQ(linesOf(r.table), (std::vector<int>{2, 4}));
}

TEST(Csv, ErrorsNameLineAndColumn) {
  struct Case {
    QByteArray bytes;
    // Both count from 1, and column is the number of the field, not of a character: in 3,"x"y the
    // fault is in field 2.
    int line, column;
  } cases[] = {
      {"a,b\n1,\"open\n2,3\n", 2, 2},    // a quote never closed: where it opened
      {"a,b\n1,2\n3,\"x\"y\n", 3, 2},    // text after a closing quote
      {"a,b\n1,2\n\xFF\xFE,3\n", 3, 1},  // not UTF-8 (a Shift_JIS or UTF-16 file)
      {"a,b\n1,2\n3,4\n5,6\n7,\x82\xA0\n", 5, 2},   // the field that holds the bad bytes
      {"a,b\n\"x\ny\",1\n2,\"\xFF\"\n", 4, 2},  // after a quoted line end
  };
  for (const Case& c : cases) {
    const Gtfs::CsvResult r = readCsv(c.bytes);
    // Has to stop the test on failure, since the lines below dereference the error.
    ASSERT_TRUE(r.error) << c.bytes.toStdString();
    EXPECT_EQ(r.error->line, c.line) << c.bytes.toStdString();
    EXPECT_EQ(r.error->column, c.column) << c.bytes.toStdString();
  }
}

TEST(Csv, WrittenFieldsReadBack) {
  const QStringList fields{"plain", "a,b", "say \"x\"", "two\nlines", ""};
  QString line;
  // The comma is left out only while the line is still empty, which works because the first field
  // is not empty. The empty last field still gets its comma and so remains a field of its own.
  for (const QString& f : fields) line += (line.isEmpty() ? "" : ",") + Gtfs::csvField(f);
  // The header needs five names for the five fields, because fields beyond the header's width are
  // dropped on reading.
  const Gtfs::CsvResult r = readCsv(("h1,h2,h3,h4,h5\n" + line + "\n").toUtf8());
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.table.row(0), fields);
}

TEST(Csv, ARowCapNamesItsLimitAndACancelStopsTheRead) {
  Gtfs::CsvOptions options;
  options.maxRows = 2;
  Gtfs::CsvResult r = readCsv("a\n1\n2\n\n3\n", options);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->line, 5);
  EXPECT_EQ(r.error->reason, QStringLiteral("行が多すぎます (上限 2 行)"));
  // Exactly as many rows as the cap allows is no error; only a further row is.
  EXPECT_FALSE(readCsv("a\n1\n2\n", options).error);

  std::atomic<bool> cancel{true};
  // Drops the row cap, so that the error expected below can come only from the cancel flag.
  options = {};
  // The options hold a pointer to the flag, so the flag has to live until the read is over. It is
  // already true here, before the first row.
  options.cancel = &cancel;
  EXPECT_TRUE(readCsv("a\n1\n", options).error);
}

// A header far wider than its rows: fields that are not there are not made up.
TEST(Csv, ShortRowsUnderAWideHeaderCostNothingExtra) {
  QByteArray bytes = "stop_id,stop_name";
  // Makes 100,002 columns with the two named ones, so the last index is 100,001. Filling up 20,000
  // rows to that width would mean about two billion fields.
  for (int c = 0; c < 100'000; ++c) bytes += ",c" + QByteArray::number(c);
  bytes += '\n';
  for (int r = 0; r < 20'000; ++r) bytes += "S" + QByteArray::number(r) + ",名\n";
  const Gtfs::CsvResult r = readCsv(bytes);
  ASSERT_FALSE(r.error);
  ASSERT_EQ(r.table.rowCount(), 20'000);
  EXPECT_EQ(r.table.field(19'999, 0), "S19999");
  EXPECT_EQ(r.table.field(19'999, 1), QStringLiteral("名"));
  // The column is in the header but the row ends after two fields, so the answer is an empty field
  // and not a failure.
  EXPECT_EQ(r.table.field(19'999, 100'001), "");
}

namespace {
// What one pass over a stream gave, in the same shapes as a CsvResult is compared in. Header, rows
// and lines stay empty when the stream does not start.
struct StreamRead {
  QStringList header;
  std::vector<QStringList> rows;
  std::vector<int> lines;
  std::optional<Gtfs::CsvError> error;
};
// The bytes given to a stream piece by piece, a piece never longer than size.
StreamRead readInPieces(const QByteArray& bytes, qint64 size, const Gtfs::CsvOptions& options = {}) {
  qsizetype at = 0;
  Gtfs::CsvStream stream(
      [&](char* buffer, qint64 room, QString*) -> qint64 {
        // The smallest of the buffer's room, the piece size and what is left. Ten bytes in pieces
        // of 3 go out as 3, 3, 3 and 1, and then 0 tells the stream that the source has ended.
        const qsizetype n = qsizetype(std::min({room, size, qint64(bytes.size() - at)}));
        std::memcpy(buffer, bytes.constData() + at, size_t(n));
        at += n;
        return n;
      },
      options);
  StreamRead out;
  if (stream.start()) {
    out.header = stream.header();
    QByteArray scratch;
    while (stream.next()) {
      QStringList row;
      // Asks for each column of the header, not for the fields the row has, so short and overlong
      // rows get the shape that CsvTable::row gives them. fromUtf8 copies the bytes, so the
      // scratch buffer can be used again for the next field.
      for (int c = 0; c < out.header.size(); ++c) row << QString::fromUtf8(stream.bytes(c, scratch));
      out.rows.push_back(row);
      out.lines.push_back(stream.line());
    }
  }
  // next() returns false at the end of the data and on a fault alike, so only the error taken here
  // tells the two apart.
  out.error = stream.error();
  return out;
}
}  // namespace

// Wherever the pieces are cut (inside a quote, between CR and LF, inside a character), the
// stream gives what the whole file gives.
TEST(Csv, AStreamReadsAsTheWholeFileInPiecesOfAnySize) {
  const QByteArray files[] = {
      "a,b\n1,2\n3,4\n",
      "\xEF\xBB\xBF"
      "a,b\r\n1,2\r\n",
      "a,b\r1,2\r3,4",
      "a,b\n\"x,y\",\"say \"\"hi\"\"\r\nnow\"\n\n\"\",\"\"\"\"\r\n",
      "a,b,c\n\n1\n\n\"z\",2,3,4,5\n",
      " stop_name , stop_id\n\"二\n行\",S1\n甲乙,S2\r\n",
      "a,b\n1,\"open\n2,3\n",
      "a,b\n1,2\n3,\"x\"y\n",
      "a,b\n1,2\n\xFF\xFE,3\n",
      "a,b\n1,2\n3,4\n5,6\n7,\x82\xA0\n",
      "a,b\n\"x\ny\",1\n2,\"\xFF\"\n",
      "a\n1,\xFF\n",  // past the header's fields
      "\n\n",
      "",
  };
  for (const QByteArray& bytes : files) {
    const Gtfs::CsvResult whole = readCsv(bytes);
    // Pieces of one byte cut at every possible place, among them inside the three-byte BOM. The
    // last size is larger than each of the files, which then arrive in one piece.
    for (const qint64 size : {1, 2, 3, 5, 1 << 20}) {
      const StreamRead s = readInPieces(bytes, size);
      const std::string name = bytes.toStdString() + " in pieces of " + std::to_string(size);
      ASSERT_EQ(bool(s.error), bool(whole.error)) << name;
      if (whole.error) {
        EXPECT_EQ(s.error->line, whole.error->line) << name;
        EXPECT_EQ(s.error->column, whole.error->column) << name;
        EXPECT_EQ(s.error->reason, whole.error->reason) << name;
        // Rows are not compared after an error, because the stream can already have handed out the
        // rows before the fault.
        continue;
      }
      EXPECT_EQ(s.header, whole.table.header) << name;
      EXPECT_EQ(s.rows, rowsOf(whole.table)) << name;
      EXPECT_EQ(s.lines, linesOf(whole.table)) << name;
    }
  }
}

TEST(Csv, AStreamKeepsTheRowCapAndSaysWhenItsSourceFails) {
  Gtfs::CsvOptions options;
  options.maxRows = 2;
  const StreamRead capped = readInPieces("a\n1\n2\n\n3\n", 2, options);
  ASSERT_TRUE(capped.error);
  EXPECT_EQ(capped.error->line, 5);
  EXPECT_EQ(capped.error->reason, QStringLiteral("行が多すぎます (上限 2 行)"));
  // The rows within the cap were handed out before the error came up, so a caller of the stream
  // has to expect good rows followed by a failure.
  EXPECT_EQ(capped.rows.size(), 2u);

  int calls = 0;
  Gtfs::CsvStream failing(
      [&](char* buffer, qint64, QString* error) -> qint64 {
        // The first call ends in the middle of the row 2, which has no line end yet, and the
        // second call fails. The stream cannot know whether that row is whole, so only the row 1
        // is given.
        if (calls++ == 0) {
          std::memcpy(buffer, "a\n1\n2", 5);
          return 5;
        }
        *error = QStringLiteral("broken");
        return -1;
      },
      {});
  ASSERT_TRUE(failing.start());
  EXPECT_TRUE(failing.next());  // the row that is whole
  EXPECT_FALSE(failing.next());
  EXPECT_EQ(failing.sourceError(), QStringLiteral("broken"));
  // A failing source is reported by sourceError() alone; error() is for faults in the CSV text.
  EXPECT_FALSE(failing.error());
}
