// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Csv.h"

#include <gtest/gtest.h>

using Gtfs::readCsv;

namespace {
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
    ASSERT_TRUE(r.error) << c.bytes.toStdString();
    EXPECT_EQ(r.error->line, c.line) << c.bytes.toStdString();
    EXPECT_EQ(r.error->column, c.column) << c.bytes.toStdString();
  }
}

TEST(Csv, WrittenFieldsReadBack) {
  const QStringList fields{"plain", "a,b", "say \"x\"", "two\nlines", ""};
  QString line;
  for (const QString& f : fields) line += (line.isEmpty() ? "" : ",") + Gtfs::csvField(f);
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
  EXPECT_FALSE(readCsv("a\n1\n2\n", options).error);

  std::atomic<bool> cancel{true};
  options = {};
  options.cancel = &cancel;
  EXPECT_TRUE(readCsv("a\n1\n", options).error);
}

// A header far wider than its rows: fields that are not there are not made up.
TEST(Csv, ShortRowsUnderAWideHeaderCostNothingExtra) {
  QByteArray bytes = "stop_id,stop_name";
  for (int c = 0; c < 100'000; ++c) bytes += ",c" + QByteArray::number(c);
  bytes += '\n';
  for (int r = 0; r < 20'000; ++r) bytes += "S" + QByteArray::number(r) + ",名\n";
  const Gtfs::CsvResult r = readCsv(bytes);
  ASSERT_FALSE(r.error);
  ASSERT_EQ(r.table.rowCount(), 20'000);
  EXPECT_EQ(r.table.field(19'999, 0), "S19999");
  EXPECT_EQ(r.table.field(19'999, 1), QStringLiteral("名"));
  EXPECT_EQ(r.table.field(19'999, 100'001), "");
}
