// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/TripSchedule.h"

#include <algorithm>
#include <cmath>

// Turns a trip's departures into step times and maps the caller's clock onto trip seconds. Due
// counts, waits and lateness all derive from tripSeconds(), which reads the one anchor pair that
// the start, pause, resume and speed calls move. The last stop gives no step, only the end.
TripSchedule::TripSchedule(const Timetable::Trip& trip, double speed) : m_speed(speed > 0 ? speed : 1.0) {
  for (size_t i = 0; i + 1 < trip.stops.size(); ++i) m_stepAt.push_back(trip.stops[i].departure);
  m_end = trip.stops.empty() ? 0 : trip.stops.back().arrival;
  m_anchorTrip = trip.firstDeparture() - kLeadSeconds * m_speed;
}

void TripSchedule::start(qint64 nowMs) {
  m_started = true;
  m_paused = false;
  m_anchorMs = nowMs;
}

void TripSchedule::pause(qint64 nowMs) {
  if (!m_started || m_paused) return;
  // Taken before m_paused is set: once paused, tripSeconds() returns only the old anchor.
  m_anchorTrip = tripSeconds(nowMs);
  m_anchorMs = nowMs;
  m_paused = true;
}

void TripSchedule::resume(qint64 nowMs) {
  if (!m_started || !m_paused) return;
  m_anchorMs = nowMs;
  m_paused = false;
}

void TripSchedule::setSpeed(double speed, qint64 nowMs) {
  if (speed <= 0) return;
  if (m_started) {
    // Read at the old speed, before m_speed changes, so the clock does not jump.
    m_anchorTrip = tripSeconds(nowMs);
    m_anchorMs = nowMs;
  } else {
    // Before the start the lead stays the same in real seconds.
    m_anchorTrip += kLeadSeconds * (m_speed - speed);
  }
  m_speed = speed;
}

double TripSchedule::tripSeconds(qint64 nowMs) const {
  if (!m_started || m_paused) return m_anchorTrip;
  return m_anchorTrip + double(nowMs - m_anchorMs) * m_speed / 1000.0;
}

int TripSchedule::dueSteps(qint64 nowMs) const {
  const double t = tripSeconds(nowMs);
  // A departure equal to t counts as due; the search needs ascending times.
  return int(std::upper_bound(m_stepAt.begin(), m_stepAt.end(), t,
                              [](double time, int at) { return time < double(at); }) -
             m_stepAt.begin());
}

qint64 TripSchedule::msUntil(double tripTime, qint64 nowMs) const {
  if (!m_started || m_paused) return -1;
  const double ms = (tripTime - tripSeconds(nowMs)) * 1000.0 / m_speed;
  // Rounded up, so a wait of 0.4 ms becomes 1 rather than ending before the step is due.
  return ms <= 0 ? 0 : qint64(std::ceil(ms));
}

qint64 TripSchedule::msUntilStep(int k, qint64 nowMs) const {
  if (k < 0 || k >= stepCount()) return -1;
  return msUntil(m_stepAt[size_t(k)], nowMs);
}

qint64 TripSchedule::msUntilEnd(qint64 nowMs) const { return msUntil(m_end, nowMs); }

double TripSchedule::lateMs(int k, qint64 nowMs) const {
  return (tripSeconds(nowMs) - m_stepAt[size_t(k)]) * 1000.0 / m_speed;
}
