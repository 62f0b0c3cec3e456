// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds imported whole, as "zir4tool gtfs import FEED OUT --all" does, against only reading their
// CSV files: with the same reader, and with Python's csv module (no fare work at all). Two shapes:
// a mid-sized operator's feed whose fare rules name their route (700 stops, 561 trips, 25,245
// stop times, 65,340 fare rules at x1), and a zone-fare feed whose rules name no route and so
// apply to every route (183 zones, 33,489 rules at x1). Each also at x4, to show the growth.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "PeakMemory.h"
#include "formats/Csv.h"
#include "gtfs/Import.h"
#include "kana/KanaReading.h"

namespace {

constexpr int kTripsPerRoute = 17, kStopsPerTrip = 45;

enum class Shape { RouteRules, ZoneRules };

// Routes of 45 stops drawn from a pool, trips both ways (two patterns a route), a zone per
// stop, fares rising every two zones, so a pattern needs 23 ticket numbers.
//   RouteRules: 33*scale routes over 700*scale stops, a rule of the route for every pair of its
//   stops each way.
//   ZoneRules: 33*scale routes over 183*sqrt(scale) stops, a route-less rule for every pair of
//   zones (so the rules grow with the scale as well).
struct Feed {
  QTemporaryDir dir;
  Feed(Shape shape, int scale) {
    const bool zones = shape == Shape::ZoneRules;
    const int stopCount = zones ? int(std::lround(183 * std::sqrt(double(scale)))) : 700 * scale;
    const int routeCount = 33 * scale;
    QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    for (int s = 0; s < stopCount; ++s)
      stops += QStringLiteral("S%1,市民病院前%1,35.%2,139.%2,Z%1\n")
                   .arg(s)
                   .arg(s, 4, 10, QLatin1Char('0'))
                   .toUtf8();
    QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    QByteArray trips = "route_id,service_id,trip_id,trip_headsign\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    QByteArray fares = "fare_id,price,currency_type,payment_method,transfers\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    const int fareCount = zones ? stopCount / 2 + 1 : kStopsPerTrip / 2 + 1;
    for (int f = 0; f < fareCount; ++f)
      fares += QStringLiteral("F%1,%2,JPY,0,0\n").arg(f).arg(150 + 10 * f).toUtf8();
    // Zone feeds keep each route inside the pool, so its zones rise along it.
    auto stopOf = [&](int r, int k) {
      return zones ? (r * 13) % (stopCount - kStopsPerTrip) + k : (r * 13 + k) % stopCount;
    };
    for (int r = 0; r < routeCount; ++r) {
      routes += QStringLiteral("R%1,A1,%1,市民病院線%1,3\n").arg(r + 1).toUtf8();
      for (int t = 0; t < kTripsPerRoute; ++t) {
        const bool back = t % 2 == 1;
        const QString trip = QStringLiteral("R%1-%2").arg(r + 1).arg(t);
        trips += QStringLiteral("R%1,平日,%2,市民病院前%3\n")
                     .arg(r + 1)
                     .arg(trip)
                     .arg(stopOf(r, back ? 0 : kStopsPerTrip - 1))
                     .toUtf8();
        const int start = 6 * 3600 + t * 1800;
        for (int k = 0; k < kStopsPerTrip; ++k) {
          const int s = stopOf(r, back ? kStopsPerTrip - 1 - k : k);
          const int at = start + k * 120;
          const QString time =
              QStringLiteral("%1:%2:00").arg(at / 3600).arg(at / 60 % 60, 2, 10, QLatin1Char('0'));
          times += QStringLiteral("%1,%2,%2,S%3,%4\n").arg(trip, time).arg(s).arg(k + 1).toUtf8();
        }
      }
      if (zones) continue;
      for (int i = 0; i < kStopsPerTrip; ++i)
        for (int j = i + 1; j < kStopsPerTrip; ++j) {
          // Out and back: on the way back the stops come in reverse, so pairs are grouped from the end.
          const int out = j / 2 - i / 2, back = (kStopsPerTrip - 1 - i) / 2 - (kStopsPerTrip - 1 - j) / 2;
          rules += QStringLiteral("F%1,R%2,Z%3,Z%4\n")
                       .arg(out)
                       .arg(r + 1)
                       .arg(stopOf(r, i))
                       .arg(stopOf(r, j))
                       .toUtf8();
          rules += QStringLiteral("F%1,R%2,Z%3,Z%4\n")
                       .arg(back)
                       .arg(r + 1)
                       .arg(stopOf(r, j))
                       .arg(stopOf(r, i))
                       .toUtf8();
        }
    }
    if (zones)
      for (int a = 0; a < stopCount; ++a)
        for (int b = 0; b < stopCount; ++b)
          rules += QStringLiteral("F%1,,Z%2,Z%3\n").arg(std::abs(b / 2 - a / 2)).arg(a).arg(b).toUtf8();
    write(
        "agency.txt",
        "agency_id,agency_name,agency_url,agency_timezone\nA1,市民バス,http://example.invalid,Asia/Tokyo\n");
    write("stops.txt", stops);
    write("routes.txt", routes);
    write("trips.txt", trips);
    write("stop_times.txt", times);
    write("fare_attributes.txt", fares);
    write("fare_rules.txt", rules);
  }
  void write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
};

Feed& feed(Shape shape = Shape::RouteRules, int scale = 1) {
  static std::map<std::pair<Shape, int>, std::unique_ptr<Feed>> feeds;
  auto& f = feeds[{shape, scale}];
  if (!f) f = std::make_unique<Feed>(shape, scale);
  return *f;
}

Gtfs::ImportAllResult importAll(KanaReading& kana, const QString& out, Shape shape = Shape::RouteRules,
                                int scale = 1) {
  const Gtfs::LoadResult loaded = Gtfs::loadFeed(feed(shape, scale).dir.path());
  Gtfs::BuildOptions options;
  options.reading = [&kana](const QString& text) { return kana.reading(text); };
  return Gtfs::importAll(*loaded.loaded, out, out, options);
}

void importFeed(benchmark::State& state, Shape shape, int scale) {
  KanaReading kana;
  kana.load();  // the dictionary is loaded once per run of the tool, not per route
  (void)feed(shape, scale);
  size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir out;
    state.ResumeTiming();
    written = importAll(kana, out.path(), shape, scale).written.size();
  }
  state.counters["routes_written"] = double(written);
}

void BM_GtfsImportAll(benchmark::State& state) { importFeed(state, Shape::RouteRules, 1); }
BENCHMARK(BM_GtfsImportAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// The limit: the same seven files read from disk by the same CSV reader, nothing else.
void BM_GtfsImportAll_Limit(benchmark::State& state) {
  const QStringList names = QDir(feed().dir.path()).entryList(QDir::Files);
  for (auto _ : state) {
    size_t rows = 0;
    for (const QString& name : names) {
      QFile f(feed().dir.filePath(name));
      f.open(QIODevice::ReadOnly);
      rows += size_t(Gtfs::readCsv(f.readAll()).table.rowCount());
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_GtfsImportAll_Limit)->Unit(benchmark::kMillisecond)->Iterations(5);

// Python's csv module reading every file of the feed, timed inside Python (its start-up left out).
void pythonRead(benchmark::State& state, Shape shape, int scale) {
  const QString folder = feed(shape, scale).dir.path();
  const QString script = QStringLiteral(
      "import csv, os, sys, time\n"
      "t = time.perf_counter(); n = 0\n"
      "for name in sorted(os.listdir(sys.argv[1])):\n"
      "    with open(os.path.join(sys.argv[1], name), newline='', encoding='utf-8-sig') as f:\n"
      "        n += sum(1 for _ in csv.reader(f))\n"
      "print(time.perf_counter() - t, n)\n");
  for (auto _ : state) {
    QProcess python;
    python.start("python3", {"-c", script, folder});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
      state.SkipWithError("python3 could not read the feed");
      return;
    }
    state.SetIterationTime(python.readAllStandardOutput().split(' ').value(0).toDouble());
  }
}

// Both shapes at x1 and x4, each beside Python's read of the same files.
void BM_GtfsRouteRulesX1(benchmark::State& state) { importFeed(state, Shape::RouteRules, 1); }
void BM_GtfsRouteRulesX1_Limit(benchmark::State& state) { pythonRead(state, Shape::RouteRules, 1); }
void BM_GtfsRouteRulesX4(benchmark::State& state) { importFeed(state, Shape::RouteRules, 4); }
void BM_GtfsRouteRulesX4_Limit(benchmark::State& state) { pythonRead(state, Shape::RouteRules, 4); }
void BM_GtfsZoneRulesX1(benchmark::State& state) { importFeed(state, Shape::ZoneRules, 1); }
void BM_GtfsZoneRulesX1_Limit(benchmark::State& state) { pythonRead(state, Shape::ZoneRules, 1); }
void BM_GtfsZoneRulesX4(benchmark::State& state) { importFeed(state, Shape::ZoneRules, 4); }
void BM_GtfsZoneRulesX4_Limit(benchmark::State& state) { pythonRead(state, Shape::ZoneRules, 4); }
BENCHMARK(BM_GtfsRouteRulesX1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GtfsRouteRulesX1_Limit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_GtfsRouteRulesX4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GtfsRouteRulesX4_Limit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_GtfsZoneRulesX1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GtfsZoneRulesX1_Limit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_GtfsZoneRulesX4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GtfsZoneRulesX4_Limit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
// Peak resident memory of one whole import above the process before it (the peak is reset
// through clear_refs first). Run it alone for a fair figure: memory earlier benchmarks freed
// stays with the allocator and hides part of the peak.
void BM_GtfsImportAllPeakMemory(benchmark::State& state) {
  KanaReading kana;
  kana.load();
  (void)feed();
  for (auto _ : state) {
    QTemporaryDir out;
    const bench::PeakMemory peak = bench::peakMemoryOf([&] { importAll(kana, out.path()); });
    state.SetIterationTime(peak.aboveMiB / 1000.0);  // the figure, in "seconds" of MiB / 1000
    state.counters["peak_MiB"] = peak.aboveMiB;
    state.counters["process_peak_MiB"] = peak.processMiB;
  }
}
BENCHMARK(BM_GtfsImportAllPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
