// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QtEndian>

#include "formats/Hy3Fixture.h"
#include "support/VbError.h"

using namespace DataIo;

namespace {
// Gives the low byte first whatever the byte order of the machine: 210 becomes D2 00 and -1
// becomes FF FF.
QByteArray le16(int v) {
  char b[2];
  qToLittleEndian<qint16>(qint16(v), b);
  return QByteArray(b, 2);
}
// Builds one record: the length of the name, the name, the ticket number and the data columns. The
// length counts bytes, not characters, so the two-character name below has length 4. A two-byte
// name makes 2 + 2 + 2 + 300 = 306 bytes.
QByteArray record(const QByteArray& name, int ticket, int first) {
  QByteArray r = le16(int(name.size())) + name + le16(ticket);
  for (int k = 0; k < kDataColumns; ++k) r += le16(k == 0 ? first : 0);
  return r;
}
}  // namespace

TEST(Hy3, HandMadeBytesDecodeFieldByField) {
  // Two records: an empty name, then a two-byte Shift_JIS name; trailing bytes are ignored.
  QByteArray bytes = le16(2) + record("", 7, -1) + record("\x89\x77\x91\x4f", -3, 210) + "junk";
  Hy3File file = parseHy3(bytes);
  ASSERT_FALSE(file.error);
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].Chimei, QString());
  EXPECT_EQ(file.records[0].SeiriNum, 7);
  // data() counts its columns from 1, so data(1) is the value that record() puts at k == 0.
  EXPECT_EQ(file.records[0].data(1), -1);
  EXPECT_EQ(file.records[1].Chimei, QStringLiteral("駅前"));
  EXPECT_EQ(file.records[1].SeiriNum, -3);
  EXPECT_EQ(file.records[1].data(1), 210);
  EXPECT_EQ(file.records[1].data(150), 0);
}

TEST(Hy3, CountEdgeCases) {
  struct Case {
    QByteArray bytes;
    // The count is given back as it stands in the file, even when it is negative or too large.
    // Bytes too short to hold a count give 0 without an error.
    int count;
    bool error;
    // An error leaves no records at all: with a count of 3 and two whole records, those two are
    // dropped as well.
    size_t records;
  } cases[] = {
      {QByteArray(), 0, false, 0},
      {QByteArray("\x01"), 0, false, 0},
      {le16(0), 0, false, 0},
      {le16(-5), -5, false, 0},
      {le16(302) + record("", 0, 0), 302, true, 0},
      {le16(3) + record("a", 1, 1) + record("b", 2, 2), 3, true, 0},  // ends before record 3
      {le16(1) + record("abc", 1, 1).chopped(1), 1, true, 0},
  };
  for (const Case& c : cases) {
    Hy3File file = parseHy3(c.bytes);
    EXPECT_EQ(file.count, c.count) << c.bytes.toHex().toStdString();
    EXPECT_EQ(bool(file.error), c.error) << c.bytes.toHex().toStdString();
    EXPECT_EQ(file.records.size(), c.records);
  }
}

TEST(Hy3, TruncationReportsRecordAndOffset) {
  // The second record announces a name of 4 bytes but only 2 follow. It starts at 2 + 306 = 308,
  // and the file ends at 308 + 2 + 2 = 312.
  Hy3File file = parseHy3(le16(2) + record("ab", 1, 1) + le16(4) + "xy");
  ASSERT_TRUE(file.error);
  EXPECT_EQ(file.error->kind, Hy3Error::Truncated);
  EXPECT_EQ(file.error->record, 2);
  EXPECT_EQ(file.error->offset, 2 + 306);
  // The record's start and the file's end, which lies further on.
  EXPECT_EQ(
      file.error->reason,
      QStringLiteral(
          "2 件目の停留所 (308 バイト目から) の途中でファイルが終わっています (ファイルは 312 バイト)。"));
}

TEST(Hy3, WriteThenParseGivesTheSameTable301) {
  // The largest value made here is 100 * 301 + 150 = 30250, which still fits the 16 bits of a data
  // column.
  auto records = makeRoute(kMaxStops);
  QByteArray bytes = writeHy3(records);
  Hy3File file = parseHy3(bytes);
  ASSERT_FALSE(file.error);
  EXPECT_EQ(file.records, records);
  EXPECT_EQ(writeHy3(file.records), bytes);
  QString error;
  // One stop too many makes the writer give no bytes and set the error text, so a caller can tell
  // a refusal by the empty result.
  EXPECT_TRUE(writeHy3(makeRoute(302), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(FareTable, SetFareDataColumnsAndErrors) {
  RouteState state;
  // Column 1 is the name, column 2 the ticket number, and columns 3 to 152 are data(1) to
  // data(150), so a data column is the column number less 2.
  SetFareData(state, 1, 3, 120);
  SetFareData(state, 1, 152, -1);
  SetFareData(state, 301, 1, QStringLiteral("終点"));
  SetFareData(state, 2, 2, QStringLiteral(" 42 "));
  SetFareData(state, 2, 4, 2.5);  // rounds half to even
  EXPECT_EQ(state.g_FareTable(1).data(1), 120);
  EXPECT_EQ(state.g_FareTable(1).data(150), -1);
  EXPECT_EQ(state.g_FareTable(301).Chimei, QStringLiteral("終点"));
  EXPECT_EQ(state.g_FareTable(2).SeiriNum, 42);
  EXPECT_EQ(state.g_FareTable(2).data(2), 2);

  // Returns the number of the error thrown, or 0 when the value was taken, so a missing error
  // fails the comparison.
  auto errorOf = [&](int stop, int column, const QVariant& v) {
    try {
      SetFareData(state, stop, column, v);
    } catch (const VbError::Error& e) {
      return e.number();
    }
    return 0;
  };
  // Stops run from 1 to 301 and columns from 1 to 152; these four are each one step outside.
  EXPECT_EQ(errorOf(0, 1, 1), VbError::SubscriptOutOfRange);
  EXPECT_EQ(errorOf(302, 3, 1), VbError::SubscriptOutOfRange);
  EXPECT_EQ(errorOf(1, 153, 1), VbError::SubscriptOutOfRange);
  EXPECT_EQ(errorOf(1, 0, 1), VbError::SubscriptOutOfRange);
  EXPECT_EQ(errorOf(1, 3, QStringLiteral("abc")), VbError::TypeMismatch);
  // One past either end of a 16-bit integer overflows; the value is not wrapped round.
  EXPECT_EQ(errorOf(1, 3, 32768), VbError::Overflow);
  EXPECT_EQ(errorOf(1, 2, -32769), VbError::Overflow);

  ClearFareData(state);
  EXPECT_EQ(state.g_FareTable, FareTable{});
}
