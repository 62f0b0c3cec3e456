// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows one trip of a GTFS-Realtime feed: reads the feed every few seconds, and steps the
// board to the stop its vehicle heads for. A failed read is retried, waiting longer each time;
// the user's own click pauses the follow, as it pauses a timetable run.
#include <QObject>
#include <QString>
#include <optional>

#include "live/FeedFetcher.h"
#include "live/FollowLogic.h"
#include "live/RealtimeFeed.h"
#include "trip/FeedParser.h"

class Clock;
class ClockTimer;
class LiveTarget;

class LiveFollower : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Following, Paused, Ended };

  LiveFollower(LiveTarget& target, Clock& clock, QObject* parent = nullptr);

  void setAddress(const QString& address) { m_address = address; }
  QString address() const { return m_address; }
  // At least five seconds.
  void setPollSeconds(int seconds);
  int pollSeconds() const { return m_pollMs / 1000; }
  FeedFetcher& fetcher() { return m_fetcher; }

  // Follows the trip from the board's stop now (the caller has reset the route).
  void start(const Follow::TripStops& trip);
  void stop();
  void pause(const QString& reason = QString());
  void resume();
  // A click of the user's on a step or reset button.
  void userIntervened();
  // Reads the feed now, unless a read is under way.
  void pollNow();

  State state() const { return m_state; }
  const Follow::TripStops& trip() const { return m_trip; }
  const Follow::Sighting& sighting() const { return m_sighting; }
  Follow::Verdict verdict() const { return m_verdict; }
  // The last feed that read, for the list of the route's trips.
  const std::optional<Realtime::Feed>& lastFeed() const { return m_feed; }
  // Reads that failed in a row, and the wait before the next read.
  int failures() const { return m_failures; }
  int nextDelayMs() const;
  // One line: the last good read, the vehicle's stop and status, or what went wrong.
  QString statusText() const;
  QString lastError() const { return m_error; }

 signals:
  void changed();
  void feedRead();
  // A read has ended, well or not (for tests and the list).
  void readDone();

 private:
  void onFetched(const FetchResult& result);
  void onParsed(const Realtime::ParseResult& parsed);
  void failed(const QString& problem);
  void apply();
  void takeSteps(int steps);
  void scheduleNext();
  qint64 wallSeconds() const;
  QString stopText(int record) const;

  LiveTarget& m_target;
  Clock& m_clock;
  ClockTimer* m_timer = nullptr;
  FeedFetcher m_fetcher;
  FeedParser m_parser;
  QString m_address;
  int m_pollMs = 15000;
  State m_state = State::Idle;
  Follow::TripStops m_trip;
  std::optional<Realtime::Feed> m_feed;
  Follow::Sighting m_sighting;
  Follow::Verdict m_verdict = Follow::Verdict::Waiting;
  int m_failures = 0;
  bool m_recovered = false;  // the read after failures: say that the feed is back
  QString m_error;
  QString m_pauseReason;
  qint64 m_lastGood = 0;  // wall seconds of the last good read
  bool m_stepFailed = false;
};
