// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/FollowLogic.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "LiveFeedServer.h"
#include "live/RetryDelay.h"

using namespace LiveTest;
using Follow::Verdict;

namespace {

constexpr qint64 kNow = 1700000000;

// Records 2..6 of the route, the feed's sequences 10, 20, ... and ids S2..S6; record 4's stop
// is visited again as the last (a loop).
Follow::TripStops loopTrip() {
  Follow::TripStops t;
  t.tripId = "T1";
  t.routeId = "R1";
  int seq = 10;
  for (int r : {2, 3, 4, 5, 6}) {
    t.stops.push_back({r, QStringLiteral("S%1").arg(r), seq, 0, 0});
    seq += 10;
  }
  t.stops.back().stopId = "S4";
  return t;
}

Realtime::Feed feedOf(const FeedBuilder& b) { return *Realtime::parse(b.bytes()).feed; }

}  // namespace

TEST(FollowLogic, VehicleMapsToRecordBySequenceElseStopId) {
  struct Case {
    const char* name;
    VehicleRow row;
    int fromRecord;
    int record;
  };
  const Case cases[] = {
      {"sequence", {"T1", "b", 30u, "S9", Status::InTransitTo, kNow}, 1, 4},
      {"stopped at", {"T1", "b", 20u, {}, Status::StoppedAt, kNow}, 1, 3},
      {"incoming", {"T1", "b", 50u, {}, Status::IncomingAt, kNow}, 1, 6},
      {"unknown sequence falls to id", {"T1", "b", 99u, "S5", Status::InTransitTo, kNow}, 1, 5},
      {"stop id", {"T1", "b", std::nullopt, "S3", Status::InTransitTo, kNow}, 1, 3},
      {"loop stop, first visit", {"T1", "b", std::nullopt, "S4", Status::InTransitTo, kNow}, 3, 4},
      {"loop stop, second visit", {"T1", "b", std::nullopt, "S4", Status::InTransitTo, kNow}, 5, 6},
      {"nothing known", {"T1", "b", 99u, "S99", Status::InTransitTo, kNow}, 1, 0},
  };
  for (const Case& c : cases) {
    const Realtime::Feed feed = feedOf(FeedBuilder(kNow).vehicle(c.row));
    const Follow::Sighting s = Follow::locate(feed, loopTrip(), kNow, c.fromRecord);
    EXPECT_EQ(s.source, Follow::Source::Vehicle) << c.name;
    EXPECT_EQ(s.record, c.record) << c.name;
  }
}

TEST(FollowLogic, DecisionsAgainstTheBoard) {
  struct Case {
    const char* name;
    int record;
    bool stale;
    Follow::Source source;
    int board;
    Verdict verdict;
    int steps;
  };
  using S = Follow::Source;
  const Case cases[] = {
      {"next stop", 4, false, S::Vehicle, 3, Verdict::Step, 1},
      {"stops skipped between reads", 6, false, S::Vehicle, 2, Verdict::Step, 4},
      {"same stop", 4, false, S::Vehicle, 4, Verdict::Holding, 0},
      {"glitch backwards", 3, false, S::Vehicle, 5, Verdict::Behind, 0},
      {"stale", 6, true, S::Vehicle, 2, Verdict::Stale, 0},
      {"unknown stop", 0, false, S::Vehicle, 2, Verdict::UnknownStop, 0},
      {"gone before the end", 0, false, S::None, 5, Verdict::Waiting, 0},
      {"gone after the last stop", 0, false, S::None, 6, Verdict::Ended, 0},
      {"trip update ahead", 5, false, S::TripUpdate, 3, Verdict::Step, 2},
  };
  for (const Case& c : cases) {
    Follow::Sighting s;
    s.source = c.source;
    s.record = c.record;
    s.stale = c.stale;
    const Follow::Decision d = Follow::decide(s, c.board, 6);
    EXPECT_EQ(d.verdict, c.verdict) << c.name;
    EXPECT_EQ(d.steps, c.steps) << c.name;
  }
}

TEST(FollowLogic, StaleByTheFeedsOrTheVehiclesTime) {
  struct Case {
    const char* name;
    quint64 header, vehicle;
    qint64 age;
    bool stale;
  };
  const Case cases[] = {
      {"fresh", kNow - 10, kNow - 20, 20, false},
      {"vehicle old", kNow - 10, kNow - 121, 121, true},
      {"feed old", kNow - 300, kNow - 5, 300, true},
      {"120 s is not yet stale", 0, kNow - 120, 120, false},
      {"no time at all", 0, 0, -1, false},
      {"clock ahead of ours", kNow + 30, 0, 0, false},
  };
  for (const Case& c : cases) {
    const Realtime::Feed feed = feedOf(FeedBuilder(c.header).vehicle({"T1", "b", 20u, {}, Status::InTransitTo, c.vehicle}));
    const Follow::Sighting s = Follow::locate(feed, loopTrip(), kNow, 1);
    EXPECT_EQ(s.age, c.age) << c.name;
    EXPECT_EQ(s.stale, c.stale) << c.name;
  }
}

TEST(FollowLogic, TripUpdateHeadsForTheFirstDepartureAhead) {
  Follow::TripStops trip = loopTrip();
  // Scheduled departures 08:00, 08:05, ... of 2023-11-14, local time.
  const qint64 day = QDateTime(QDate(2023, 11, 14), QTime(12, 0)).toSecsSinceEpoch() - 12 * 3600;
  for (size_t i = 0; i < trip.stops.size(); ++i) trip.stops[i].departure = trip.stops[i].arrival = 8 * 3600 + int(i) * 300;
  const qint64 at0805 = day + 8 * 3600 + 300;
  struct Case {
    const char* name;
    std::vector<StopRow> stops;
    qint64 now;
    int record;
  };
  const Case cases[] = {
      {"times given", {{10u, {}, at0805 - 300}, {20u, {}, at0805 - 1}, {30u, {}, at0805 + 60}}, at0805, 4},
      {"by stop id", {{std::nullopt, "S3", at0805 + 10}}, at0805, 3},
      {"skipped stop passed over", {{20u, {}, at0805 - 1}, {30u, {}, at0805 + 60, {}, true}, {40u, {}, at0805 + 200}}, at0805, 5},
      {"a delay holds for later stops", {{10u, {}, std::nullopt, 200}}, at0805 + 100, 3},
      {"all passed: the last stop", {{50u, {}, at0805 - 1000}}, at0805, 6},
      {"names no stop of ours", {{77u, "X", at0805 + 60}}, at0805, 0},
  };
  for (const Case& c : cases) {
    FeedBuilder b(quint64(c.now));
    b.tripUpdate("T1", c.stops, quint64(c.now));
    Realtime::Feed feed = feedOf(b);
    // The date the scheduled times are of, so the case does not hang on today's date.
    for (auto& u : feed.tripUpdates) u.startDate = "20231114";
    const Follow::Sighting s = Follow::locate(feed, trip, c.now, 1);
    EXPECT_EQ(s.source, Follow::Source::TripUpdate) << c.name;
    EXPECT_EQ(s.record, c.record) << c.name;
    EXPECT_EQ(s.statusName(), "TRIP_UPDATE");
  }
}

TEST(FollowLogic, ListsTheRoutesTripsOnce) {
  std::vector<Follow::TripStops> route{loopTrip()};
  route[0].tripId = "T1";
  const Realtime::Feed feed = feedOf(FeedBuilder(kNow)
                                         .vehicle({"T1", "bus1", 30u, {}, Status::StoppedAt, kNow - 7})
                                         .vehicle({"OTHER", "bus2", 1u, {}, Status::StoppedAt, kNow})
                                         .vehicle({"T9", "bus3", 1u, {}, Status::IncomingAt, kNow, "R1"})
                                         .tripUpdate("T1", {{40u, {}, kNow + 60}}));
  const auto rows = Follow::listTrips(feed, route, kNow);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].tripId, "T1");
  EXPECT_EQ(rows[0].vehicleId, "bus1");
  EXPECT_EQ(rows[0].record, 4);
  EXPECT_EQ(rows[0].status, "STOPPED_AT");
  EXPECT_EQ(rows[0].age, 7);
  // Of the route by its route_id, though the timetable does not have the trip.
  EXPECT_EQ(rows[1].tripId, "T9");
  EXPECT_EQ(rows[1].record, 0);
}

TEST(RetryDelay, DoublesUpToFiveMinutes) {
  EXPECT_EQ(RetryDelay::afterFailures(15000, 0), 15000);
  EXPECT_EQ(RetryDelay::afterFailures(15000, 1), 15000);
  EXPECT_EQ(RetryDelay::afterFailures(15000, 2), 30000);
  EXPECT_EQ(RetryDelay::afterFailures(15000, 5), 240000);
  EXPECT_EQ(RetryDelay::afterFailures(15000, 6), 300000);
  EXPECT_EQ(RetryDelay::afterFailures(15000, 1000), 300000);
  EXPECT_EQ(RetryDelay::clampPollSeconds(1), 5);
}
