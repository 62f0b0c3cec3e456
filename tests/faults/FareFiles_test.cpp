// SPDX-License-Identifier: GPL-3.0-or-later
// Fare files that change under the running program: the loaded table is what the board shows
// and steps through until a reset succeeds; a failed reset says why and changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FaultRig.h"
#include "support/VbError.h"

namespace {

const QString kNoRouteData = QStringLiteral("指定した系統のデータがありません...");
const QString kZeroStops = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSectionTooLarge =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// What the fare file reader says about bytes it refuses.
QString parserReason(const QByteArray& bytes) {
  const DataIo::Hy3File parsed = DataIo::parseHy3(bytes);
  return parsed.error ? parsed.error->reason : QString();
}

// Route 12 of ten stops, reset at section 1 and stepped to stop 5.
void atStopFive(FaultRig& rig) {
  rig.writeRoute(12, 10);
  rig.reset(12, 1);
  for (int i = 0; i < 4; ++i) rig.step(1);
  ASSERT_EQ(rig.takeMessages(), QStringList());
  ASSERT_EQ(rig.fares(), FaultRig::faresOf(5));
}

// The board still shows stop 5 of the old table, and steps through that table to its end.
void expectOldTableInUse(FaultRig& rig, const QImage& dotsAtFive) {
  EXPECT_EQ(rig.fares(), FaultRig::faresOf(5));
  EXPECT_EQ(rig.chimeiDots(), dotsAtFive);
  EXPECT_EQ(rig.m().route.g_nStopCount, 10);
  for (int i = 0; i < 8; ++i) rig.step(1);  // three past the last stop
  EXPECT_EQ(rig.m().route.g_nCurStop, 9);
  EXPECT_EQ(rig.fares(), FaultRig::faresOf(10));
  rig.step(0);
  EXPECT_EQ(rig.fares(), FaultRig::faresOf(9));
  EXPECT_EQ(rig.takeMessages(), QStringList());
}

TEST(FareFolderVanishes, SecondResetReportsAndTheLoadedTableStaysInUse) {
  struct Case {
    const char* name;
    void (*remove)(const QString& folder);
    QString message;  // "%1": the fare folder
  } cases[] = {
      {"folder removed", [](const QString& f) { QDir(f).removeRecursively(); },
       VbError::description(VbError::PathNotFound)},
      {"folder emptied", [](const QString& f) { QFile::remove(QDir(f).filePath("12.hy3")); },
       kNoRouteData + "\n探したファイル: %1/12.hy3"},
      {"folder replaced by a file",
       [](const QString& f) {
         QDir(f).removeRecursively();
         FaultRig::writeFile(f, "not a folder");
       },
       VbError::description(VbError::PathNotFound)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig rig;
    atStopFive(rig);
    const QImage dots = rig.chimeiDots();
    c.remove(rig.fareFolder());
    rig.reset(12, 1);
    EXPECT_EQ(rig.takeMessages(), QStringList{QString(c.message).replace("%1", rig.fareFolder())});
    expectOldTableInUse(rig, dots);
    QFile::remove(rig.fareFolder());
    rig.expectStillWorks();
  }
}

TEST(FareFileReplaced, TheLoadedTableServesUntilTheNextResetLoadsOrReports) {
  QByteArray truncated = FaultRig::routeBytes(10);
  truncated.truncate(truncated.size() / 2);
  QByteArray negative = FaultRig::routeBytes(3);
  negative[0] = char(0xF6), negative[1] = char(0xFF);  // N = -10
  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;  // empty: the reset loads the new file
    int newStops;
  } cases[] = {
      {"by a shorter table", FaultRig::routeBytes(3), {}, 3},
      {"by text", "this is no fare table at all\r\n", parserReason("this is no fare table at all\r\n"), 0},
      {"by a table cut short", truncated, parserReason(truncated), 0},
      {"by a count of -10", negative, QStringLiteral("停留所の件数が -10 です (1〜301 のはずです)"), 0},
      {"by an empty file", QByteArray(), kZeroStops, 0},
      {"by one byte", QByteArray("\x05", 1), kZeroStops, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig rig;
    atStopFive(rig);
    const QImage dots = rig.chimeiDots();
    const QString file = QDir(rig.fareFolder()).filePath("12.hy3");
    ASSERT_TRUE(FaultRig::writeFile(file, c.bytes));

    // Replaced under the running trip: stepping reads only the table loaded at reset.
    rig.step(1);
    rig.step(0);
    expectOldTableInUse(rig, dots);
    for (int i = 0; i < 4; ++i) rig.step(0);  // back to stop 5
    ASSERT_EQ(rig.fares(), FaultRig::faresOf(5));

    rig.reset(12, 1);
    if (c.message.isEmpty()) {
      EXPECT_EQ(rig.takeMessages(), QStringList());
      EXPECT_EQ(rig.fares(), FaultRig::faresOf(1));
      for (int i = 0; i < 5; ++i) rig.step(1);
      EXPECT_EQ(rig.m().route.g_nCurStop, c.newStops - 1);
      EXPECT_EQ(rig.fares(), FaultRig::faresOf(c.newStops));
    } else {
      EXPECT_EQ(rig.takeMessages(), QStringList{c.message});
      expectOldTableInUse(rig, dots);
    }
    rig.expectStillWorks();
  }
}

TEST(FareFileReplaced, ByAFolderOfTheSameNameIsAnAccessError) {
  FaultRig rig;
  atStopFive(rig);
  const QImage dots = rig.chimeiDots();
  const QString file = QDir(rig.fareFolder()).filePath("12.hy3");
  QFile::remove(file);
  QDir().mkpath(file);
  rig.reset(12, 1);
  EXPECT_EQ(rig.takeMessages(), QStringList{VbError::description(VbError::PathFileAccess)});
  expectOldTableInUse(rig, dots);
  rig.expectStillWorks();
}

}  // namespace
