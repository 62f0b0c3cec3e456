// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Feed.h"

#include <gtest/gtest.h>

#include "FeedFixture.h"

// Reads small feeds from disk and checks the parsed tables, the exact text of each refusal, and
// the warnings for flaws that can be read past. A test edits the fixture's file map first; load()
// then writes the map out and reads that folder, and files a test leaves alone still describe
// route R1 with stops A to D. Loading again in one test overwrites the same folder, so an edit
// must come before the load that should see it. Stops, trips and stop times are checked by index,
// which follows the order of rows in the feed.
TEST(Feed, ReadsAFolderAZipAndAZipWithAFolderInside) {
  FeedFixture fx;
  // A byte order mark, CRLF line ends, reordered columns and a quoted comma at once. zone_id comes
  // first, so a mark left on the header would hide that column and lose the zone checked below.
  fx.files["stops.txt"] =
      "\xEF\xBB\xBFzone_id,stop_name,stop_id\r\nZA,\"甲駅, "
      "北口\",A\r\nZB,乙町,B\r\nZC,丙橋,C\r\nZD,丁台,D\r\n";
  // The last entry writes the feed to outer/inner, then section() cuts the final path part, so the
  // reader is given outer and has to find the feed one folder down.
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
  // Lines come as C, A, D, B, and their numbers 30, 5, 100, 20 sort to A, B, C, D. The gaps are
  // allowed, and the order must be numeric: as text, 100 would come before 20.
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
      {"stop_times.txt", "trip_id,stop_id,stop_sequence,arrival_time\nT1,A,1,7:00:00\nT1,B,2,abc\n",
       "stop_times.txt 3 行目 4 列目: 時刻 abc は H:MM:SS ではありません"},
      {"stop_times.txt", "trip_id,stop_id,stop_sequence,departure_time\nT1,A,1,25:61:00\n",
       "stop_times.txt 2 行目 4 列目: 時刻 25:61:00 は H:MM:SS ではありません"},
      {"stop_times.txt", "trip_id,stop_id,arrival_time,stop_sequence\nT1,A,-1:00:00,1\n",
       "stop_times.txt 2 行目 3 列目: 時刻 -1:00:00 は H:MM:SS ではありません"},
      {"stop_times.txt", "trip_id,stop_id,stop_sequence,arrival_time\nT1,A,1,1000:00:00\n",
       "stop_times.txt 2 行目 4 列目: 時刻 1000:00:00 は H:MM:SS ではありません"},
      {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,2\n",
       "stop_times.txt 4 行目 3 列目: 便 T1 の stop_sequence 2 が 2 度あります"},
      {"routes.txt", "route_id,route_short_name,route_id\nR1,1,R2\n",
       "routes.txt 1 行目 3 列目: 列 route_id が 2 度あります"},
      {"stops.txt", "stop_id,stop_name,parent_station\nA,甲,B\nB,乙,C\nC,丙,A\nD,丁,\n",
       "stops.txt 2 行目 3 列目: parent_station が輪になっています: A → B → C → A"},
      {"stops.txt", "stop_id,stop_name,parent_station\nA,甲,\nB,,\nC,丙,\nD,丁,\n",
       "stops.txt 3 行目 2 列目: stop_name が空で、名前を借りる親の駅もありません"},
      {"fare_rules.txt", "fare_id,route_id\nF9,R1\n",
       "fare_rules.txt 2 行目 1 列目: fare_id F9 が fare_attributes.txt にありません"},
      {"routes.txt", "route_id\n\"R1\n", "routes.txt 2 行目 1 列目: 引用符が閉じていません"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, since an edited file would otherwise stay in the map and spoil
    // the next one.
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
  // The older form is keyed by the displayed text itself. The ja-Hrkt row becomes a reading, while
  // the English one is dropped.
  fx.files["translations.txt"] = "trans_id,lang,translation\n甲駅,ja-Hrkt,こうえき\n乙町,en,Otsu\n";
  auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->feed->textReadings.value("甲駅"), "こうえき");
  EXPECT_FALSE(loaded->feed->textReadings.contains("乙町"));

  // In the newer form a row with record_id is stored by stop id, and one with field_value by the
  // text it matches.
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
  // Two of the four rows are kept: the English row and the route name's row add nothing to either
  // map.
  EXPECT_EQ(loaded->feed->textReadings.size() + loaded->feed->stopReadings.size(), 2);
}

TEST(Feed, ZipWithoutAFeedOrNotAZipIsAMessage) {
  FeedFixture fx;
  fx.files = {{"readme.txt", "x"}};
  EXPECT_NE(Gtfs::loadFeed(fx.writeZip()).error.indexOf("stops.txt がありません"), -1);
  QFile junk(fx.dir.filePath("junk.zip"));
  junk.open(QIODevice::WriteOnly);
  // Starts with a zip entry's signature, so the first bytes alone are not enough to pass as a zip.
  junk.write("PK\x03\x04 not really");
  junk.close();
  EXPECT_NE(Gtfs::loadFeed(junk.fileName()).error.indexOf("zip として開けません"), -1);
}

// Flaws a feed can be read past: each is one warning, and the feed is read as the warning says.
TEST(Feed, FlawsInNamesParentsTimesAndPricesAreWarnings) {
  FeedFixture fx;
  // The space after the closing quote breaks the row. Only the agency name is lost, so agencyName
  // stays empty and the feed still loads.
  fx.files["agency.txt"] = "agency_id,agency_name\nA1,\"市営バス\" ,x\n";
  // A has no name but has parent P, so it borrows 甲駅. The tab in B and the escape character in C
  // share one warning, placed at the first of them with a count of 2. N, also nameless and without
  // a parent, has location_type 3 and draws no complaint.
  fx.files["stops.txt"] =
      "stop_id,stop_name,zone_id,parent_station,location_type\n"
      "P,甲駅,,,1\nA,,ZA,P,0\nB,乙\t町,ZB,NOSUCH,0\nC,丙\x1b橋,ZC,,0\nD,丁台,ZD,,0\nN,,,,3\n";
  fx.files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1系統,\"甲丁\r線\"\n";
  fx.files["stop_times.txt"] =
      "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
      "T1,7:00,7:00,A,1\nT1,7:05:00,7:06:00,B,2\nT1,7:10,7:10,C,3\nT1,7:20:00,7:20:00,D,4\n";
  // Halves round up: 10.50 becomes 11, and 2.25 becomes 2. USD and usd give a single currency
  // warning.
  fx.files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,10.50,USD\nF2,2.25,usd\nF3,200,JPY\n";
  QString error;
  const auto loaded = fx.load(&error);
  ASSERT_TRUE(loaded) << error.toStdString();
  const Gtfs::Feed& f = *loaded->feed;
  // The whole list is compared, so an extra, missing or reordered warning fails too.
  EXPECT_EQ(
      f.warnings,
      QStringList(
          {"agency.txt 2 行目 2 列目: 閉じた引用符の後に文字があります (agency.txt "
           "は会社名だけに使うので、会社名なしで続けます)",
           "stops.txt 4 行目 2 列目: 名前の中の制御文字 (タブ、改行など) を空白にしました "
           "(このファイルで 2 か所)",
           "stops.txt 4 行目 4 列目: 親の停留所 NOSUCH が stops.txt "
           "にないので、この停留所の名前のままにします",
           "routes.txt 2 行目 3 列目: 名前の中の制御文字 (タブ、改行など) を空白にしました "
           "(このファイルで 1 か所)",
           "stop_times.txt 2 行目 2 列目: 時刻 7:00 に秒がないので 7:00:00 と読みます "
           "(このファイルの秒のない時刻はみな同じです)",
           "fare_attributes.txt: 運賃の通貨が円 (JPY) ではなく USD です。金額の数をそのまま表示器に出します",
           "fare_attributes.txt 2 行目 2 列目: 運賃 10.50 は整数ではないので 11 にします (ほかに 1 "
           "件の運賃を同じく四捨五入します)"}));
  EXPECT_EQ(f.agencyName, "");
  EXPECT_EQ(f.stops[1].name, QStringLiteral("甲駅"));  // an empty name takes its station's
  EXPECT_EQ(f.stops[2].name, QStringLiteral("乙 町"));
  EXPECT_EQ(f.stops[2].parent, -1);
  EXPECT_EQ(f.stops[3].name, QStringLiteral("丙 橋"));
  EXPECT_EQ(f.routes[0].longName, QStringLiteral("甲丁 線"));
  const std::vector<Gtfs::StopTime>& times = f.tripStops[0];
  EXPECT_EQ(times[0].arrival, 7 * 3600);
  EXPECT_EQ(times[1].departure, 7 * 3600 + 6 * 60);
  EXPECT_EQ(times[2].arrival, 7 * 3600 + 10 * 60);
  EXPECT_EQ(f.fares[0].price, 11);
  EXPECT_EQ(f.fares[1].price, 2);
}

TEST(Feed, TripsRepeatedByFrequenciesBecomeOneTimedTripPerDeparture) {
  FeedFixture fx;
  fx.files["trips.txt"] = "route_id,service_id,trip_id\nR1,平日,T1\nR1,平日,T2\n";
  // T1 starts at 0:00:00, so its times read directly as offsets from each departure. T2 has no
  // frequency row and keeps its own times.
  fx.files["stop_times.txt"] =
      "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
      "T1,0:00:00,0:00:00,A,1\nT1,,,B,2\nT1,0:10:00,0:11:00,C,3\nT1,0:20:00,0:20:00,D,4\n"
      "T2,9:00:00,9:00:00,A,1\nT2,9:30:00,9:30:00,D,2\n";
  // Two windows; end_time itself is no departure.
  fx.files["frequencies.txt"] =
      "trip_id,start_time,end_time,headway_secs,exact_times\n"
      "T1,07:00:00,07:30:00,900,1\nT1,22:50:00,23:10:00,1200,0\n";
  QString error;
  const auto loaded = fx.load(&error);
  ASSERT_TRUE(loaded) << error.toStdString();
  const Gtfs::Feed& f = *loaded->feed;
  QStringList ids;
  for (const Gtfs::Trip& t : f.trips) ids << t.id;
  // 07:00 to 07:30 every 900 seconds gives 07:00 and 07:15; 22:50 to 23:10 every 1200 gives only
  // 22:50. The copies take T1's place, ahead of T2, and exact_times of 1 or 0 makes no difference.
  EXPECT_EQ(ids, QStringList({"T1@07:00:00", "T1@07:15:00", "T1@22:50:00", "T2"}));
  ASSERT_EQ(f.tripStops.size(), 4u);
  EXPECT_EQ(f.tripStops[1][0].arrival, 7 * 3600 + 15 * 60);
  EXPECT_EQ(f.tripStops[1][1].arrival, -1);  // still untimed, timed between its neighbours later
  // Departure 07:15 plus the 11 minutes at C gives 07:26.
  EXPECT_EQ(f.tripStops[1][2].departure, 7 * 3600 + 26 * 60);
  EXPECT_EQ(f.tripStops[2][3].arrival, 23 * 3600 + 10 * 60);
  EXPECT_EQ(f.tripStops[3][1].arrival, 9 * 3600 + 30 * 60);
  // The three copies of T1 share the stops A-B-C-D and so one pattern; T2 runs A-D and forms the
  // other.
  ASSERT_EQ(loaded->patterns.size(), 2u);
  EXPECT_EQ(loaded->patterns[0].trips.size(), 3u);

  // A headway of 0 would never advance from start_time to end_time, so the feed is refused.
  fx.files["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs\nT1,07:00:00,08:00:00,0\n";
  fx.load(&error);
  EXPECT_EQ(error,
            QStringLiteral("frequencies.txt 2 行目 4 列目: headway_secs が 1 以上の整数ではありません"));
}
