// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Clock.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <vector>

namespace {

// One timeout, with the time the clock showed inside the handler rather than the time the timer
// was set for.
struct Fired {
  QString name;
  qint64 at;
};

TEST(SimulatedClock, AdvanceFiresDueTimersInTimeOrderEachAtItsDueTime) {
  SimulatedClock clock;
  std::vector<Fired> fired;
  auto timer = [&](const QString& name, int ms, bool single) {
    ClockTimer* t = clock.createTimer(&clock);
    t->setSingleShot(single);
    // name is captured by value because the handler runs after this helper has returned.
    QObject::connect(t, &ClockTimer::timeout, [&, name] { fired.push_back({name, clock.nowMs()}); });
    t->start(ms);
    return t;
  };
  timer("once", 250, true);
  ClockTimer* beat = timer("beat", 100, false);
  timer("late", 5000, true);
  // Up to 320 the beat is due at 100, 200 and 300, and the single shot at 250 falls between them.
  // The clock then stops at 320, not at the last timeout.
  clock.advance(320);
  ASSERT_EQ(fired.size(), 4u);
  const std::vector<std::pair<QString, qint64>> expected{{"beat", 100}, {"beat", 200}, {"once", 250}, {"beat", 300}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].name, expected[i].first) << i;
    EXPECT_EQ(fired[i].at, expected[i].second) << i;
  }
  EXPECT_EQ(clock.nowMs(), 320);
  // With the beat stopped and the single shot spent, only the timer at 5000 remains for the long
  // advance.
  beat->stop();
  EXPECT_FALSE(beat->isActive());
  fired.clear();
  clock.advance(10000);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].name, "late");
  EXPECT_EQ(fired[0].at, 5000);
}

TEST(SimulatedClock, SleepMovesTimeWithoutFiringAndPassedTimersFireLateAtTheNextPump) {
  SimulatedClock clock;
  clock.setPumpsApplication(false);
  ClockTimer* t = clock.createTimer(&clock);
  t->setSingleShot(true);
  std::vector<qint64> at;
  QObject::connect(t, &ClockTimer::timeout, [&] { at.push_back(clock.nowMs()); });
  t->start(100);
  // Time passes the due time of 100 with no timeout. The timeout comes once, from processEvents,
  // and its handler sees 3000.
  clock.sleep(3000);
  EXPECT_TRUE(at.empty());
  EXPECT_EQ(clock.nowMs(), 3000);
  clock.processEvents();
  EXPECT_EQ(at, std::vector<qint64>{3000});
  EXPECT_FALSE(t->isActive());
}

TEST(SimulatedClock, WallTimeMovesOnWithTheClock) {
  SimulatedClock clock;
  clock.setWallTime(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
  // One and a half seconds cross midnight, so the date must change along with the time.
  clock.advance(1500);
  EXPECT_EQ(clock.timeText(), "00:00:00");
  EXPECT_EQ(clock.dateText(), "03-08-2026");
}

TEST(SimulatedClock, ATimerRestartedOrDeletedInsideItsTimeoutAndTimersOutlivingTheClock) {
  auto clock = std::make_unique<SimulatedClock>();
  QObject owner;
  ClockTimer* t = clock->createTimer(&owner);
  t->setSingleShot(true);
  int count = 0;
  QObject::connect(t, &ClockTimer::timeout, [&] {
    // Each restart counts from the time of the timeout, so one advance of 100 holds all three, at
    // 10, 20 and 30.
    if (++count < 3) t->start(10);
  });
  t->start(10);
  clock->advance(100);
  EXPECT_EQ(count, 3);
  // Running again when the clock is destroyed, so that the clock's end is what stops it. The timer
  // itself survives because owner is its parent.
  t->start(10);
  clock.reset();
  EXPECT_FALSE(t->isActive());
  t->start(5);  // a dead clock's timer stays stopped
  EXPECT_FALSE(t->isActive());
}

TEST(SteadyClock, MovesOnAndItsTimersFire) {
  SteadyClock clock;
  const qint64 before = clock.nowUs();
  ClockTimer* t = clock.createTimer(&clock);
  t->setSingleShot(true);
  bool fired = false;
  QObject::connect(t, &ClockTimer::timeout, [&] { fired = true; });
  t->start(1);
  clock.sleep(5);
  // Real timers may come late, so events are pumped up to 100 times, ending at the first timeout.
  for (int i = 0; i < 100 && !fired; ++i) {
    clock.processEvents();
    clock.sleep(1);
  }
  EXPECT_TRUE(fired);
  // The first sleep of 5 ms alone accounts for the 5000 microseconds.
  EXPECT_GE(clock.nowUs() - before, 5000);
}

}  // namespace

namespace {

// A coarse timer may fire 5 % late: a step a minute ahead would come 3 s after its time.
TEST(SteadyClock, ItsTimersArePrecise) {
  SteadyClock clock;
  ClockTimer* t = clock.createTimer(&clock);
  const QTimer* inner = t->findChild<QTimer*>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->timerType(), Qt::PreciseTimer);
}

}  // namespace
