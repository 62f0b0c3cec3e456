// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/TripRunner.h"

#include <gtest/gtest.h>

#include "TestClock.h"
#include "trip/TripTarget.h"

namespace {

struct SteppedClock : TestClock {
  qint64 ms = 1000;
  void sleep(int d) override { ms += d; }
  qint64 nowUs() const override { return ms * 1000; }
};

// Records at which moment of the fake clock each step came.
struct FakeTarget : TripTarget {
  SteppedClock& clock;
  int record = 0;
  int resetAt = -1;
  bool refuse = false;
  int openings = 0;
  int blockMsOnStep = 0;  // a step that blocks, as a waited sound does
  std::vector<qint64> steppedAt;
  std::vector<int> records;
  explicit FakeTarget(SteppedClock& c) : clock(c) {}
  bool keyAndReset(const QString&, int section) override {
    if (refuse) return false;
    clock.sleep(3000);  // the lamp test
    record = section;
    resetAt = section;
    return true;
  }
  void announceOpening() override { ++openings; }
  void stepOn() override {
    ++record;
    steppedAt.push_back(clock.ms);
    records.push_back(record);
    clock.sleep(blockMsOnStep);
  }
  int currentRecord() const override { return record; }
  QString stopName(int r) const override { return QStringLiteral("停留所%1").arg(r); }
};

// Departures 07:00:00, 07:01:00, 07:03:00; the last stop is reached at 07:06:00.
Timetable::Trip trip(int startHour = 7) {
  const int h = startHour * 3600;
  return Timetable::Trip{
      "t1", "wd", "行先", {{1, h, h}, {2, h + 50, h + 60}, {3, h + 170, h + 180}, {4, h + 360, h + 360}}};
}

// Runs the fake clock forward in 10 ms ticks, polling as the timer would.
void runFor(TripRunner& r, SteppedClock& c, qint64 ms) {
  for (qint64 end = c.ms + ms; c.ms < end;) {
    c.ms += 10;
    r.poll();
  }
}

TEST(TripRunner, StepsComeAtTheirScaledTimesAfterTheLead) {
  for (double speed : {1.0, 10.0, 60.0}) {
    SteppedClock clock;
    FakeTarget target(clock);
    TripRunner runner(target, clock);
    ASSERT_TRUE(runner.start("12", trip(), speed));
    EXPECT_EQ(target.resetAt, 1);
    EXPECT_EQ(target.openings, 1);
    const qint64 origin = 1000 + 3000 + qint64(TripSchedule::kLeadSeconds * 1000);  // after the lamp test
    runFor(runner, clock, qint64(400'000 / speed) + 3000);
    ASSERT_EQ(target.steppedAt.size(), 3u) << speed;
    const double offsets[] = {0, 60, 180};
    for (int k = 0; k < 3; ++k) {
      const double due = origin + offsets[k] * 1000 / speed;
      EXPECT_GE(target.steppedAt[size_t(k)], qint64(due)) << speed << " step " << k;
      EXPECT_LE(target.steppedAt[size_t(k)], qint64(due) + 10) << speed << " step " << k;
    }
    EXPECT_EQ(target.records, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(runner.state(), TripRunner::State::Finished);
  }
}

TEST(TripRunner, PauseStopsTheClockAndResumeKeepsTheSchedule) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(), 10);
  const qint64 origin = clock.ms + 2000;
  runFor(runner, clock, 2000 + 3000);  // first step done, 30 trip seconds later
  ASSERT_EQ(target.steppedAt.size(), 1u);
  runner.pause();
  const QString frozen = runner.clockText();
  EXPECT_EQ(frozen, "07:00:30");
  runFor(runner, clock, 20'000);  // a long pause: no step, the clock stands
  EXPECT_EQ(target.steppedAt.size(), 1u);
  EXPECT_EQ(runner.clockText(), frozen);
  runner.resume();
  runFor(runner, clock, 5000);
  ASSERT_EQ(target.steppedAt.size(), 2u);
  // The second step is 60 trip seconds after the first: 6 s of running time, plus the pause.
  EXPECT_NEAR(double(target.steppedAt[1]), double(origin + 6000 + 20'000), 10);
}

TEST(TripRunner, ABlockedStepDoesNotShiftLaterSteps) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  target.blockMsOnStep = 2000;  // every step blocks for 2 s
  runner.start("12", trip(), 10);
  const qint64 origin = clock.ms + 2000;
  runFor(runner, clock, 40'000);
  ASSERT_EQ(target.steppedAt.size(), 3u);
  EXPECT_NEAR(double(target.steppedAt[1]), double(origin + 6000), 10);
  EXPECT_NEAR(double(target.steppedAt[2]), double(origin + 18000), 10);
  for (double late : runner.lateness()) EXPECT_LT(late, 50);
}

TEST(TripRunner, StepsDueDuringABlockAreTakenAtOnceAndTheRestKeepTheirTimes) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(), 60);
  const qint64 origin = clock.ms + 2000;
  clock.ms = origin + 1500;  // the loop was blocked past the second step (60 s / 60 = 1 s)
  runner.poll();
  EXPECT_EQ(target.steppedAt.size(), 2u);
  EXPECT_NEAR(runner.lateness()[1], 500, 1);
  runFor(runner, clock, 10'000);
  ASSERT_EQ(target.steppedAt.size(), 3u);
  EXPECT_NEAR(double(target.steppedAt[2]), double(origin + 3000), 10);  // no later for the block
}

TEST(TripRunner, AUsersClickPausesAndSaysSo) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(), 10);
  runFor(runner, clock, 2500);
  runner.userIntervened();
  EXPECT_EQ(runner.state(), TripRunner::State::Paused);
  EXPECT_EQ(runner.statusText(), "手動操作のため一時停止しました");
  const size_t steps = target.steppedAt.size();
  runFor(runner, clock, 60'000);
  EXPECT_EQ(target.steppedAt.size(), steps);
  // A step the user already took by hand is not taken again.
  target.record = 3;
  runner.resume();
  runFor(runner, clock, 60'000);
  EXPECT_EQ(target.records.back(), 4);
  EXPECT_EQ(target.record, 4);
}

TEST(TripRunner, ATripPastMidnightRunsAndShowsItsClock) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(24), 60);
  EXPECT_EQ(runner.clockText(), "23:58:00");  // 2 s of lead at 60×
  EXPECT_EQ(runner.nextText(), "次は 停留所2 24:00:50 着");
  runFor(runner, clock, 10'000);
  EXPECT_EQ(target.steppedAt.size(), 3u);
  EXPECT_EQ(runner.state(), TripRunner::State::Finished);
  EXPECT_EQ(runner.nextText(), "終点 停留所4 24:06:00 着");
}

TEST(TripRunner, ARefusedResetStartsNothing) {
  SteppedClock clock;
  FakeTarget target(clock);
  target.refuse = true;
  TripRunner runner(target, clock);
  EXPECT_FALSE(runner.start("12", trip(), 1));
  EXPECT_EQ(runner.state(), TripRunner::State::Idle);
  runFor(runner, clock, 5000);
  EXPECT_TRUE(target.steppedAt.empty());
}

TEST(TripRunner, ANewSpeedKeepsTheClockWhereItStands) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(), 1);
  runFor(runner, clock, 2000 + 10'000);  // 07:00:10
  EXPECT_EQ(runner.clockText(), "07:00:10");
  runner.setSpeed(10);
  EXPECT_EQ(runner.clockText(), "07:00:10");
  runFor(runner, clock, 5000);  // 50 trip seconds later: the 07:01:00 step is due
  EXPECT_EQ(target.steppedAt.size(), 2u);
}

}  // namespace

namespace {
// The window names the stop the board shows, the one the bus runs to; at the terminus its clock
// stands whatever speed is chosen, and the steps' lateness goes into a tool tip.
TEST(TripRunner, TheNextStopIsTheBoardsAndTheEndedClockStands) {
  SteppedClock clock;
  FakeTarget target(clock);
  TripRunner runner(target, clock);
  runner.start("12", trip(), 10);
  EXPECT_EQ(runner.nextText(), "次は 停留所2 07:00:50 着");  // before the first departure
  runFor(runner, clock, 2000 + 1000);                        // left stop 1 at 07:00:00
  ASSERT_EQ(target.record, 2);
  EXPECT_EQ(runner.nextText(), "次は 停留所2 07:00:50 着");
  runner.userIntervened();
  target.record = 3;  // a step of the user's
  EXPECT_EQ(runner.nextText(), "次は 停留所3 07:02:50 着");
  runner.resume();
  runFor(runner, clock, 60'000);
  ASSERT_EQ(runner.state(), TripRunner::State::Finished);
  EXPECT_EQ(runner.nextText(), "終点 停留所4 07:06:00 着");
  const QString ended = runner.clockText();
  EXPECT_EQ(ended, "07:06:00");
  for (double speed : {60.0, 1.0}) {
    runner.setSpeed(speed);
    runFor(runner, clock, 5000);
    EXPECT_EQ(runner.clockText(), ended) << speed;
  }
  EXPECT_EQ(runner.statusText(), "終点に着きました");
  EXPECT_TRUE(runner.latenessText().startsWith("ステップの遅れ: 中央値 ")) << runner.latenessText().toStdString();
}
}  // namespace

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "trip/frmTrip.h"

namespace {
struct TripWindowRig {
  SteppedClock clock;
  FakeTarget target{clock};
  TripRunner runner{target, clock};
  QTemporaryDir dir;
  frmTrip window{runner, frmTrip::Sources{[] { return QStringLiteral("5"); },
                                          [this](const QString& r) { return dir.filePath(r + "tt.csv"); },
                                          {}}};
  void writeTimetable(const QByteArray& rows) {
    QFile f(dir.filePath("5tt.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("trip_id,service_id,headsign,stop_index,arrival,departure\n" + rows);
  }
  QStringList listed() const {
    QStringList ids;
    for (int i = 0; i < window.lstTrips->topLevelItemCount(); ++i) ids << window.lstTrips->topLevelItem(i)->text(2);
    return ids;
  }
};

TEST(TripWindow, LeavesOutOneStopTripsAndKeepsItsButtonsStill) {
  TripWindowRig rig;
  rig.writeTimetable("one,wd,x,1,06:00:00,06:00:00\nt,wd,h,1,07:00:00,07:00:00\nt,wd,h,2,07:05:00,07:05:00\n");
  rig.window.reload();
  EXPECT_EQ(rig.listed(), QStringList{"t"});
  EXPECT_TRUE(rig.window.lblRoute->text().contains("1 便")) << rig.window.lblRoute->text().toStdString();
  rig.window.show();
  QCoreApplication::processEvents();
  const int buttonsAt = rig.window.cmdStart->y();
  rig.window.lblStatus->setText(QString(400, u'長'));
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.window.cmdStart->y(), buttonsAt);
}

// A large timetable is read on a worker: the window answers while it is, and lists it after.
TEST(TripWindow, ReadsALargeTimetableOffItsThread) {
  TripWindowRig rig;
  QByteArray rows;
  int trips = 0;
  for (; rows.size() < (3 << 20); ++trips)
    rows += QByteArray::number(trips) + ",wd,h,1,07:00:00,07:00:00\n" + QByteArray::number(trips) +
            ",wd,h,2,07:05:00,07:05:00\n";
  rig.writeTimetable(rows);
  rig.window.reload();
  EXPECT_TRUE(rig.listed().isEmpty());
  EXPECT_TRUE(rig.window.lblRoute->text().contains("読んでいます")) << rig.window.lblRoute->text().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.listed().isEmpty(); }, 30000));
  EXPECT_EQ(rig.listed().size(), 5000);  // the most the window keeps
  EXPECT_EQ(rig.listed().front(), "0");  // the first by departure, then by id
  const QString said = rig.window.lblRoute->text();
  EXPECT_TRUE(said.contains("5000") && said.contains(QString::number(trips))) << said.toStdString();
  EXPECT_EQ(rig.window.prgLoad->maximum(), 2 * trips);  // the bar counted the rows
}
}  // namespace
