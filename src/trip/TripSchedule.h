// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When each step of a trip is due. Pure: the caller passes the monotonic clock's reading
// (milliseconds) to every call, so tests run a whole trip without waiting.
//
// The trip clock is timetable seconds. It is anchored at one (real, trip) pair and derived
// from the monotonic reading, never by adding up timer intervals, so a long trip does not
// drift and a late step does not push the later ones on. Pausing freezes the clock; a new
// speed re-anchors it where it stands.
#include <QtGlobal>
#include <vector>

#include "formats/Timetable.h"

class TripSchedule {
 public:
  // Real seconds between the start and the first departure, to see the first stop and hear
  // the route's opening announcement.
  static constexpr double kLeadSeconds = 2.0;

  TripSchedule() = default;
  TripSchedule(const Timetable::Trip& trip, double speed);

  void start(qint64 nowMs);
  void pause(qint64 nowMs);
  void resume(qint64 nowMs);
  void setSpeed(double speed, qint64 nowMs);

  bool started() const { return m_started; }
  bool paused() const { return m_paused; }
  double speed() const { return m_speed; }

  // The timetable time now, in seconds after the service day's midnight.
  double tripSeconds(qint64 nowMs) const;
  // Steps: step k leaves stop k (0-based) for stop k + 1, at stop k's departure.
  int stepCount() const { return int(m_stepAt.size()); }
  int stepTime(int k) const { return m_stepAt[size_t(k)]; }
  // How many steps are due by now.
  int dueSteps(qint64 nowMs) const;
  // Real milliseconds from now until step k is due (0 when it already is); -1 while paused
  // or when there is no such step.
  qint64 msUntilStep(int k, qint64 nowMs) const;
  // How late step k is when it is taken now, in real milliseconds (negative when early).
  double lateMs(int k, qint64 nowMs) const;
  // The trip is over once its clock reaches the last stop's arrival.
  int endTime() const { return m_end; }
  bool finished(qint64 nowMs) const { return m_started && tripSeconds(nowMs) >= m_end; }
  qint64 msUntilEnd(qint64 nowMs) const;

 private:
  qint64 msUntil(double tripTime, qint64 nowMs) const;

  std::vector<int> m_stepAt;
  int m_end = 0;
  double m_speed = 1.0;
  bool m_started = false;
  bool m_paused = false;
  qint64 m_anchorMs = 0;
  double m_anchorTrip = 0;
};
