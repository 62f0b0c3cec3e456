// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one trip of a route's timetable: resets the route, then at each stop's departure
// (scaled by the speed) steps the board as the tape's "送り" or "データ送り" would. Steps are
// timed from the program's Clock through TripSchedule; the timer only wakes us.
#include <QObject>
#include <QString>
#include <vector>

#include "formats/Timetable.h"
#include "trip/TripSchedule.h"

class TripTarget;
class Clock;
class ClockTimer;

class TripRunner : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Running, Paused, Finished };
  static constexpr double kSpeeds[] = {1, 2, 5, 10, 30, 60};

  TripRunner(TripTarget& target, Clock& clock, QObject* parent = nullptr);

  // Resets the route and starts the trip; false when the reset was refused or the trip has
  // fewer than two stops.
  bool start(const QString& route, const Timetable::Trip& trip, double speed);
  void pause(const QString& reason = QString());
  void resume();
  void stop();
  void setSpeed(double speed);
  // A click of the user's on a step or reset button: the trip halts first so the two never
  // fight over the board.
  void userIntervened();

  State state() const { return m_state; }
  double speed() const { return m_schedule.speed(); }
  const Timetable::Trip& trip() const { return m_trip; }
  QString route() const { return m_route; }
  // "HH:MM:SS" of the timetable clock; empty when idle.
  QString clockText() const;
  // The stop the bus runs to next and its arrival, or the last stop once it is reached.
  QString nextText() const;
  // Why the trip stands, or what it does.
  QString statusText() const;
  // The median and worst lateness of the steps, for a tool tip; empty before the first step.
  QString latenessText() const;
  // How late each step taken so far was, in real milliseconds.
  const std::vector<double>& lateness() const { return m_late; }
  // Takes every step that is due and sets the timer for the next; the timer calls it.
  void poll();
  // The display timer: the clock shown moves on and the tape's following lines are spoken.
  void tick();

 signals:
  void changed();

 private:
  void arm();
  qint64 now() const;

  TripTarget& m_target;
  Clock& m_clock;
  ClockTimer* m_stepTimer;
  ClockTimer* m_displayTimer;
  Timetable::Trip m_trip;
  QString m_route;
  TripSchedule m_schedule;
  State m_state = State::Idle;
  int m_done = 0;  // steps taken
  int m_endSeconds = 0;  // the trip clock when the terminus was reached
  QString m_pauseReason;
  std::vector<double> m_late;
};
