// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/TripRunner.h"

#include <algorithm>
#include <cmath>

#include "support/Clock.h"
#include "trip/TripTarget.h"

namespace {
// The displayed clock only needs to change once a second; four times keeps it in step.
constexpr int kDisplayMs = 250;
// Safety net for a stop list that would never reach its record (a damaged table).
constexpr int kMostStepsPerStop = 301;
}  // namespace

TripRunner::TripRunner(TripTarget& target, Clock& clock, QObject* parent)
    : QObject(parent),
      m_target(target),
      m_clock(clock),
      m_stepTimer(clock.createTimer(this)),
      m_displayTimer(clock.createTimer(this)) {
  m_stepTimer->setSingleShot(true);
  connect(m_stepTimer, &ClockTimer::timeout, this, &TripRunner::poll);
  m_displayTimer->setInterval(kDisplayMs);
  connect(m_displayTimer, &ClockTimer::timeout, this, &TripRunner::tick);
}

qint64 TripRunner::now() const { return m_clock.nowMs(); }

bool TripRunner::start(const QString& route, const Timetable::Trip& trip, double speed) {
  stop();
  if (trip.stops.size() < 2) return false;
  m_trip = trip;
  m_route = route;
  m_done = 0;
  m_late.clear();
  m_pauseReason.clear();
  m_schedule = TripSchedule(m_trip, speed);
  if (!m_target.keyAndReset(route, m_trip.stops.front().stopIndex)) {
    m_state = State::Idle;
    emit changed();
    return false;
  }
  m_target.announceOpening();
  m_schedule.start(now());
  m_state = State::Running;
  m_displayTimer->start();
  poll();
  return true;
}

void TripRunner::poll() {
  if (m_state != State::Running) return;
  // Each step is due at its own moment: one that a blocking sound delayed is taken late,
  // and the ones after it keep theirs.
  while (m_state == State::Running && m_done < m_schedule.dueSteps(now())) {
    const int k = m_done++;
    m_late.push_back(m_schedule.lateMs(k, now()));
    const int target = m_trip.stops[size_t(k) + 1].stopIndex;
    for (int guard = 0; m_target.currentRecord() < target && guard < kMostStepsPerStop; ++guard) {
      const int before = m_target.currentRecord();
      m_target.stepOn();
      if (m_target.currentRecord() == before) break;  // the board went no further
    }
  }
  if (m_state == State::Running && m_done >= m_schedule.stepCount() && m_schedule.finished(now())) {
    m_state = State::Finished;
    m_endSeconds = int(std::floor(m_schedule.tripSeconds(now())));
    m_displayTimer->stop();
  }
  arm();
  emit changed();
}

void TripRunner::tick() {
  if (m_state == State::Running) m_target.continueAnnouncements();
  emit changed();
}

void TripRunner::arm() {
  m_stepTimer->stop();
  if (m_state != State::Running) return;
  const qint64 wait =
      m_done < m_schedule.stepCount() ? m_schedule.msUntilStep(m_done, now()) : m_schedule.msUntilEnd(now());
  if (wait >= 0) m_stepTimer->start(int(std::min<qint64>(wait, 24 * 3600 * 1000)));
}

void TripRunner::pause(const QString& reason) {
  if (m_state != State::Running) return;
  m_schedule.pause(now());
  m_state = State::Paused;
  m_pauseReason = reason;
  m_stepTimer->stop();
  m_displayTimer->stop();
  emit changed();
}

void TripRunner::resume() {
  if (m_state != State::Paused) return;
  m_schedule.resume(now());
  m_state = State::Running;
  m_pauseReason.clear();
  m_displayTimer->start();
  poll();
}

void TripRunner::stop() {
  m_stepTimer->stop();
  m_displayTimer->stop();
  if (m_state == State::Idle) return;
  m_state = State::Idle;
  emit changed();
}

void TripRunner::setSpeed(double speed) {
  if (speed <= 0) return;
  m_schedule.setSpeed(speed, now());
  arm();
  emit changed();
}

void TripRunner::userIntervened() { pause(tr("手動操作のため一時停止しました")); }

QString TripRunner::clockText() const {
  if (m_state == State::Idle) return QString();
  // The trip's clock stops at the terminus, whatever speed is chosen after.
  if (m_state == State::Finished) return Timetable::formatTime(m_endSeconds);
  return Timetable::formatTime(int(std::floor(m_schedule.tripSeconds(now()))));
}

QString TripRunner::nextText() const {
  if (m_state == State::Idle || m_trip.stops.empty()) return QString();
  // Once the bus has left its first stop, the stop the board shows is the one it runs to,
  // after a step of the user's too; before, it runs to the second.
  const int shown = m_target.currentRecord();
  auto heading = std::find_if(m_trip.stops.begin() + (m_done == 0 ? 1 : 0), m_trip.stops.end(),
                              [shown](const Timetable::StopTime& s) { return s.stopIndex >= shown; });
  if (heading == m_trip.stops.end() || heading + 1 == m_trip.stops.end()) {
    const Timetable::StopTime& last = m_trip.stops.back();
    return tr("終点 %1 %2 着").arg(m_target.stopName(last.stopIndex), Timetable::formatTime(last.arrival));
  }
  return tr("次は %1 %2 着").arg(m_target.stopName(heading->stopIndex), Timetable::formatTime(heading->arrival));
}

QString TripRunner::latenessText() const {
  if (m_late.empty()) return QString();
  std::vector<double> late = m_late;
  std::sort(late.begin(), late.end());
  return tr("ステップの遅れ: 中央値 %1 ms, 最大 %2 ms").arg(late[late.size() / 2], 0, 'f', 1).arg(late.back(), 0, 'f', 1);
}

QString TripRunner::statusText() const {
  switch (m_state) {
    case State::Idle:
      return tr("停止中");
    case State::Finished:
      return tr("終点に着きました");
    case State::Paused:
      return m_pauseReason.isEmpty() ? tr("一時停止中") : m_pauseReason;
    case State::Running:
      break;
  }
  if (m_done == 0)
    return tr("%1 発車 (%2 倍速)")
        .arg(Timetable::formatTime(m_trip.firstDeparture()))
        .arg(m_schedule.speed());
  return tr("運行中 (%1 倍速)").arg(m_schedule.speed());
}
