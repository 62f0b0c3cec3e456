// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>

#include "ToolRun.h"
#include "formats/Timetable.h"
#include "kana/KanaReading.h"

namespace {
// Runs zir4tool's gtfs commands on the bundled feed and compares what they print and write.
// Imports go into temporary folders, and what is already in a folder affects the number the next
// route gets, so the order of calls within a test matters. The written timetables are read back
// with the program's own parser, and the files of the sample pack serve as the expected result.
const QString kSampleFeed = QStringLiteral(ZIR4_DATA_DIR "/samples/gtfs/rinko-sample");
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples");
// Every timetable the tool wrote is one the program reads.
void expectTimetablesRead(const QString& folder) {
  for (const QString& name : QDir(folder).entryList({"*tt.csv"}, QDir::Files)) {
    const Timetable::Parsed parsed = Timetable::load(QDir(folder).filePath(name));
    // The error's text is asked for only when the expectation fails, as GoogleTest skips the
    // streamed part otherwise. On success there is no error to take a text from.
    EXPECT_FALSE(parsed.error) << name.toStdString() << ": " << parsed.error->text().toStdString();
  }
}
}  // namespace

TEST(GtfsTool, ListsOnePatternALine) {
  const ToolRun r = tool({"gtfs", "list", kSampleFeed});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  // The columns are separated by tabs. For 21000-0 the 1 is the pattern, 21 its stops and 3 its
  // trips, which agrees with the timetable read from 57tt.csv in the next test.
  EXPECT_EQ(QString::fromUtf8(r.out),
            QStringLiteral("25000-1\t1\t22\t3\t川崎駅西口\t川崎駅西口\t矢向末吉橋循環\n"
                           "21000-0\t1\t21\t3\t川崎駅西口\t川崎駅西口\t末吉橋矢向循環\n"));
}

// The sample pack's two GTFS routes are what the tool makes of the bundled feed.
TEST(GtfsTool, ImportWritesTheRouteAndPrintsItsNumberLast) {
  for (const auto& [route, number] : {std::pair{"25000-1", "56"}, std::pair{"21000-0", "57"}}) {
    // A fresh folder for each route keeps its number free; in a folder that already has 57, the
    // route would get another.
    QTemporaryDir out;
    const ToolRun r = tool({"gtfs", "import", kSampleFeed, out.path(), "--route", route});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QByteArray(number) + "\n"));
    for (const QString& suffix : {".hy3", "tt.csv", "tp.csv"}) {
      if (suffix == "tp.csv" && !KanaReading::dictionaryFound()) continue;  // readings need MeCab
      // The files are compared byte for byte, so a change in the tool's output means that the
      // sample pack has to be written again.
      EXPECT_EQ(readFile(out.filePath(number + suffix)), readFile(kSamples + "/" + number + suffix))
          << number << suffix.toStdString() << ": run tools/zir4tool gtfs import again for data/samples";
    }
    expectTimetablesRead(out.path());
  }
  // The timetable is the one the trip runner reads.
  const Timetable::Parsed timetable = Timetable::parse(readFile(kSamples + "/57tt.csv"));
  ASSERT_FALSE(timetable.error) << timetable.error->text().toStdString();
  ASSERT_EQ(timetable.trips.size(), 3u);
  EXPECT_EQ(timetable.trips[0].stops.size(), 21u);
  // The stop index counts from 1, so the last of 21 stops is 21, while the feed's own sequence,
  // checked below, starts at 0.
  EXPECT_EQ(timetable.trips[0].stops.back().stopIndex, 21);
  // The feed's ids, so a live vehicle's trip and stop find their record.
  EXPECT_EQ(timetable.trips[0].routeId, "21000-0");
  EXPECT_EQ(timetable.trips[0].stops[0].stopId, "1510-59");
  EXPECT_EQ(timetable.trips[0].stops[0].stopSequence, 0);
  EXPECT_EQ(timetable.trips[0].stops[1].stopSequence, 1);

  QTemporaryDir out;
  const ToolRun flat = tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "25000-1"});
  // The note on the flat fare goes to the error output even though the import succeeds, which
  // keeps the number as the last line of the normal output.
  EXPECT_NE(flat.err.indexOf("均一運賃"), -1);
}

TEST(GtfsTool, NumberAndPatternOptions) {
  QTemporaryDir out;
  // The three imports share one folder, and each result depends on those before it. A number given
  // by option is used as it is.
  EXPECT_EQ(tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--number", "900"}).out,
            "900\n");
  EXPECT_TRUE(QFile::exists(out.filePath("900.hy3")));
  // 57 is free, then taken: the next import of the route gets the lowest free number.
  EXPECT_EQ(tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0"}).out, "57\n");
  // 57 was taken by the import just above, so the search starts from the bottom and finds 1.
  EXPECT_EQ(tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--pattern", "1"}).out,
            "1\n");

  const ToolRun missing =
      tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--pattern", "2"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.indexOf("パターン 2 はありません"), -1);
  const ToolRun unknown = tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "99"});
  EXPECT_EQ(unknown.code, 1);
  // Counting the files also shows that the two refused imports left nothing behind.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 9);  // 900, 57, 1: three files each
}

TEST(GtfsTool, ImportAllWritesEveryPatternAndAnIndex) {
  QTemporaryDir out;
  const ToolRun r = tool({"gtfs", "import", kSampleFeed, out.path(), "--all"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  // The index gives the number each pattern received, beside the feed's route id that it came
  // from.
  EXPECT_EQ(QString::fromUtf8(readFile(out.filePath("gtfs-index.csv"))),
            QStringLiteral("系統,route_id,pattern,stops,first,last,route_name\n"
                           "56,25000-1,1,22,川崎駅西口,川崎駅西口,矢向末吉橋循環\n"
                           "57,21000-0,1,21,川崎駅西口,川崎駅西口,末吉橋矢向循環\n"));
  for (const char* f : {"56.hy3", "56tp.csv", "56tt.csv", "57.hy3", "57tp.csv", "57tt.csv"})
    EXPECT_TRUE(QFile::exists(out.filePath(f))) << f;
  expectTimetablesRead(out.path());
}

TEST(GtfsTool, RefusalsWriteNothing) {
  QTemporaryDir out;
  QTemporaryDir feed;
  // The feed has a stops file and nothing else, so the missing routes file is what the refusal
  // must name.
  writeFile(feed.filePath("stops.txt"), "stop_id,stop_name\nA,甲\n");
  const ToolRun broken = tool({"gtfs", "import", feed.path(), out.path(), "--all"});
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.indexOf("routes.txt: ファイルがありません"), -1);
  EXPECT_EQ(tool({"gtfs", "list", feed.path()}).code, 1);
  EXPECT_TRUE(QDir(out.path()).isEmpty());

  // Wrong calls give 2, unlike the 1 of a refused feed: neither --all nor --route, both together,
  // the number 0, and a list without a feed.
  for (const QStringList& wrong :
       {QStringList{"gtfs", "import", kSampleFeed, out.path()},
        QStringList{"gtfs", "import", kSampleFeed, out.path(), "--all", "--route", "x"},
        QStringList{"gtfs", "import", kSampleFeed, out.path(), "--route", "x", "--number", "0"},
        QStringList{"gtfs", "list"}})
    EXPECT_EQ(tool(wrong).code, 2) << wrong.join(' ').toStdString();
}
