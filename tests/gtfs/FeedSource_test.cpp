// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedSource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FeedFixture.h"

namespace {

QByteArray stopTimes(int rows) {
  QByteArray bytes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  for (int r = 0; r < rows; ++r) bytes += "T1,7:00:00,7:00:00,A," + QByteArray::number(r + 1) + "\n";
  return bytes;
}

}  // namespace

// Whatever stops a read says which file and which limit, in a folder and in a zip alike, and
// no file after it is read as if the feed ended there.
TEST(FeedSource, EveryLimitNamesItsFileAndLimit) {
  struct Case {
    const char* name;
    Gtfs::FeedLimits limits;
    const char* expected;
  } cases[] = {
      {"one file", {qint64(1) << 20, qint64(8) << 20, 0}, "stop_times.txt が大きすぎます (1 ファイルの上限 1 MiB)"},
      {"together", {qint64(2) << 20, qint64(1) << 20, 0},
       "stop_times.txt までのファイルが合わせて大きすぎます (合計の上限 1 MiB)"},
      {"rows", {qint64(8) << 20, qint64(8) << 20, 1000}, "stop_times.txt 1002 行目 1 列目: 行が多すぎます (上限 1000 行)"},
  };
  FeedFixture fx;
  fx.files["stop_times.txt"] = stopTimes(40'000);  // about 1.4 MiB
  const QString folder = fx.write(), zip = fx.writeZip();
  for (const Case& c : cases)
    for (const QString& path : {folder, zip}) {
      const Gtfs::LoadResult r = Gtfs::loadFeed(path, {}, c.limits);
      EXPECT_FALSE(r.loaded) << c.name;
      EXPECT_EQ(r.error, QString::fromUtf8(c.expected)) << c.name << " " << path.toStdString();
    }
  EXPECT_TRUE(Gtfs::loadFeed(zip).loaded);
}

TEST(FeedSource, WhatIsNoFeedIsNamedForWhatItIs) {
  FeedFixture fx;
  const QString fifo = fx.dir.filePath("pipe");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(Gtfs::readFeedFiles("/dev/null").error,
            QStringLiteral("/dev/null は普通のファイルでもフォルダーでもありません"));
  EXPECT_EQ(Gtfs::readFeedFiles(fifo).error, fifo + QStringLiteral(" は普通のファイルでもフォルダーでもありません"));
  EXPECT_EQ(Gtfs::readFeedFiles(fx.dir.filePath("gone")).error, fx.dir.filePath("gone") + QStringLiteral(" がありません"));

  // A member of a folder feed that is not a file stops the read there, naming it.
  const QString folder = fx.write();
  ASSERT_TRUE(QDir(folder).mkdir("fare_rules.txt"));
  const Gtfs::FeedFiles files = Gtfs::readFeedFiles(folder);
  EXPECT_EQ(files.error, QStringLiteral("fare_rules.txt は普通のファイルではありません"));
  EXPECT_TRUE(files.files.isEmpty());
}

TEST(FeedSource, ADamagedZipMemberSaysWhy) {
  FeedFixture fx;
  fx.files["stop_times.txt"] = stopTimes(5000);
  const QString zip = fx.writeZip();
  QFile f(zip);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // Spoil the packed data of stop_times.txt, leaving the directory at the end whole.
  const qsizetype at = bytes.indexOf("stop_times.txt");
  ASSERT_GT(at, 0);
  for (qsizetype i = at + 60; i < at + 400; ++i) bytes[i] = char(bytes[i] ^ 0x5A);
  f.seek(0);
  f.write(bytes);
  f.close();
  const QString error = Gtfs::loadFeed(zip).error;
  EXPECT_TRUE(error.startsWith(zip + QStringLiteral(": zip の中の stop_times.txt を読めません ("))) << error.toStdString();
  EXPECT_FALSE(error.contains("No error")) << error.toStdString();
}

TEST(FeedSource, ACancelStopsTheRead) {
  FeedFixture fx;
  std::atomic<bool> cancel{true};
  Gtfs::FeedLimits limits;
  limits.cancel = &cancel;
  for (const QString& path : {fx.write(), fx.writeZip()})
    EXPECT_EQ(Gtfs::loadFeed(path, {}, limits).error, Gtfs::cancelledText());
}

// The hostile feed of a hundred thousand columns: read as the few fields it has.
TEST(FeedSource, AZipOfAHundredThousandColumnsIsReadAsItsFields) {
  FeedFixture fx;
  QByteArray stops = "stop_id,stop_name,zone_id";
  for (int c = 0; c < 100'000; ++c) stops += ",x" + QByteArray::number(c);
  stops += "\nA,甲駅,ZA\nB,乙町,ZB\nC,丙橋,ZC\nD,丁台,ZD\n";
  for (int r = 0; r < 20'000; ++r) stops += "P" + QByteArray::number(r) + ",名\n";
  fx.files["stops.txt"] = stops;
  const Gtfs::LoadResult r = Gtfs::loadFeed(fx.writeZip());
  ASSERT_TRUE(r.loaded) << r.error.toStdString();
  EXPECT_EQ(r.loaded->feed->stops.size(), 20'004u);
  EXPECT_EQ(r.loaded->patterns.size(), 1u);
}
