// SPDX-License-Identifier: GPL-3.0-or-later
// A trip left to its own timers on a simulated clock: nobody polls, the clock is advanced,
// and the steps come by themselves at their moments.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Clock.h"
#include "trip/TripRunner.h"
#include "trip/TripTarget.h"

namespace {

struct ClockTarget : TripTarget {
  SimulatedClock& clock;
  int record = 0;
  int spoken = 0;  // continueAnnouncements calls: one per display tick
  std::vector<qint64> steppedAt;
  explicit ClockTarget(SimulatedClock& c) : clock(c) {}
  bool keyAndReset(const QString&, int section) override {
    clock.sleep(3000);  // the lamp test
    record = section;
    return true;
  }
  void announceOpening() override {}
  void stepOn() override {
    ++record;
    steppedAt.push_back(clock.nowMs());
  }
  void continueAnnouncements() override { ++spoken; }
  int currentRecord() const override { return record; }
  QString stopName(int r) const override { return QStringLiteral("停留所%1").arg(r); }
};

// Departures 07:00:00, 07:01:00, 07:03:00; the last stop is reached at 07:06:00.
Timetable::Trip trip() {
  const int h = 7 * 3600;
  return Timetable::Trip{
      "t1", "wd", "行先", {{1, h, h}, {2, h + 50, h + 60}, {3, h + 170, h + 180}, {4, h + 360, h + 360}}};
}

struct Rig {
  SimulatedClock clock;
  ClockTarget target{clock};
  TripRunner runner{target, clock};
  Rig() { clock.setPumpsApplication(false); }
};

// The real milliseconds after the start (lamp test over) at which a trip time is due.
qint64 dueAt(int tripSecondsAfterFirst, double speed) {
  return 3000 + qint64(TripSchedule::kLeadSeconds * 1000) + qint64(std::ceil(tripSecondsAfterFirst * 1000 / speed));
}

TEST(TripOnTheClock, StepsComeByThemselvesAtTheirTimesAtEverySpeed) {
  for (double speed : {0.1, 0.5, 0.99, 1.0, 10.0, 60.0}) {
    SCOPED_TRACE(speed);
    Rig rig;
    ASSERT_TRUE(rig.runner.start("12", trip(), speed));
    EXPECT_TRUE(rig.target.steppedAt.empty());
    const std::vector<qint64> expected{dueAt(0, speed), dueAt(60, speed), dueAt(180, speed)};
    rig.clock.advance(expected[0] - 1 - rig.clock.nowMs());
    EXPECT_TRUE(rig.target.steppedAt.empty());  // not a millisecond early
    rig.clock.advance(dueAt(360, speed) - rig.clock.nowMs() - 1);
    ASSERT_EQ(rig.target.steppedAt.size(), 3u);
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(rig.target.steppedAt[k], expected[k], 1) << k;
    EXPECT_EQ(rig.target.record, 4);
    EXPECT_EQ(rig.runner.state(), TripRunner::State::Running);
    rig.clock.advance(2);
    EXPECT_EQ(rig.runner.state(), TripRunner::State::Finished);
    EXPECT_EQ(rig.clock.activeTimers(), 0);
  }
}

TEST(TripOnTheClock, ANewSpeedRearmsTheNextStep) {
  Rig rig;
  ASSERT_TRUE(rig.runner.start("12", trip(), 1));
  rig.clock.advance(dueAt(10, 1) - rig.clock.nowMs());  // 07:00:10, the first step taken
  ASSERT_EQ(rig.target.steppedAt.size(), 1u);
  rig.runner.setSpeed(10);
  // 50 trip seconds to the next departure: 5 s at 10×, not the 50 s armed at 1×.
  const qint64 now = rig.clock.nowMs();
  rig.clock.advance(6000);
  ASSERT_EQ(rig.target.steppedAt.size(), 2u);
  EXPECT_NEAR(rig.target.steppedAt[1], now + 5000, 1);
  rig.runner.setSpeed(0.5);
  const qint64 slow = rig.clock.nowMs();
  // At 07:01:10 now: 110 trip seconds to the next departure take 220 s at half speed.
  rig.clock.advance(200'000);
  EXPECT_EQ(rig.target.steppedAt.size(), 2u);
  rig.clock.advance(50'000);
  ASSERT_EQ(rig.target.steppedAt.size(), 3u);
  EXPECT_NEAR(rig.target.steppedAt[2], slow + 220'000, 2);
}

TEST(TripOnTheClock, TheDisplayTicksFourTimesASecondWhileRunningOnly) {
  Rig rig;
  ASSERT_TRUE(rig.runner.start("12", trip(), 1));
  rig.clock.advance(10'000);
  EXPECT_NEAR(rig.target.spoken, 40, 1);
  rig.runner.pause();
  rig.clock.advance(10'000);
  EXPECT_NEAR(rig.target.spoken, 40, 1);
  rig.runner.resume();
  rig.clock.advance(1'000);
  EXPECT_NEAR(rig.target.spoken, 44, 1);
}

TEST(TripOnTheClock, StopEndsTheTripAndItsTimers) {
  Rig rig;
  ASSERT_TRUE(rig.runner.start("12", trip(), 1));
  rig.clock.advance(3000);
  ASSERT_EQ(rig.target.steppedAt.size(), 1u);
  rig.runner.stop();
  EXPECT_EQ(rig.runner.state(), TripRunner::State::Idle);
  EXPECT_EQ(rig.clock.activeTimers(), 0);
  const int ticks = rig.target.spoken;
  rig.clock.advance(600'000);
  EXPECT_EQ(rig.target.steppedAt.size(), 1u);
  EXPECT_EQ(rig.target.spoken, ticks);
}

}  // namespace
