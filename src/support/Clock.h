// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one source of time: everything that moves with time (the stop-name scroll, the lamp
// test, waited chimes, a trip, the board's clock digits) reads it and takes its timers from
// it. The program runs on the steady clock; tests and recordings run on a simulated one that
// only moves when advanced, so minutes of a trip cost them nothing.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <map>
#include <set>

class ClockTimer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void start(int ms) = 0;
  // Starts again with the interval last given.
  void start() { start(interval()); }
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  virtual void setSingleShot(bool singleShot) = 0;
  virtual bool isSingleShot() const = 0;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;

 signals:
  void timeout();
};

class Clock : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Monotonic time since the clock was made.
  qint64 nowMs() const { return nowUs() / 1000; }
  virtual qint64 nowUs() const = 0;
  // The date and time of day, for tickets and the clock digits.
  virtual QDateTime wallTime() const = 0;
  // Blocks the caller for ms milliseconds (the lamp test, a waited chime's pause).
  virtual void sleep(int ms) = 0;
  // Lets pending events (and timers now due) run.
  virtual void processEvents() = 0;
  // A stopped timer on this clock, owned by parent.
  virtual ClockTimer* createTimer(QObject* parent = nullptr) = 0;

  // "mm-dd-yyyy", the ticket date.
  QString dateText() const { return wallTime().toString("MM-dd-yyyy"); }
  // "hh:mm:ss" on the 24-hour clock.
  QString timeText() const { return wallTime().toString("HH:mm:ss"); }
};

// The machine's monotonic clock; its timers are precise QTimers.
class SteadyClock final : public Clock {
  Q_OBJECT
 public:
  explicit SteadyClock(QObject* parent = nullptr);
  qint64 nowUs() const override;
  QDateTime wallTime() const override;
  void sleep(int ms) override;
  void processEvents() override;
  ClockTimer* createTimer(QObject* parent = nullptr) override;

 private:
  qint64 m_startNs;
};

// Time that moves only when told. advance() fires the timers that come due in time order,
// each seeing nowMs() at its due time. sleep() moves time on without firing anything, as a
// blocked thread runs no timers: those it passed fire late, at the next processEvents() or
// advance().
class SimulatedClock final : public Clock {
  Q_OBJECT
 public:
  explicit SimulatedClock(QObject* parent = nullptr);
  ~SimulatedClock() override;
  qint64 nowUs() const override { return m_nowUs; }
  QDateTime wallTime() const override;
  void sleep(int ms) override;
  void processEvents() override;
  ClockTimer* createTimer(QObject* parent = nullptr) override;

  void advance(qint64 ms);
  // The wall time now; it moves on with the clock from here.
  void setWallTime(const QDateTime& time);
  // Whether processEvents() also lets the application's own event queue run (on by default;
  // a test of pure logic without an application turns it off).
  void setPumpsApplication(bool pumps) { m_pumpsApplication = pumps; }
  // The timers started now, for tests.
  int activeTimers() const { return int(m_due.size()); }

 private:
  class Timer;
  friend class Timer;
  void schedule(Timer* timer, qint64 dueUs);
  void unschedule(Timer* timer);
  // Fires every timer due by untilUs, the clock standing at least at each one's due time.
  void fireDue(qint64 untilUs);

  qint64 m_nowUs = 0;
  QDateTime m_wallBase;
  qint64 m_wallBaseUs = 0;
  bool m_pumpsApplication = true;
  // Due time and start order, so timers due at once fire in the order they were started.
  std::multimap<std::pair<qint64, quint64>, Timer*> m_due;
  std::set<Timer*> m_timers;
  quint64 m_starts = 0;
  bool m_firing = false;
};
