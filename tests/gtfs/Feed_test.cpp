// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Feed.h"

#include <gtest/gtest.h>

#include "FeedFixture.h"

TEST(Feed, ReadsAFolderAZipAndAZipWithAFolderInside) {
  FeedFixture fx;
  fx.files["stops.txt"] =
      "\xEF\xBB\xBFzone_id,stop_name,stop_id\r\nZA,\"甲駅, "
      "北口\",A\r\nZB,乙町,B\r\nZC,丙橋,C\r\nZD,丁台,D\r\n";
  for (const QString& path :
       {fx.write(), fx.writeZip(), fx.writeZip("inner"), fx.write("outer/inner").section('/', 0, -2)}) {
    const Gtfs::FeedResult r = Gtfs::readFeed(path);
    ASSERT_FALSE(r.error) << path.toStdString() << ": " << r.error->text().toStdString();
    ASSERT_EQ(r.feed->stops.size(), 4u);
    EXPECT_EQ(r.feed->stops[0].name, QStringLiteral("甲駅, 北口"));
    EXPECT_EQ(r.feed->stops[0].zone, "ZA");
    ASSERT_EQ(r.feed->tripStops.at(0).size(), 4u);
  }
}

TEST(Feed, StopTimesGoByStopSequenceNotByLine) {
  FeedFixture fx;
  fx.files["stop_times.txt"] = "trip_id,stop_id,stop_sequence\nT1,C,30\nT1,A,5\nT1,D,100\nT1,B,20\n";
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  std::vector<int> order;
  for (const Gtfs::StopTime& st : loaded->feed->tripStops[0]) order.push_back(st.stop);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Feed, BadFeedsAreRefusedNamingFileLineAndColumn) {
  struct Case {
    const char* file;
    QByteArray bytes;  // empty: the file is left out
    const char* expected;
  } cases[] = {
      {"stop_times.txt", "", "stop_times.txt: ファイルがありません"},
      {"stops.txt", "stop_id,zone_id\nA,ZA\n", "stops.txt 1 行目: 列 stop_name がありません"},
      {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,X,2\n",
       "stop_times.txt 3 行目 2 列目: stop_id X が stops.txt にありません"},
      {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,A,one\n",
       "stop_times.txt 2 行目 3 列目: stop_sequence が 0 以上の整数ではありません"},
      {"trips.txt", "trip_id,route_id\nT1,R9\n",
       "trips.txt 2 行目 2 列目: route_id R9 が routes.txt にありません"},
      {"stops.txt", "stop_id,stop_name,parent_station\nA,甲,P\nB,乙,\nC,丙,\nD,丁,\n",
       "stops.txt 2 行目 3 列目: 親の停留所 P が stops.txt にありません"},
      {"fare_rules.txt", "fare_id,route_id\nF9,R1\n",
       "fare_rules.txt 2 行目 1 列目: fare_id F9 が fare_attributes.txt にありません"},
      {"routes.txt", "route_id\n\"R1\n", "routes.txt 2 行目 1 列目: 引用符が閉じていません"},
  };
  for (const Case& c : cases) {
    FeedFixture fx;
    if (c.bytes.isEmpty())
      fx.files.remove(c.file);
    else
      fx.files[c.file] = c.bytes;
    QString error;
    EXPECT_FALSE(fx.load(&error)) << c.expected;
    EXPECT_EQ(error, QString::fromUtf8(c.expected));
  }
}

TEST(Feed, ReadsBothFormsOfTranslations) {
  FeedFixture fx;
  fx.files["translations.txt"] = "trans_id,lang,translation\n甲駅,ja-Hrkt,こうえき\n乙町,en,Otsu\n";
  auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->feed->textReadings.value("甲駅"), "こうえき");
  EXPECT_FALSE(loaded->feed->textReadings.contains("乙町"));

  fx.files["translations.txt"] =
      "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
      "stops,stop_name,ja-Hrkt,おつまち,B,,\n"
      "stops,stop_name,ja-Hrkt,へいばし,,,丙橋\n"
      "stops,stop_name,en,Hei Bridge,C,,\n"
      "routes,route_long_name,ja-Hrkt,こうていせん,R1,,\n";
  loaded = fx.load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->feed->stopReadings.value("B"), "おつまち");
  EXPECT_EQ(loaded->feed->textReadings.value("丙橋"), "へいばし");
  EXPECT_FALSE(loaded->feed->stopReadings.contains("C"));
  EXPECT_EQ(loaded->feed->textReadings.size() + loaded->feed->stopReadings.size(), 2);
}

TEST(Feed, ZipWithoutAFeedOrNotAZipIsAMessage) {
  FeedFixture fx;
  fx.files = {{"readme.txt", "x"}};
  EXPECT_NE(Gtfs::loadFeed(fx.writeZip()).error.indexOf("stops.txt がありません"), -1);
  QFile junk(fx.dir.filePath("junk.zip"));
  junk.open(QIODevice::WriteOnly);
  junk.write("PK\x03\x04 not really");
  junk.close();
  EXPECT_NE(Gtfs::loadFeed(junk.fileName()).error.indexOf("zip として開けません"), -1);
}
