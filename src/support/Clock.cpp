// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Clock.h"
#include "support/UiBlocking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// Implements one clock that follows real monotonic time and one whose time moves only through its
// own calls. The simulated clock keeps its running timers in m_due, ordered by due time and then
// by start order. Timers enter and leave it through schedule and unschedule, and fireDue emits the
// timeouts for advance and processEvents. Its sleep only moves the time, so timers that fall due
// meanwhile wait for the next of those two calls.
QElapsedTimer& monotonic() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}

// A steady clock's timer is a precise QTimer: a step due in a minute is not up to 5 % late.
class SteadyTimer final : public ClockTimer {
 public:
  explicit SteadyTimer(QObject* parent) : ClockTimer(parent), m_timer(this) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
  }
  void start(int ms) override { m_timer.start(std::max(0, ms)); }
  void stop() override { m_timer.stop(); }
  bool isActive() const override { return m_timer.isActive(); }
  void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }
  bool isSingleShot() const override { return m_timer.isSingleShot(); }
  void setInterval(int ms) override { m_timer.setInterval(std::max(0, ms)); }
  int interval() const override { return m_timer.interval(); }

 private:
  QTimer m_timer;
};

}  // namespace

// All steady clocks share one running timer; each keeps its own start, so nowUs() counts from its
// construction.
SteadyClock::SteadyClock(QObject* parent) : Clock(parent), m_startNs(monotonic().nsecsElapsed()) {}

qint64 SteadyClock::nowUs() const { return (monotonic().nsecsElapsed() - m_startNs) / 1000; }

QDateTime SteadyClock::wallTime() const { return QDateTime::currentDateTime(); }

void SteadyClock::sleep(int ms) {
  if (ms <= 0) return;
  const UiBlocking::Scope blocked;
  QThread::msleep(ulong(ms));
}

void SteadyClock::processEvents() { QCoreApplication::processEvents(); }

ClockTimer* SteadyClock::createTimer(QObject* parent) { return new SteadyTimer(parent); }

class SimulatedClock::Timer final : public ClockTimer {
 public:
  Timer(SimulatedClock* clock, QObject* parent) : ClockTimer(parent), m_clock(clock) { clock->m_timers.insert(this); }
  ~Timer() override {
    // The clock clears this pointer when it is destroyed first, and there is then nothing to
    // leave.
    if (!m_clock) return;
    m_clock->unschedule(this);
    m_clock->m_timers.erase(this);
  }
  void start(int ms) override {
    m_interval = std::max(0, ms);
    if (!m_clock) return;
    // A restart must drop the old entry first, or the timer would stand in m_due twice and fire
    // for both.
    m_clock->unschedule(this);
    m_clock->schedule(this, m_clock->m_nowUs + qint64(m_interval) * 1000);
  }
  void stop() override {
    if (m_clock) m_clock->unschedule(this);
  }
  bool isActive() const override { return m_active; }
  void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
  bool isSingleShot() const override { return m_singleShot; }
  void setInterval(int ms) override {
    m_interval = std::max(0, ms);
    // A running timer starts its new interval from now; a stopped one only remembers it for later.
    if (m_active) start(m_interval);
  }
  int interval() const override { return m_interval; }

  SimulatedClock* m_clock;
  bool m_active = false;
  bool m_singleShot = false;
  int m_interval = 0;
  // The key of this timer's entry in m_due, kept so that unschedule can find it; it has meaning
  // only while m_active is true.
  std::pair<qint64, quint64> m_key{};
};

SimulatedClock::SimulatedClock(QObject* parent)
    : Clock(parent), m_wallBase(QDate(2026, 1, 1), QTime(12, 0)) {}

SimulatedClock::~SimulatedClock() {
  // Timers owned elsewhere outlive the clock only as stopped ones.
  for (Timer* timer : m_timers) {
    timer->m_active = false;
    timer->m_clock = nullptr;
  }
}

// Wall time is the base plus the simulated time since it was set: set at 5,000,000 us and read at
// 7,500,000 us, it is 2500 ms past the base.
QDateTime SimulatedClock::wallTime() const { return m_wallBase.addMSecs((m_nowUs - m_wallBaseUs) / 1000); }

void SimulatedClock::setWallTime(const QDateTime& time) {
  m_wallBase = time;
  m_wallBaseUs = m_nowUs;
}

void SimulatedClock::sleep(int ms) {
  if (ms > 0) m_nowUs += qint64(ms) * 1000;
}

void SimulatedClock::processEvents() {
  if (m_pumpsApplication && QCoreApplication::instance()) QCoreApplication::processEvents();
  fireDue(m_nowUs);
}

ClockTimer* SimulatedClock::createTimer(QObject* parent) { return new Timer(this, parent); }

void SimulatedClock::advance(qint64 ms) {
  const qint64 until = m_nowUs + std::max<qint64>(0, ms) * 1000;
  fireDue(until);
  // fireDue leaves the time at the last timer fired, so the rest of the span is added here. A
  // handler that sleeps can already have passed until, and time must not go back: advancing 100 ms
  // from 0 with a handler at 90 that sleeps 50 ends at 140.
  m_nowUs = std::max(m_nowUs, until);
}

void SimulatedClock::schedule(Timer* timer, qint64 dueUs) {
  // The running number breaks ties, so timers due at the same moment fire in the order they were
  // started.
  timer->m_key = {dueUs, m_starts++};
  timer->m_active = true;
  m_due.emplace(timer->m_key, timer);
}

void SimulatedClock::unschedule(Timer* timer) {
  if (!timer->m_active) return;
  timer->m_active = false;
  const auto [first, last] = m_due.equal_range(timer->m_key);
  for (auto it = first; it != last; ++it)
    if (it->second == timer) {
      m_due.erase(it);
      break;
    }
}

void SimulatedClock::fireDue(qint64 untilUs) {
  // A timer started by a handler that runs inside another's timeout waits for the next round.
  if (m_firing) return;
  m_firing = true;
  while (!m_due.empty() && m_due.begin()->first.first <= untilUs) {
    Timer* timer = m_due.begin()->second;
    const qint64 due = m_due.begin()->first.first;
    m_due.erase(m_due.begin());
    timer->m_active = false;
    // A handler sees the time its timer was due, or the present time when the timer is overdue.
    m_nowUs = std::max(m_nowUs, due);
    if (!timer->m_singleShot) {
      // A repeating timer keeps its beat; one held up by a blocking wait starts a new beat from
      // now. An interval of 0 means "whenever idle", a millisecond of simulated time.
      const qint64 step = std::max<qint64>(1000, qint64(timer->m_interval) * 1000);
      qint64 next = due + step;
      // With a 100 ms interval, a beat due at 100 and the time already at 350, next would be 200;
      // it becomes 450 and the missed beats are dropped.
      if (next <= m_nowUs) next = m_nowUs + step;
      // The next beat is entered before the signal, so a handler that calls stop() or start() acts
      // on it and is not overruled afterwards.
      schedule(timer, next);
    }
    emit timer->timeout();
  }
  m_firing = false;
}
