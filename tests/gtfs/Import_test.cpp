// SPDX-License-Identifier: GPL-3.0-or-later
// What an import leaves in the folders when it is refused, killed, or meets a full disk, and
// what it reports.
#include "gtfs/Import.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <cerrno>
#include <cstring>

#include "FeedFixture.h"
#include "formats/Timetable.h"
#include "support/SafeFile.h"

namespace {

// Every file under a folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    f.open(QIODevice::ReadOnly);
    files.insert(QDir(folder).relativeFilePath(f.fileName()), f.readAll());
  }
  return files;
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct Killed {};

struct Hooks {
  ~Hooks() {
    Gtfs::setRenameHookForTests({});
    SafeFile::injectWriteError(0);
  }
};

const QByteArray kOldIndex = "系統,route_id,pattern,stops,first,last,route_name\n9,X,1,2,a,b,c\n";

// A folder holding an older route 1 and an index, as a user's data folder would.
QString oldFolder(QTemporaryDir& dir) {
  const QString out = dir.filePath("out");
  QDir().mkpath(out);
  put(out + "/1.hy3", "old fares");
  put(out + "/1tp.csv", "old script");
  put(out + "/1tt.csv", "old timetable");
  put(out + "/gtfs-index.csv", kOldIndex);
  return out;
}

}  // namespace

// A kill between the renames leaves the old set (the fare table is renamed last), and the next
// import finishes the new one; a kill before the set was staged whole leaves only strays, which
// the next import removes. Nothing else in the folder is touched.
TEST(ImportWrite, AKillLeavesTheOldSetOrTheNewOne) {
  Hooks hooks;
  for (int killedAfter = 0; killedAfter < 3; ++killedAfter) {
    FeedFixture fx;
    const auto loaded = fx.load();
    ASSERT_TRUE(loaded);
    const QString out = oldFolder(fx.dir);
    put(out + "/notes.gtfs-new", "a user's own file");
    Gtfs::setRenameHookForTests([killedAfter](int done) {
      if (done == killedAfter) throw Killed{};
    });
    EXPECT_THROW(Gtfs::importPattern(*loaded, loaded->patterns[0], out, out, 1, bracketReadings(), true), Killed);
    Gtfs::setRenameHookForTests({});
    EXPECT_EQ(snapshot(out).value("1.hy3"), "old fares") << killedAfter;

    Gtfs::finishInterruptedWrites(out, out);
    const auto after = snapshot(out);
    EXPECT_NE(after.value("1.hy3"), "old fares") << killedAfter;
    EXPECT_NE(after.value("1tp.csv"), "old script") << killedAfter;
    EXPECT_TRUE(after.value("1tt.csv").startsWith("trip_id,")) << killedAfter;
    EXPECT_EQ(after.value("notes.gtfs-new"), "a user's own file");
    EXPECT_EQ(after.size(), 5) << QStringList(after.keys()).join(' ').toStdString();
  }

  FeedFixture fx;
  const QString out = oldFolder(fx.dir);
  const auto before = snapshot(out);
  put(out + "/1tt.csv.gtfs-new", "half");
  put(out + "/1tp.csv.gtfs-new", "half");
  put(out + "/1.hy3.gtfs-part", "ha");
  Gtfs::finishInterruptedWrites(out, out);
  EXPECT_EQ(snapshot(out), before);
}

// A run that writes nothing leaves the folder as it was: no folder made, the old index kept.
TEST(ImportWrite, ARefusedRunLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    QMap<QString, QByteArray> files;
    const char* error;
  } cases[] = {
      {"no trips", {{"trips.txt", "route_id,service_id,trip_id\n"}, {"stop_times.txt", "trip_id,stop_id,stop_sequence\n"}},
       "フィードに便がありません (trips.txt に行がありません)"},
      {"trips without times", {{"stop_times.txt", "trip_id,stop_id,stop_sequence\n"}},
       "フィードの便に時刻がありません (stop_times.txt に便の行がありません)"},
      {"every pattern refused",
       {{"fare_attributes.txt", "fare_id,price\nF1,100\nF2,200\nF3,300\n"},
        {"fare_rules.txt", "fare_id,origin_id,destination_id\n"}},  // refused below: over 32 tickets
       "書ける系統がありません (どのパターンも書けません)"},
  };
  for (const Case& c : cases) {
    FeedFixture fx;
    for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) fx.files[it.key()] = it.value();
    if (QByteArray(c.name) == "every pattern refused") {
      // 40 stops, each a zone of its own, every pair a different price: 40 ticket numbers.
      QByteArray stops = "stop_id,stop_name,zone_id\n", times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
      QByteArray fares = "fare_id,price\n", rules = "fare_id,origin_id,destination_id\n";
      for (int i = 0; i < 40; ++i) {
        stops += QStringLiteral("S%1,停%1,Z%1\n").arg(i).toUtf8();
        times += QStringLiteral("T1,7:%1:00,7:%1:00,S%2,%2\n").arg(i + 10).arg(i).toUtf8();
        fares += QStringLiteral("F%1,%2\n").arg(i).arg(100 + i * 10).toUtf8();
      }
      for (int i = 0; i < 40; ++i)
        for (int j = i + 1; j < 40; ++j) rules += QStringLiteral("F%1,Z%2,Z%3\n").arg(j - i).arg(i).arg(j).toUtf8();
      fx.files["stops.txt"] = stops;
      fx.files["stop_times.txt"] = times;
      fx.files["fare_attributes.txt"] = fares;
      fx.files["fare_rules.txt"] = rules;
    }
    QString error;
    const auto loaded = fx.load(&error);
    ASSERT_TRUE(loaded) << c.name << ": " << error.toStdString();
    const QString out = oldFolder(fx.dir), fresh = fx.dir.filePath("fresh/sub");
    const auto before = snapshot(out);
    for (const QString& folder : {out, fresh}) {
      const Gtfs::ImportAllResult r = Gtfs::importAll(*loaded, folder, folder, bracketReadings());
      EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.name;
      EXPECT_TRUE(r.written.empty()) << c.name;
    }
    EXPECT_EQ(snapshot(out), before) << c.name;
    EXPECT_FALSE(QFileInfo::exists(fx.dir.filePath("fresh"))) << c.name;
  }
}

// A full disk is a failure with the system's reason, and the files before it stay whole.
TEST(ImportWrite, AFailedWriteSaysWhyAndKeepsTheOldFiles) {
  Hooks hooks;
  FeedFixture fx;
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  const QString out = oldFolder(fx.dir);
  const auto before = snapshot(out);
  SafeFile::injectWriteError(ENOSPC);
  const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));

  const Gtfs::ImportAllResult all = Gtfs::importAll(*loaded, out, out, bracketReadings());
  EXPECT_TRUE(all.error.endsWith("(" + reason + ")")) << all.error.toStdString();
  EXPECT_TRUE(all.written.empty());
  const Gtfs::ImportResult one = Gtfs::importPattern(*loaded, loaded->patterns[0], out, out, 1, bracketReadings(), true);
  EXPECT_EQ(one.error, out + "/1tt.csv を書けません (" + reason + ")");
  EXPECT_EQ(one.number, 0);
  EXPECT_EQ(snapshot(out), before);

  // The index is the last thing written: the routes before it are whole, and the old index stays.
  SafeFile::injectWriteError(0);
  int renames = 0;
  Gtfs::setRenameHookForTests([&](int) {
    if (++renames == 3) SafeFile::injectWriteError(ENOSPC);
  });
  QTemporaryDir empty;
  put(empty.filePath("gtfs-index.csv"), kOldIndex);
  const Gtfs::ImportAllResult cut = Gtfs::importAll(*loaded, empty.path(), empty.path(), bracketReadings());
  EXPECT_EQ(cut.error, empty.filePath("gtfs-index.csv") + " を書けません (" + reason + ")");
  EXPECT_EQ(snapshot(empty.path()).value("gtfs-index.csv"), kOldIndex);
}

// What each import reports is what it did.
TEST(ImportWrite, ResultsSayWhatWasWritten) {
  FeedFixture fx;
  fx.files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1系統,甲丁線\nR2,,乙線\n";
  fx.files["trips.txt"] = "route_id,service_id,trip_id\nR1,平日,T1\nR2,平日,T2\n";
  fx.files["stop_times.txt"] += "T2,8:00:00,8:00:00,A,1\nT2,8:10:00,8:10:00,B,2\n";
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  QTemporaryDir out;

  // Route 1 goes to number 1 and route 2 to the next; each warning says whose it is.
  const Gtfs::ImportAllResult all = Gtfs::importAll(*loaded, out.path(), out.path(), bracketReadings());
  ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
  ASSERT_EQ(all.written.size(), 2u);
  EXPECT_EQ(all.written[0].second, 1);
  EXPECT_EQ(all.written[1].second, 2);
  EXPECT_TRUE(all.warnings.contains(QStringLiteral("系統 1 (route_id R1 のパターン 1): 運賃がありません: 甲駅 → 乙町 (0 円にします)")))
      << all.warnings.join('\n').toStdString();
  EXPECT_TRUE(all.warnings.contains(QStringLiteral("系統 2 (route_id R2 のパターン 1): 運賃がありません: 甲駅 → 乙町 (0 円にします)")));
  for (const QString& w : all.warnings) EXPECT_TRUE(w.startsWith(QStringLiteral("系統 "))) << w.toStdString();

  struct Case {
    const char* name;
    QString fareFolder;
    int number;
    bool replace;
    QString error;
    int written;
  } cases[] = {
      {"taken", out.path(), 1, false, QStringLiteral("系統 1 はもうあります"), 0},
      {"replaced", out.path(), 1, true, QString(), 1},
      {"chosen", out.path(), 0, false, QString(), 3},
      {"no folder", out.filePath("1.hy3") + "/sub", 5, false, out.filePath("1.hy3") + QStringLiteral("/sub: フォルダーを作れません"), 0},
  };
  for (const Case& c : cases) {
    const Gtfs::ImportResult r =
        Gtfs::importPattern(*loaded, loaded->patterns[0], c.fareFolder, out.path(), c.number, bracketReadings(), c.replace);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.number, c.written) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists(out.filePath("5tp.csv")));
}

// A pattern that cannot be written is no success, whatever number was asked.
TEST(ImportWrite, ARefusedPatternIsNoSuccess) {
  FeedFixture fx;
  fx.files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  QByteArray stops = "stop_id,stop_name\n";
  for (int i = 0; i < 302; ++i) {
    stops += QStringLiteral("S%1,停%1\n").arg(i).toUtf8();
    fx.files["stop_times.txt"] += QStringLiteral("T1,,,S%1,%1\n").arg(i).toUtf8();
  }
  fx.files["stops.txt"] = stops;
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  QTemporaryDir out;
  for (int number : {0, 7}) {
    const Gtfs::ImportResult r = Gtfs::importPattern(*loaded, loaded->patterns[0], out.path(), out.path(), number, bracketReadings());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.number, 0);
  }
  EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// More patterns than numbers: refused before anything is built or written.
TEST(ImportWrite, MorePatternsThanNumbersAreRefusedUpFront) {
  FeedFixture fx;
  QByteArray stops = "stop_id,stop_name\n", trips = "route_id,service_id,trip_id\n",
             times = "trip_id,stop_id,stop_sequence\n";
  constexpr int kStops = 317;  // 317 × 316 ordered pairs: over 100,000 two-stop patterns
  for (int i = 0; i < kStops; ++i) stops += "S" + QByteArray::number(i) + ",停\n";
  int trip = 0;
  for (int a = 0; a < kStops && trip < 100'000; ++a)
    for (int b = 0; b < kStops && trip < 100'000; ++b) {
      if (a == b) continue;
      const QByteArray t = "T" + QByteArray::number(trip++);
      trips += "R1,平日," + t + "\n";
      times += t + ",S" + QByteArray::number(a) + ",1\n" + t + ",S" + QByteArray::number(b) + ",2\n";
    }
  fx.files["stops.txt"] = stops;
  fx.files["trips.txt"] = trips;
  fx.files["stop_times.txt"] = times;
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->patterns.size(), 100'000u);
  QTemporaryDir out;
  const Gtfs::ImportAllResult r = Gtfs::importAll(*loaded, out.filePath("new"), out.filePath("new"), bracketReadings());
  EXPECT_EQ(r.error, QStringLiteral("パターンが 100000 あり、空いている系統番号 99999 に入りません (系統番号は 1〜99999)"));
  EXPECT_FALSE(QFileInfo::exists(out.filePath("new")));
}

// A timetable over the reader's limit loses its latest trips, says which, and still reads.
TEST(ImportWrite, ATimetableOverTheLimitLeavesTheLatestTripsOut) {
  FeedFixture fx;
  QByteArray trips = "route_id,service_id,trip_id\n", times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  for (int t = 0; t < 50; ++t) {
    const QByteArray id = "T" + QByteArray::number(t);
    trips += "R1,平日," + id + "\n";
    for (int s = 0; s < 4; ++s)
      times += id + QStringLiteral(",%1:%2:00,%1:%2:00,%3,%4\n").arg(6 + t / 6).arg(t % 6 * 10 + s, 2, 10, QChar('0')).arg(QChar('A' + s)).arg(s + 1).toUtf8();
  }
  fx.files["trips.txt"] = trips;
  fx.files["stop_times.txt"] = times;
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  const Gtfs::BuiltRoute built = Gtfs::buildRoute(*loaded->fares, loaded->patterns[0], bracketReadings());
  const qint64 whole = Gtfs::encodeRoute(built).timetable.size();
  QStringList warnings;
  const Gtfs::RouteBytes bytes = Gtfs::encodeFitting(built, warnings, whole / 2);
  EXPECT_LE(bytes.timetable.size(), whole / 2);
  const Timetable::Parsed read = Timetable::parse(bytes.timetable);
  ASSERT_FALSE(read.error) << read.error->text().toStdString();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_LT(read.trips.size(), 50u);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("遅い方の %1 便").arg(50 - read.trips.size()))) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("(T%1, ").arg(read.trips.size()))) << warnings[0].toStdString();
  EXPECT_EQ(read.trips.back().tripId, "T" + QString::number(read.trips.size() - 1));
}
