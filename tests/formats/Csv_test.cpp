// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Csv.h"

#include <gtest/gtest.h>

using Gtfs::readCsv;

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
    EXPECT_EQ(r.table.rows, c.rows) << c.name;
  }
}

TEST(Csv, HeaderNamesAreTrimmedAndRowLinesCountQuotedLineEnds) {
  const Gtfs::CsvResult r = readCsv(" stop_name , stop_id\n\"二\n行\",S1\nx,S2\n");
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.table.column("stop_id"), 1);
  EXPECT_EQ(r.table.column("stop_name"), 0);
  EXPECT_EQ(r.table.rowLines, (std::vector<int>{2, 4}));
}

TEST(Csv, ErrorsNameLineAndColumn) {
  struct Case {
    QByteArray bytes;
    int line, column;
  } cases[] = {
      {"a,b\n1,\"open\n2,3\n", 2, 2},    // a quote never closed: where it opened
      {"a,b\n1,2\n3,\"x\"y\n", 3, 2},    // text after a closing quote
      {"a,b\n1,2\n\xFF\xFE,3\n", 3, 1},  // not UTF-8 (a Shift_JIS or UTF-16 file)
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
  EXPECT_EQ(r.table.rows.at(0), fields);
}
