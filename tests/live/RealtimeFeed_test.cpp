// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/RealtimeFeed.h"

#include <gtest/gtest.h>

#include "LiveFeedServer.h"

using namespace LiveTest;

TEST(RealtimeFeed, ReadsVehiclesAndTripUpdates) {
  const QByteArray bytes = FeedBuilder(1700000100)
                               .vehicle({"T1", "bus7", 4u, "S4", Status::StoppedAt, 1700000090, "R1"})
                               .vehicle({"T2", "bus8", std::nullopt, "S9", Status::IncomingAt, 0})
                               .tripUpdate("T3", {{5u, "S5", 1700000500}, {6u, {}, std::nullopt, 60, true}}, 1700000050)
                               .bytes();
  const Realtime::ParseResult r = Realtime::parse(bytes);
  ASSERT_TRUE(r.feed) << r.error.toStdString();
  const Realtime::Feed& feed = *r.feed;
  EXPECT_EQ(feed.timestamp, 1700000100);
  ASSERT_EQ(feed.vehicles.size(), 2u);
  const Realtime::VehiclePosition& a = feed.vehicles[0];
  EXPECT_EQ(a.tripId, "T1");
  EXPECT_EQ(a.routeId, "R1");
  EXPECT_EQ(a.vehicleId, "bus7");
  EXPECT_EQ(a.stopSequence, 4);
  EXPECT_EQ(a.stopId, "S4");
  EXPECT_EQ(a.status, Realtime::StopStatus::StoppedAt);
  EXPECT_EQ(a.timestamp, 1700000090);
  EXPECT_FALSE(feed.vehicles[1].stopSequence);
  EXPECT_EQ(feed.vehicles[1].status, Realtime::StopStatus::IncomingAt);
  ASSERT_EQ(feed.tripUpdates.size(), 1u);
  const Realtime::TripUpdate& u = feed.tripUpdates[0];
  ASSERT_EQ(u.stops.size(), 2u);
  EXPECT_EQ(u.stops[0].departureTime, 1700000500);
  EXPECT_EQ(u.stops[1].departureDelay, 60);
  EXPECT_TRUE(u.stops[1].skipped);
  EXPECT_EQ(feed.vehicleFor("T2"), &feed.vehicles[1]);
  EXPECT_EQ(feed.tripUpdateFor("T1"), nullptr);
}

// A status missing from the message is IN_TRANSIT_TO, as the reference says.
TEST(RealtimeFeed, MissingStatusIsInTransit) {
  transit_realtime::FeedMessage m;
  m.mutable_header()->set_gtfs_realtime_version("2.0");
  m.add_entity()->mutable_vehicle()->mutable_trip()->set_trip_id("T");
  const std::string s = m.SerializeAsString();
  const auto r = Realtime::parse(QByteArray(s.data(), qsizetype(s.size())));
  ASSERT_TRUE(r.feed);
  EXPECT_EQ(r.feed->vehicles.at(0).status, Realtime::StopStatus::InTransitTo);
}
