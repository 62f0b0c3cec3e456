// SPDX-License-Identifier: GPL-3.0-or-later
// What "zir4tool gtfs import" and "zir4tool import" leave behind when they refuse or fail.
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "ToolRun.h"
#include "support/SafeFile.h"

namespace {

// Runs the import commands through tool() on temporary folders, then compares the exit code,
// standard error and the files left on disk. Refusals and failed writes must exit with 1 and leave
// earlier files byte for byte as they were, while wrong option combinations exit with 2. The
// full-disk case sets a write error in SafeFile, which is shared by the whole process and so has
// to be cleared afterwards. Expected results come from the sample feed and the sample fare files,
// so a change to either can fail these tests.
const QString kSampleFeed = QStringLiteral(ZIR4_DATA_DIR "/samples/gtfs/rinko-sample");
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples");

// Clears the injected error in its destructor, so a test that returns early on a failed ASSERT
// cannot make the writes of later tests fail.
struct NoInjectedError {
  ~NoInjectedError() { SafeFile::injectWriteError(0); }
};

}  // namespace

TEST(GtfsToolWrite, AnExistingNumberIsReplacedOnlyWithForce) {
  QTemporaryDir out;
  writeFile(out.filePath("57.hy3"), "mine");
  const ToolRun refused = tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--number", "57"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err, QStringLiteral("系統 57 はもうあります (置き換えるには --force)\n"));
  // Comparing the whole folder listing shows that the refusal came before any companion file was
  // written, not just before the fare file.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"57.hy3"});
  EXPECT_EQ(readFile(out.filePath("57.hy3")), "mine");

  const ToolRun forced =
      tool({"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--number", "57", "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err.toStdString();
  // Pattern 21000-0 of the sample feed is the source of the committed 57.hy3, so a forced import
  // must reproduce that file exactly.
  EXPECT_EQ(readFile(out.filePath("57.hy3")), readFile(kSamples + "/57.hy3"));
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);  // no temporaries left

  // These are misuse, exit 2, and not refusals, exit 1: --number and --force do not go with --all,
  // and --force needs a --number beside --route.
  for (const QStringList& wrong :
       {QStringList{"gtfs", "import", kSampleFeed, out.path(), "--all", "--number", "5"},
        QStringList{"gtfs", "import", kSampleFeed, out.path(), "--all", "--force"},
        QStringList{"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--force"}})
    EXPECT_EQ(tool(wrong).code, 2) << wrong.join(' ').toStdString();
}

// Every refusal says what it is, on standard error, with exit 1.
TEST(GtfsToolWrite, RefusalsAreNamed) {
  // The feed is well formed but trips.txt and stop_times.txt hold only their headers, so it has a
  // route and a stop but no trip.
  QTemporaryDir feed, out;
  writeFile(feed.filePath("stops.txt"), "stop_id,stop_name\nA,甲\n");
  writeFile(feed.filePath("routes.txt"), "route_id\nR1\n");
  writeFile(feed.filePath("trips.txt"), "route_id,service_id,trip_id\n");
  writeFile(feed.filePath("stop_times.txt"), "trip_id,stop_id,stop_sequence\n");
  const QString noTrips = feed.path() + QStringLiteral(": フィードに便がありません (trips.txt に行がありません)\n");
  // The second case names an output folder that does not exist yet. A refused import must not
  // create it, which the emptiness check after the loop would notice.
  struct Case {
    QStringList args;
    QString err;
  } cases[] = {
      {{"gtfs", "list", feed.path()}, noTrips},
      {{"gtfs", "import", feed.path(), out.filePath("new"), "--all"}, noTrips},
      {{"gtfs", "import", kSampleFeed, out.path(), "--route", "nosuch"},
       kSampleFeed + QStringLiteral(": route_id nosuch はフィードにありません\n")},
      {{"gtfs", "import", kSampleFeed, out.path(), "--route", "21000-0", "--pattern", "2"},
       kSampleFeed + QStringLiteral(": route_id 21000-0 のパターン 2 はありません\n")},
      {{"gtfs", "list", "/dev/null"}, QStringLiteral("/dev/null は普通のファイルでもフォルダーでもありません\n")},
  };
  for (const Case& c : cases) {
    const ToolRun r = tool(c.args);
    EXPECT_EQ(r.code, 1) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
    // Nothing may reach standard output on a refusal, so a caller reading it never takes an error
    // text for a result.
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_TRUE(QDir(out.path()).isEmpty());

  // Every pattern refused: --all says so after the refusals, and writes nothing.
  QByteArray stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
  // One trip calls at 302 stops, S0 to S301, one more than the 301 a fare table takes. It is the
  // only trip, so its pattern is the only one and --all has nothing left to write.
  for (int i = 0; i < 302; ++i) {
    stops += "S" + QByteArray::number(i) + ",停\n";
    times += "T1,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
  }
  // routes.txt stays from the first half and still supplies R1, the route the new trip belongs to.
  writeFile(feed.filePath("stops.txt"), stops);
  writeFile(feed.filePath("trips.txt"), "route_id,service_id,trip_id\nR1,平日,T1\n");
  writeFile(feed.filePath("stop_times.txt"), times);
  const ToolRun refused = tool({"gtfs", "import", feed.path(), out.path(), "--all"});
  EXPECT_EQ(refused.code, 1);
  // The start and the end of the message are both checked, which fixes the order: the refusal of
  // each pattern first, the summary last.
  EXPECT_TRUE(refused.err.endsWith(QStringLiteral("書ける系統がありません (どのパターンも書けません)\n")))
      << refused.err.toStdString();
  EXPECT_TRUE(refused.err.startsWith(QStringLiteral("route_id R1 のパターン 1: "))) << refused.err.toStdString();
  EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// A full disk: the command fails with the system's reason and the older file stays whole.
TEST(GtfsToolWrite, AFullDiskIsAFailure) {
  NoInjectedError reset;
  QTemporaryDir dir;
  const QString csv = dir.filePath("12.csv"), hy3 = dir.filePath("12.hy3");
  ASSERT_EQ(tool({"export", kSamples + "/12.hy3"}).code, 0);
  writeFile(csv, tool({"export", kSamples + "/12.hy3"}).out);
  writeFile(hy3, "older");
  writeFile(dir.filePath("gtfs-index.csv"), "older index");
  // Injected only once the older files are in place, so the error hits the two imports and not the
  // preparation.
  SafeFile::injectWriteError(ENOSPC);
  // The expected reason is taken from strerror, since its wording depends on the system and its
  // locale.
  const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));

  const ToolRun import = tool({"import", csv, hy3});
  EXPECT_EQ(import.code, 1);
  EXPECT_EQ(import.err, hy3 + ": 書けません (" + reason + ")\n");
  EXPECT_EQ(readFile(hy3), "older");

  const ToolRun all = tool({"gtfs", "import", kSampleFeed, dir.path(), "--all"});
  EXPECT_EQ(all.code, 1);
  // Only the end is compared, so the test does not depend on which of the files is written first.
  EXPECT_TRUE(all.err.endsWith("(" + reason + ")\n")) << all.err.toStdString();
  EXPECT_EQ(readFile(dir.filePath("gtfs-index.csv")), "older index");
  // Still 12.csv, 12.hy3 and gtfs-index.csv: no new fare file and no temporary was left by the
  // failed run.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The timetable the import writes is checked as the trip runner reads it.
TEST(GtfsToolWrite, CheckReadsATimetableAsATimetable) {
  const ToolRun good = tool({"check", kSamples + "/57tt.csv"});
  EXPECT_EQ(good.code, 0) << good.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(good.out).startsWith(kSamples + QStringLiteral("/57tt.csv: 時刻表、3 便")))
      << good.out.toStdString();
  QTemporaryDir dir;
  // The departure at 6:59:00 is one minute before the arrival at 7:00:00 at the same stop, while
  // the other fields are filled in normally.
  writeFile(dir.filePath("5tt.csv"), "trip_id,service_id,headsign,stop_index,arrival,departure\nT1,平日,x,1,7:00:00,6:59:00\n");
  const ToolRun bad = tool({"check", dir.filePath("5tt.csv")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("発車が到着より前です"))) << bad.err.toStdString();
}
