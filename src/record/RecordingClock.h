// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated clock a recording runs on. It moves as SimulatedClock does; a blocking wait
// (the lamp test, a waited chime) is announced before time jumps over it, so the frames of
// that stretch are taken of the board as the wait leaves it on screen.
#include <functional>

#include "support/Clock.h"

class RecordingClock final : public Clock {
  Q_OBJECT
 public:
  explicit RecordingClock(QObject* parent = nullptr) : Clock(parent) {}

  qint64 nowUs() const override { return m_simulated.nowUs(); }
  QDateTime wallTime() const override { return m_simulated.wallTime(); }
  void sleep(int ms) override {
    if (ms > 0 && beforeSleep) beforeSleep(ms);
    m_simulated.sleep(ms);
  }
  void processEvents() override { m_simulated.processEvents(); }
  ClockTimer* createTimer(QObject* parent = nullptr) override { return m_simulated.createTimer(parent); }

  void advance(qint64 ms) { m_simulated.advance(ms); }
  void setWallTime(const QDateTime& time) { m_simulated.setWallTime(time); }

  // Called with the wait's length while the clock still stands at its start.
  std::function<void(int ms)> beforeSleep;

 private:
  SimulatedClock m_simulated;
};
