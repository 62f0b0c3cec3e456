// SPDX-License-Identifier: GPL-3.0-or-later
// A large network's feed, of the shape of the largest real feed the import was tried on
// (2,349 stops, about 435,000 stop times, a flat fare per route, US-style extra columns; about
// 26 MB of CSV), imported whole as "zir4tool gtfs import FEED OUT --all" does, against Python's
// csv module merely reading the same files (timed inside Python, and with its start-up beside
// it); the import's peak memory against the feed's CSV bytes; and the peak of refusing a small
// zip that unpacks to a 500 MB stop_times.txt of more rows than a feed may have.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <ctime>
#include <string>

#include "BenchMain.h"
#include "PeakMemory.h"
#include "gtfs/Import.h"
#include "kana/KanaReading.h"

namespace {

constexpr int kStops = 2349, kRoutes = 120, kTripsPerDirection = 60, kStopsPerTrip = 30;

struct BigFeed {
  QTemporaryDir dir;
  qint64 csvBytes = 0;
  BigFeed() {
    QByteArray stops = "stop_id,stop_code,stop_name,stop_desc,stop_lat,stop_lon,zone_id,location_type,parent_station\n";
    for (int s = 0; s < kStops; ++s)
      stops += QStringLiteral("S%1,%1,Main St & %1th Ave,,40.%2,-73.%2,,0,\n")
                   .arg(s)
                   .arg(s * 37 % 10000, 4, 10, QLatin1Char('0'))
                   .toUtf8();
    QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type,route_color\n";
    QByteArray trips = "route_id,service_id,trip_id,trip_headsign,direction_id,block_id,shape_id\n";
    QByteArray times =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,drop_off_type,"
        "shape_dist_traveled,timepoint\n";
    QByteArray fares = "fare_id,price,currency_type,payment_method,transfers\nF1,2.75,USD,0,\n";
    QByteArray rules = "fare_id,route_id\n";
    times.reserve(27 << 20);
    auto stopOf = [](int r, int k) { return (r * 19 + k * 7) % kStops; };
    for (int r = 0; r < kRoutes; ++r) {
      routes += QStringLiteral("R%1,A1,%1,Crosstown %1,3,0033CC\n").arg(r + 1).toUtf8();
      rules += QStringLiteral("F1,R%1\n").arg(r + 1).toUtf8();
      for (int t = 0; t < 2 * kTripsPerDirection; ++t) {
        const bool back = t % 2 == 1;
        const QString trip = QStringLiteral("R%1-%2-WKD").arg(r + 1).arg(t);
        trips += QStringLiteral("R%1,WKD,%2,Crosstown %3,%4,B%1,SH%1%4\n")
                     .arg(r + 1)
                     .arg(trip)
                     .arg(back ? QStringLiteral("West") : QStringLiteral("East"))
                     .arg(int(back))
                     .toUtf8();
        const int start = 5 * 3600 + t / 2 * 900;
        for (int k = 0; k < kStopsPerTrip; ++k) {
          const int s = stopOf(r, back ? kStopsPerTrip - 1 - k : k), at = start + k * 95;
          const QString time = QStringLiteral("%1:%2:%3")
                                   .arg(at / 3600, 2, 10, QLatin1Char('0'))
                                   .arg(at / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(at % 60, 2, 10, QLatin1Char('0'));
          times += QStringLiteral("%1,%2,%2,S%3,%4,,0,0,%5,%6\n")
                       .arg(trip, time)
                       .arg(s)
                       .arg(k + 1)
                       .arg(k * 412.5, 0, 'f', 1)
                       .arg(k % 5 == 0 ? 1 : 0)
                       .toUtf8();
        }
      }
    }
    write("agency.txt", "agency_id,agency_name,agency_url,agency_timezone\nA1,City Transit,http://example.invalid,"
                        "America/New_York\n");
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
    csvBytes += bytes.size();
  }
  QStringList files() const {
    QStringList paths;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) paths << dir.filePath(name);
    return paths;
  }
};

BigFeed& feed() {
  static BigFeed f;
  return f;
}

// The routes written; loadMs gets the time of reading the feed, the rest is building and writing.
size_t importAll(KanaReading& kana, const QString& out, double* loadMs = nullptr) {
  QElapsedTimer timer;
  timer.start();
  const Gtfs::LoadResult loaded = Gtfs::loadFeed(feed().dir.path());
  if (loadMs) *loadMs = double(timer.nsecsElapsed()) / 1e6;
  if (!loaded.loaded) return 0;
  Gtfs::BuildOptions options;
  options.reading = [&kana](const QString& text) { return kana.reading(text); };
  return Gtfs::importAll(*loaded.loaded, out, out, options).written.size();
}

struct PythonRead {
  double insideMs = 0;   // the read as Python times it
  double insideCpuMs = 0;  // the CPU time of it, which a loaded machine disturbs less
  double processMs = 0;  // the whole process, its start-up in
};

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Python's csv module reading every file once, row by row, and nothing else.
PythonRead pythonRead() {
  QElapsedTimer timer;
  timer.start();
  QProcess python;
  python.start(QStringLiteral("python3"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("import csv, sys, time\n"
                                          "t, c = time.perf_counter(), time.process_time()\n"
                                          "for p in sys.argv[1:]:\n"
                                          "    with open(p, newline='', encoding='utf-8-sig') as f:\n"
                                          "        for row in csv.reader(f): pass\n"
                                          "print(time.perf_counter() - t, time.process_time() - c)\n")} +
                   feed().files());
  if (!python.waitForFinished(600000) || python.exitCode() != 0) return {};
  const double processMs = double(timer.nsecsElapsed()) / 1e6;
  const QList<QByteArray> figures = python.readAllStandardOutput().trimmed().split(' ');
  return {figures.value(0).toDouble() * 1000.0, figures.value(1).toDouble() * 1000.0, processMs};
}

// The import and the Python read, one after the other in each iteration.
void BM_BigFeedImportAllAgainstPythonCsvRead(benchmark::State& state) {
  KanaReading kana;
  kana.load();
  (void)feed();
  size_t written = 0;
  double importMs = 0, importCpuMs = 0, pythonMs = 0, pythonCpuMs = 0, pythonProcessMs = 0, loadMs = 0;
  for (auto _ : state) {
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuMs();
    double load = 0;
    written = importAll(kana, out.path(), &load);
    loadMs += load;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    importCpuMs += cpuMs() - cpu;
    const PythonRead py = pythonRead();
    if (py.insideMs <= 0) {
      state.SkipWithError("python3 could not read the feed");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    importMs += ms;
    pythonMs += py.insideMs;
    pythonCpuMs += py.insideCpuMs;
    pythonProcessMs += py.processMs;
  }
  const double n = double(state.iterations());
  state.counters["figure"] = importMs / n;
  state.counters["limit"] = pythonMs / n;
  state.counters["ratio"] = importMs / pythonMs;
  state.counters["cpu_ms"] = importCpuMs / n;
  state.counters["python_cpu_ms"] = pythonCpuMs / n;
  state.counters["cpu_ratio"] = importCpuMs / pythonCpuMs;
  state.counters["python_process_ms"] = pythonProcessMs / n;
  state.counters["ratio_to_process"] = importMs / pythonProcessMs;
  state.counters["read_feed_ms"] = loadMs / n;
  state.counters["routes_written"] = double(written);
  state.counters["csv_MiB"] = double(feed().csvBytes) / 1048576.0;
}
BENCHMARK(BM_BigFeedImportAllAgainstPythonCsvRead)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of one whole import above the process before it (the peak is reset
// through clear_refs), against the feed's CSV bytes: the goal is at most twice them. Run it
// alone (--benchmark_filter=PeakMemory): memory freed by earlier runs hides part of the peak.
void BM_BigFeedImportAllPeakMemory(benchmark::State& state) {
  KanaReading kana;
  kana.load();
  (void)feed();
  for (auto _ : state) {
    QTemporaryDir out;
    const bench::PeakMemory peak = bench::peakMemoryOf([&] { importAll(kana, out.path()); });
    state.SetIterationTime(peak.aboveMiB / 1000.0);
    state.counters["figure"] = peak.aboveMiB;
    state.counters["limit"] = 2 * double(feed().csvBytes) / 1048576.0;
    state.counters["ratio_to_csv"] = peak.aboveMiB / (double(feed().csvBytes) / 1048576.0);
    state.counters["process_peak_MiB"] = peak.processMiB;
  }
}
BENCHMARK(BM_BigFeedImportAllPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A zip of under 2 MB whose stop_times.txt unpacks to 500 MB of rows that all read well, more
// of them than the row cap: the peak of reading it until it is refused (run it alone).
void BM_HugeStopTimesMemberPeakMemory(benchmark::State& state) {
  QTemporaryDir dir;
  const QString zip = dir.filePath(QStringLiteral("huge.zip"));
  const int made = QProcess::execute(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9)\n"
                      "z.writestr('stops.txt', 'stop_id,stop_name\\nA,Alpha\\nB,Beta\\n')\n"
                      "z.writestr('routes.txt', 'route_id,route_short_name\\nR1,1\\n')\n"
                      "z.writestr('trips.txt', 'route_id,service_id,trip_id\\nR1,WKD,T1\\n')\n"
                      "row = 'T1,06:28:00,06:28:00,A,1,Main St,0,1,0,1' + ' ' * 40 + '\\n'\n"
                      "with z.open('stop_times.txt', 'w', force_zip64=True) as f:\n"
                      "    f.write(b'trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,'\n"
                      "            b'pickup_type,drop_off_type,shape_dist_traveled,timepoint\\n')\n"
                      "    piece = (row * 10000).encode()\n"
                      "    for _ in range(500_000_000 // len(piece)): f.write(piece)\n"
                      "z.close()\n"),
       zip});
  if (made != 0) {
    state.SkipWithError("python3 could not make the zip");
    return;
  }
  for (auto _ : state) {
    Gtfs::LoadResult loaded;
    const bench::PeakMemory peak = bench::peakMemoryOf([&] { loaded = Gtfs::loadFeed(zip); });
    if (loaded.loaded || !loaded.error.contains(QStringLiteral("上限"))) {
      state.SkipWithError("the zip was not refused by the row cap");
      return;
    }
    state.SetIterationTime(peak.aboveMiB / 1000.0);
    state.counters["peak_MiB"] = peak.aboveMiB;
    state.counters["process_peak_MiB"] = peak.processMiB;
    state.counters["zip_MiB"] = double(QFileInfo(zip).size()) / 1048576.0;
  }
}
BENCHMARK(BM_HugeStopTimesMemberPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
