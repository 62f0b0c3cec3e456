// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Monotonic time for the scroll animation, in microseconds. Tests give a fake.
#include <QElapsedTimer>
#include <QtGlobal>

class ScrollClock {
 public:
  virtual ~ScrollClock() = default;
  virtual qint64 nowUs() const = 0;
};

class SteadyScrollClock final : public ScrollClock {
 public:
  SteadyScrollClock() { m_timer.start(); }
  qint64 nowUs() const override { return m_timer.nsecsElapsed() / 1000; }

 private:
  QElapsedTimer m_timer;
};
