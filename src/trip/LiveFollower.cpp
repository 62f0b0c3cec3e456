// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LiveFollower.h"

#include <QDateTime>

#include "live/FeedAddress.h"
#include "live/LiveTarget.h"
#include "live/RetryDelay.h"
#include "support/Clock.h"

// Runs a read cycle for one trip: pollNow fetches the feed, onFetched hands the bytes to the
// parser, onParsed keeps the feed and lets apply move the board, and scheduleNext arms the timer
// that calls pollNow again. A failed fetch or parse goes through failed and rejoins the cycle,
// with a delay worked out from the failure count. m_state gates all this: outside Following,
// results are dropped and no timer is armed. The timer is single-shot, so the wait runs from the
// end of a read. Target and clock are held by reference and must outlive the follower.
LiveFollower::LiveFollower(LiveTarget& target, Clock& clock, QObject* parent)
    : QObject(parent), m_target(target), m_clock(clock), m_timer(clock.createTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_timer, &ClockTimer::timeout, this, &LiveFollower::pollNow);
  connect(&m_fetcher, &FeedFetcher::fetched, this, &LiveFollower::onFetched);
  connect(&m_parser, &FeedParser::parsed, this, &LiveFollower::onParsed);
}

// A wait already running keeps its length; the new interval counts when the timer is next armed.
void LiveFollower::setPollSeconds(int seconds) { m_pollMs = RetryDelay::clampPollSeconds(seconds) * 1000; }

qint64 LiveFollower::wallSeconds() const { return m_clock.wallTime().toSecsSinceEpoch(); }

int LiveFollower::nextDelayMs() const { return RetryDelay::afterFailures(m_pollMs, m_failures); }

void LiveFollower::start(const Follow::TripStops& trip) {
  // Drops the previous trip's timer and read first, so that no old result is taken for the new
  // trip and pollNow is not held off by a busy fetcher or parser.
  stop();
  m_trip = trip;
  m_state = State::Following;
  m_failures = 0;
  m_recovered = false;
  m_error.clear();
  m_sighting = {};
  m_verdict = Follow::Verdict::Waiting;
  // Zero means no good read since the start; statusText tests for it.
  m_lastGood = 0;
  pollNow();
  emit changed();
}

void LiveFollower::stop() {
  m_timer->stop();
  m_fetcher.cancel();
  m_parser.cancel();
  // Ended survives a stop, so the status line goes on telling how the follow finished; only start
  // leaves that state.
  if (m_state != State::Ended) m_state = State::Idle;
  emit changed();
}

void LiveFollower::pause(const QString& reason) {
  // A second click while paused changes nothing, so the first reason stays on show.
  if (m_state != State::Following) return;
  m_timer->stop();
  m_fetcher.cancel();
  m_parser.cancel();
  m_state = State::Paused;
  m_pauseReason = reason;
  emit changed();
}

void LiveFollower::resume() {
  if (m_state != State::Paused) return;
  m_state = State::Following;
  m_pauseReason.clear();
  // Reads at once. The failure count is kept, so a further failure goes on from it.
  pollNow();
  emit changed();
}

void LiveFollower::userIntervened() { pause(tr("手動操作があったため追跡を一時停止しました")); }

void LiveFollower::pollNow() {
  if (m_state != State::Following || m_fetcher.busy() || m_parser.busy()) return;
  // A call from outside may come during a wait; the pending timeout would otherwise start a
  // further read.
  m_timer->stop();
  m_fetcher.fetch(m_address);
}

void LiveFollower::scheduleNext() {
  // Checked here because apply may just have ended the follow.
  if (m_state == State::Following) m_timer->start(nextDelayMs());
}

void LiveFollower::onFetched(const FetchResult& result) {
  if (m_state != State::Following) return;
  if (!result.ok) return failed(result.error);
  m_parser.parse(result.bytes);
}

void LiveFollower::onParsed(const Realtime::ParseResult& parsed) {
  if (m_state != State::Following) return;
  if (!parsed.feed) return failed(parsed.error);
  m_feed = parsed.feed;
  // Must come before the count is cleared, as it tells whether this read ended a run of failures.
  m_recovered = m_failures > 0;
  m_failures = 0;
  m_error.clear();
  m_lastGood = wallSeconds();
  apply();
  emit feedRead();
  scheduleNext();
  emit changed();
  emit readDone();
}

void LiveFollower::failed(const QString& problem) {
  ++m_failures;
  m_error = problem;
  scheduleNext();
  emit changed();
  emit readDone();
}

void LiveFollower::apply() {
  // Read once, so that locate and decide judge the same board position.
  const int board = m_target.currentRecord();
  m_sighting = Follow::locate(*m_feed, m_trip, wallSeconds(), board);
  const Follow::Decision d = Follow::decide(m_sighting, board, m_trip.lastRecord());
  m_verdict = d.verdict;
  m_stepFailed = false;
  if (d.verdict == Follow::Verdict::Step) takeSteps(d.steps);
  if (d.verdict == Follow::Verdict::Ended) {
    m_timer->stop();
    m_state = State::Ended;
  }
}

void LiveFollower::takeSteps(int steps) {
  // Stops passed between two reads go by quietly; only the one the bus heads for is announced.
  for (int i = 0; i < steps; ++i) {
    const int before = m_target.currentRecord();
    // With three steps, the first two pass false and the third true.
    m_target.stepOn(i == steps - 1);
    if (m_target.currentRecord() == before) {
      m_stepFailed = true;  // the board would not step (cleared, or its last stop)
      return;
    }
  }
}

QString LiveFollower::stopText(int record) const {
  const QString name = m_target.stopName(record);
  return name.isEmpty() ? QString::number(record) : QStringLiteral("%1「%2」").arg(record).arg(name);
}

// The first match wins: a state other than Following, then the last error, then no read yet, and
// last the verdict on the latest feed.
QString LiveFollower::statusText() const {
  const QString shown = FeedAddress::shown(m_address);
  switch (m_state) {
    case State::Idle: return tr("追跡していません");
    case State::Paused: return m_pauseReason.isEmpty() ? tr("一時停止中") : m_pauseReason;
    case State::Ended:
      return tr("便 %1 は終点を過ぎてフィードから消えました。追跡を終わります").arg(m_trip.tripId);
    case State::Following: break;
  }
  if (!m_error.isEmpty()) {
    QString text = tr("%1: %2。%3 秒後にもう一度読みます (%4 回目の失敗)")
                       .arg(shown, m_error)
                       .arg(nextDelayMs() / 1000)
                       .arg(m_failures);
    if (m_lastGood > 0)
      text += tr("。最後に読めたのは %1").arg(QDateTime::fromSecsSinceEpoch(m_lastGood).toString("HH:mm:ss"));
    return text;
  }
  if (m_lastGood == 0) return tr("%1 を読んでいます…").arg(shown);
  QString text = tr("%1 更新").arg(QDateTime::fromSecsSinceEpoch(m_lastGood).toString("HH:mm:ss"));
  if (m_recovered) text = tr("フィードが戻りました。") + text;
  const Follow::Sighting& s = m_sighting;
  // A negative age means it is not known, and the text is left out.
  const QString age = s.age >= 0 ? tr(" (%1 秒前のデータ)").arg(s.age) : QString();
  const QString vehicle = s.vehicleId.isEmpty() ? tr("車両") : tr("車両 %1").arg(s.vehicleId);
  switch (m_verdict) {
    case Follow::Verdict::Waiting:
      return text + tr(": 便 %1 がフィードにありません。現れるのを待っています").arg(m_trip.tripId);
    // apply sets State::Ended along with this verdict, so the state switch above has already
    // returned.
    case Follow::Verdict::Ended: return text;
    case Follow::Verdict::UnknownStop:
      return text + tr(": %1 の停留所 (%2) が時刻表にありません。時刻表を取り込み直してください")
                        .arg(vehicle, s.stopText.isEmpty() ? tr("なし") : s.stopText);
    case Follow::Verdict::Stale:
      return text + tr(": %1 のデータが古いので進めません%2").arg(vehicle, age);
    case Follow::Verdict::Behind:
      return text + tr(": フィードでは %1 が %2 (表示より手前) です。戻しません%3")
                        .arg(vehicle, stopText(s.record), age);
    case Follow::Verdict::Step:
    case Follow::Verdict::Holding: break;
  }
  text += QStringLiteral(": %1 %2 %3%4").arg(vehicle, stopText(s.record), s.statusName(), age);
  if (m_stepFailed) text += tr("。表示を進められませんでした");
  return text;
}
