// SPDX-License-Identifier: GPL-3.0-or-later
// A GTFS-Realtime feed of 5,000 vehicles: the bytes parsed and the followed trip found (what the
// follower does with each read), and the same with the route's trip list made (what the ライブ
// page does). The parse runs on a pool thread; what stays on the window's thread is finding the
// trip in the parsed feed, or listing the route's trips. Every limit is one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchMain.h"
#include "gtfs-realtime.pb.h"
#include "live/FollowLogic.h"
#include "live/RealtimeFeed.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kVehicles = 5000;
constexpr qint64 kNow = 1700000000;

// Every vehicle on a trip of its own, 30 stops each, ids as operators write them.
const QByteArray& feed() {
  static const QByteArray bytes = [] {
    transit_realtime::FeedMessage m;
    m.mutable_header()->set_gtfs_realtime_version("2.0");
    m.mutable_header()->set_timestamp(kNow);
    for (int i = 0; i < kVehicles; ++i) {
      auto* e = m.add_entity();
      e->set_id("vehicle_" + std::to_string(i));
      auto* v = e->mutable_vehicle();
      v->mutable_trip()->set_trip_id("trip_2026-12-21_" + std::to_string(i));
      v->mutable_trip()->set_route_id("route_" + std::to_string(i % 200));
      v->mutable_trip()->set_start_date("20261221");
      v->mutable_vehicle()->set_id("bus_" + std::to_string(i));
      v->mutable_vehicle()->set_label("label " + std::to_string(i));
      v->set_current_stop_sequence(unsigned(i % 30 + 1));
      v->set_stop_id("stop_" + std::to_string(i % 997));
      v->set_current_status(transit_realtime::VehiclePosition::IN_TRANSIT_TO);
      v->set_timestamp(kNow - i % 60);
    }
    const std::string s = m.SerializeAsString();
    return QByteArray(s.data(), qsizetype(s.size()));
  }();
  return bytes;
}

// The followed trip: the feed's last vehicle, so the search goes through all of them.
Follow::TripStops followed(int i = kVehicles - 1) {
  Follow::TripStops t;
  t.tripId = QStringLiteral("trip_2026-12-21_%1").arg(i);
  t.routeId = QStringLiteral("route_%1").arg(i % 200);
  for (int s = 1; s <= 30; ++s) t.stops.push_back({s, QStringLiteral("stop_%1").arg(s), s, 0, 0});
  return t;
}

void BM_ParseAndFindTrip(benchmark::State& state) {
  const Follow::TripStops trip = followed();
  for (auto _ : state) {
    const Realtime::ParseResult r = Realtime::parse(feed());
    const Follow::Sighting s = Follow::locate(*r.feed, trip, kNow, 1);
    benchmark::DoNotOptimize(s.record);
  }
  state.counters["feed_bytes"] = double(feed().size());
  state.SetLabel("5000 vehicles");
}
BENCHMARK(BM_ParseAndFindTrip)->Unit(benchmark::kMillisecond);

void BM_ParseAndFindTrip_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_ParseAndFindTrip_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The window's thread's part of a read: the trip found in the parsed feed and decided on.
void BM_FindTripOnWindowThread(benchmark::State& state) {
  const Follow::TripStops trip = followed();
  const Realtime::Feed parsed = *Realtime::parse(feed()).feed;
  for (auto _ : state) {
    const Follow::Sighting s = Follow::locate(parsed, trip, kNow, 1);
    benchmark::DoNotOptimize(Follow::decide(s, 1, 30).steps);
  }
}
BENCHMARK(BM_FindTripOnWindowThread)->Unit(benchmark::kMillisecond);

void BM_FindTripOnWindowThread_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_FindTripOnWindowThread_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A route's 25 trips (one each of 25 routes' worth of route_ids) listed out of the same feed.
void BM_ParseAndListRoute(benchmark::State& state) {
  std::vector<Follow::TripStops> route;
  for (int i = 0; i < 25; ++i) route.push_back(followed(i * 200));
  for (auto _ : state) {
    const Realtime::ParseResult r = Realtime::parse(feed());
    const auto rows = Follow::listTrips(*r.feed, route, kNow);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel("5000 vehicles, the route's trips listed");
}
BENCHMARK(BM_ParseAndListRoute)->Unit(benchmark::kMillisecond);

void BM_ParseAndListRoute_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_ParseAndListRoute_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListRouteOnWindowThread(benchmark::State& state) {
  std::vector<Follow::TripStops> route;
  for (int i = 0; i < 25; ++i) route.push_back(followed(i * 200));
  const Realtime::Feed parsed = *Realtime::parse(feed()).feed;
  for (auto _ : state) {
    const auto rows = Follow::listTrips(parsed, route, kNow);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ListRouteOnWindowThread)->Unit(benchmark::kMillisecond);

void BM_ListRouteOnWindowThread_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_ListRouteOnWindowThread_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Of the parse, protobuf's own part.
void BM_ProtobufOnly(benchmark::State& state) {
  for (auto _ : state) {
    transit_realtime::FeedMessage m;
    m.ParseFromArray(feed().constData(), int(feed().size()));
    benchmark::DoNotOptimize(m.entity_size());
  }
}
BENCHMARK(BM_ProtobufOnly)->Unit(benchmark::kMillisecond);
}
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
