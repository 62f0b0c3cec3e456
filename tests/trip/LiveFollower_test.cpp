// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LiveFollower.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "LiveFeedServer.h"
#include "live/LiveTarget.h"
#include "support/Clock.h"

using namespace LiveTest;

namespace {

// Follows a trip on a fake board from feeds served by a local server, with a simulated clock
// deciding when the next read is due. Each step sets the feed, moves the clock by the follower's
// own delay and waits for the read to finish, in that order, because moving the clock is what
// starts the request. The board notes its steps and the follower gives its verdict, state and
// status text, which the tests compare. Wall time starts at a fixed moment, so the ages of
// positions can be worked out.
const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1700000000);

// The board: records 1..6, each step noting whether it was announced.
struct FakeBoard final : LiveTarget {
  int record = 1;
  int count = 6;
  std::vector<bool> announced;
  int currentRecord() const override { return record; }
  QString stopName(int r) const override { return QStringLiteral("停留所%1").arg(r); }
  void stepOn(bool announce) override {
    // At the last record nothing moves and nothing is noted, so announced has exactly one entry
    // for each step taken.
    if (record >= count) return;
    ++record;
    announced.push_back(announce);
  }
};

// Records 1..6, the feed's sequences 1..6 and ids S1..S6.
Follow::TripStops trip() {
  Follow::TripStops t;
  t.tripId = "T1";
  // Record and sequence are the same number here, so a sequence in a feed below can be read
  // directly as the record expected on the board.
  for (int r = 1; r <= 6; ++r) t.stops.push_back({r, QStringLiteral("S%1").arg(r), r, 0, 0});
  return t;
}

// Holds everything a follow needs. The follower is built from board and clock and comes after
// them, so it is also destroyed before them.
struct Rig {
  FeedServer server;
  SimulatedClock clock;
  FakeBoard board;
  LiveFollower follower{board, clock};
  QString secret = QStringLiteral("SECRET-4f9a");

  Rig() {
    clock.setWallTime(kStart);
    // The key is in the query, so a status text that showed the full address would contain it;
    // read() looks for it after every read.
    follower.setAddress(server.url("/vp.pb?acl:consumerKey=" + secret));
    // Real time: long enough for a served answer on a loaded machine; the hanging answer's test
    // shortens it for that one read.
    follower.fetcher().setTimeoutMs(10000);
    // Small, so that the endless body is cut off quickly and does not run until the timeout.
    follower.fetcher().setLargestBody(64 * 1024);
  }
  qint64 now() const { return clock.wallTime().toSecsSinceEpoch(); }
  // T1 at the given stop, measured 5 seconds ago unless told otherwise. T2 stands at stop 1 in the
  // same feed to show that the follower picks its vehicle by trip.
  QByteArray at(unsigned seq, Status status, qint64 measuredAgo = 5) const {
    return FeedBuilder(quint64(now()))
        .vehicle({"T1", "bus7", seq, {}, status, quint64(now() - measuredAgo)})
        .vehicle({"T2", "bus8", 1u, {}, Status::StoppedAt, quint64(now())})
        .bytes();
  }
  // Waits for the read the last start or clock advance began.
  void read() {
    // The request is already under way when the spy is attached. That is early enough, because the
    // answer arrives through the event loop, which runs inside wait().
    QSignalSpy spy(&follower, &LiveFollower::readDone);
    // Generous: it returns as soon as the read is done, and a loaded machine can be slow.
    ASSERT_TRUE(spy.wait(20000)) << "no read";
    EXPECT_FALSE(follower.statusText().contains(secret)) << follower.statusText().toStdString();
  }
  void start() {
    follower.start(trip());
    read();
  }
  // The next poll, a poll interval on.
  void next(const QByteArray& feed) {
    // Must come before the clock moves, or the read could still be answered with the previous
    // feed.
    server.setFeed(feed);
    clock.advance(follower.nextDelayMs());
    read();
  }
};

}  // namespace

TEST(LiveFollower, StepsAsTheVehicleMovesStopByStop) {
  Rig rig;
  rig.server.setFeed(rig.at(2, Status::InTransitTo));
  rig.start();
  EXPECT_EQ(rig.board.record, 2);
  EXPECT_EQ(rig.board.announced, std::vector<bool>{true});
  EXPECT_TRUE(rig.follower.statusText().contains("bus7")) << rig.follower.statusText().toStdString();
  EXPECT_TRUE(rig.follower.statusText().contains("IN_TRANSIT_TO"));

  rig.next(rig.at(2, Status::StoppedAt));
  // The vehicle has now stopped at the stop it was heading for; the board already shows it, so
  // there is no second step.
  EXPECT_EQ(rig.board.record, 2);
  EXPECT_TRUE(rig.follower.statusText().contains("2「停留所2」 STOPPED_AT")) << rig.follower.statusText().toStdString();
  rig.next(rig.at(3, Status::IncomingAt));
  EXPECT_EQ(rig.board.record, 3);
  EXPECT_EQ(rig.board.announced, (std::vector<bool>{true, true}));
  // One request for each of the three reads: no poll was started in between.
  EXPECT_EQ(rig.server.requests(), 3);
  EXPECT_EQ(rig.follower.state(), LiveFollower::State::Following);
}

TEST(LiveFollower, StopsPassedBetweenReadsGoByQuietly) {
  Rig rig;
  rig.server.setFeed(rig.at(1, Status::StoppedAt));
  rig.start();
  rig.next(rig.at(5, Status::InTransitTo));
  EXPECT_EQ(rig.board.record, 5);
  // From 1 to 5 takes four steps. Stops 2, 3 and 4 have been passed and go by silently; only stop
  // 5, where the vehicle is heading, is announced.
  EXPECT_EQ(rig.board.announced, (std::vector<bool>{false, false, false, true}));
}

TEST(LiveFollower, NeverStepsBackOrOnStaleData) {
  Rig rig;
  rig.server.setFeed(rig.at(4, Status::InTransitTo));
  rig.start();
  ASSERT_EQ(rig.board.record, 4);
  rig.next(rig.at(2, Status::StoppedAt));
  EXPECT_EQ(rig.board.record, 4);
  EXPECT_EQ(rig.follower.verdict(), Follow::Verdict::Behind);
  EXPECT_TRUE(rig.follower.statusText().contains("手前")) << rig.follower.statusText().toStdString();

  // Stop 6 lies ahead and would move the board, so only the age of the position holds it back.
  rig.next(rig.at(6, Status::InTransitTo, 600));
  EXPECT_EQ(rig.board.record, 4);
  EXPECT_EQ(rig.follower.verdict(), Follow::Verdict::Stale);
  EXPECT_TRUE(rig.follower.statusText().contains("古い")) << rig.follower.statusText().toStdString();
  // The position was 600 seconds old when the feed was built, and the poll interval has been added
  // by the time it is read.
  EXPECT_GT(rig.follower.sighting().age, 600);
  // Fresh again: on it goes.
  rig.next(rig.at(5, Status::InTransitTo));
  EXPECT_EQ(rig.board.record, 5);
}

TEST(LiveFollower, TripLeavingTheFeedWaitsBeforeItsLastStopAndEndsAfter) {
  Rig rig;
  rig.server.setFeed(rig.at(5, Status::InTransitTo));
  rig.start();
  // A feed with another vehicle only: the read succeeds, but T1 is not in it.
  const QByteArray without = FeedBuilder(quint64(rig.now())).vehicle({"T2", "bus8", 1u, {}, Status::StoppedAt, 0}).bytes();
  rig.next(without);
  // The board is at stop 5 of 6, so the absence is taken as a gap in the data and the follow goes
  // on.
  EXPECT_EQ(rig.follower.verdict(), Follow::Verdict::Waiting);
  EXPECT_EQ(rig.follower.state(), LiveFollower::State::Following);
  EXPECT_TRUE(rig.follower.statusText().contains("T1")) << rig.follower.statusText().toStdString();
  rig.next(rig.at(6, Status::StoppedAt));
  // The same feed as before, but the board has now reached the last stop, so the missing trip
  // counts as finished.
  rig.next(without);
  EXPECT_EQ(rig.follower.state(), LiveFollower::State::Ended);
  // No more reads once ended.
  const int reads = rig.server.requests();
  rig.clock.advance(600000);
  EXPECT_EQ(rig.server.requests(), reads);
}

TEST(LiveFollower, FollowsATripUpdateOnlyFeed) {
  Rig rig;
  const qint64 t = rig.now();
  // Without a vehicle position the stop comes from the predicted times: stop 2 was a minute ago
  // and stop 3 is 30 seconds ahead, so the board goes to 3.
  rig.server.setFeed(FeedBuilder(quint64(t))
                         .tripUpdate("T1", {{2u, {}, t - 60}, {3u, {}, t + 30}, {4u, {}, t + 90}}, quint64(t), "bus7")
                         .bytes());
  rig.start();
  EXPECT_EQ(rig.board.record, 3);
  EXPECT_TRUE(rig.follower.statusText().contains("TRIP_UPDATE")) << rig.follower.statusText().toStdString();
}

// A failed read keeps the board where it is, tells why without the key, and is retried later
// each time; the next good read says the feed is back.
TEST(LiveFollower, FailedReadsAreRetriedLongerEachTime) {
  Rig rig;
  rig.server.setFeed(rig.at(2, Status::InTransitTo));
  rig.start();
  // The key is also in two of the bodies, so an error text that quoted the answer would be caught
  // by the check in read().
  const Answer failures[] = {{404, "no such feed " + rig.secret.toUtf8()},
                             {500, {}},
                             {200, {}, false, true},         // no answer
                             {200, "<html>" + rig.secret.toUtf8() + "</html>"},  // garbage
                             {200, {}, false, false, true}};  // endless body
  int lastDelay = rig.follower.nextDelayMs();
  for (const Answer& a : failures) {
    rig.server.setAnswer(a);
    // The hanging answer really waits for the timeout in real time, so it is cut to 300 ms for
    // that read alone.
    rig.follower.fetcher().setTimeoutMs(a.hang ? 300 : 10000);
    rig.clock.advance(rig.follower.nextDelayMs());
    rig.read();
    EXPECT_EQ(rig.board.record, 2);
    EXPECT_FALSE(rig.follower.lastError().isEmpty());
    EXPECT_TRUE(rig.follower.statusText().contains(rig.server.url("/vp.pb"))) << rig.follower.statusText().toStdString();
    // Equal is allowed, so the delay may stay the same from one failure to the next but must not
    // shrink.
    EXPECT_GE(rig.follower.nextDelayMs(), lastDelay);
    lastDelay = rig.follower.nextDelayMs();
  }
  EXPECT_EQ(rig.follower.failures(), 5);
  // Four minutes, sixteen times the 15 seconds that follow a good read.
  EXPECT_EQ(lastDelay, 240000);
  // Not before the wait is over.
  const int reads = rig.server.requests();
  // Stops one second short of the delay, so that a retry made too early shows up as an extra
  // request.
  rig.clock.advance(lastDelay - 1000);
  EXPECT_EQ(rig.server.requests(), reads);
  // Built after the long wait; made before it, the position would be about four minutes old when
  // read.
  rig.server.setFeed(rig.at(3, Status::InTransitTo));
  rig.clock.advance(1000);
  rig.read();
  EXPECT_EQ(rig.board.record, 3);
  EXPECT_EQ(rig.follower.failures(), 0);
  EXPECT_TRUE(rig.follower.statusText().contains("戻りました")) << rig.follower.statusText().toStdString();
  // One good read brings back the normal interval at once, with no gradual return.
  EXPECT_EQ(rig.follower.nextDelayMs(), 15000);
}

TEST(LiveFollower, UsersClickPausesTheFollow) {
  Rig rig;
  rig.server.setFeed(rig.at(2, Status::InTransitTo));
  rig.start();
  rig.follower.userIntervened();
  EXPECT_EQ(rig.follower.state(), LiveFollower::State::Paused);
  rig.server.setFeed(rig.at(4, Status::InTransitTo));
  const int reads = rig.server.requests();
  // A minute is four normal intervals, so a poll timer still running would have sent a request.
  rig.clock.advance(60000);
  EXPECT_EQ(rig.server.requests(), reads);
  EXPECT_EQ(rig.board.record, 2);
  // Resuming reads at once: the clock is not moved before the wait that follows.
  rig.follower.resume();
  rig.read();
  EXPECT_EQ(rig.board.record, 4);
}
