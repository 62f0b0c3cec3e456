// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for tests to shape: the time and timers of a simulated clock, a fixed wall time,
// and sleeps and event pumps that a test may override (a lamp test that costs nothing, clicks
// queued until the program lets events through).
#include <QDateTime>

#include "support/Clock.h"

struct TestClock : Clock {
  SimulatedClock sim;
  QDateTime fixed{QDate(2026, 3, 7), QTime(9, 5, 3)};
  TestClock() { sim.setPumpsApplication(false); }
  qint64 nowUs() const override { return sim.nowUs(); }
  QDateTime wallTime() const override { return fixed; }
  void sleep(int ms) override { sim.sleep(ms); }
  void processEvents() override { sim.processEvents(); }
  ClockTimer* createTimer(QObject* parent = nullptr) override { return sim.createTimer(parent); }
};

// The machine's clock, except that sleeps cost nothing.
struct NoWaitClock final : Clock {
  SteadyClock steady;
  qint64 nowUs() const override { return steady.nowUs(); }
  QDateTime wallTime() const override { return steady.wallTime(); }
  void sleep(int) override {}
  void processEvents() override { steady.processEvents(); }
  ClockTimer* createTimer(QObject* parent = nullptr) override { return steady.createTimer(parent); }
};
