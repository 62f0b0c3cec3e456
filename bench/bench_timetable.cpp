// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a hostile timetable: 10^6 trips of two stops each (2 * 10^6 rows, about 57 MiB, under
// the reader's size limit), departures spread over the day out of file order. A list keeps only
// the first trips by departure (Timetable::kMostTripsListed); the limit is the same read keeping
// every trip, as the reader did before. Each read runs in a child process of its own, so the
// peak resident memory (VmHWM, reset through clear_refs) is that read's alone.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <fstream>
#include <string>

#include "BenchMain.h"
#include "HugeTimetable.h"
#include "PeakMemory.h"
#include "formats/Timetable.h"

namespace {

struct ReadFigures {
  double peakMiB = 0, ms = 0, trips = 0, tripCount = 0;
};

// One read in a child: its peak above the child's memory before it, its time, what it kept.
ReadFigures readInChild(size_t maxTrips) {
  ReadFigures figures;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return figures;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = bench::statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    Timetable::ReadOptions options;
    options.maxTrips = maxTrips;
    const Timetable::Parsed parsed = Timetable::load(bench::hugeTimetable().path, options);
    ReadFigures out;
    out.ms = double(timer.nsecsElapsed()) / 1e6;
    out.peakMiB = double(bench::statusKiB("VmHWM:") - before) / 1024.0;
    out.trips = parsed.error ? -1 : double(parsed.trips.size());
    out.tripCount = double(parsed.tripCount);
    (void)!write(pipeEnds[1], &out, sizeof out);
    _exit(0);
  }
  close(pipeEnds[1]);
  if (child > 0) {
    (void)!read(pipeEnds[0], &figures, sizeof figures);
    waitpid(child, nullptr, 0);
  }
  close(pipeEnds[0]);
  return figures;
}

void runRead(benchmark::State& state, size_t maxTrips, bool memory) {
  (void)bench::hugeTimetable();
  ReadFigures last;
  for (auto _ : state) {
    last = readInChild(maxTrips);
    if (last.trips < 0) {
      state.SkipWithError("the timetable was refused");
      return;
    }
    state.SetIterationTime(memory ? last.peakMiB / 1000.0 : last.ms / 1000.0);
  }
  state.counters["peak_MiB"] = last.peakMiB;
  state.counters["read_ms"] = last.ms;
  state.counters["trips_kept"] = last.trips;
  state.counters["trips_in_file"] = last.tripCount;
}

// The figure's "time" is the peak in MiB / 1000 (so the ratio line compares memory).
void BM_HugeTimetablePeakMemory(benchmark::State& state) {
  runRead(state, Timetable::kMostTripsListed, true);
}
void BM_HugeTimetablePeakMemory_Limit(benchmark::State& state) { runRead(state, 0, true); }
void BM_HugeTimetableReadTime(benchmark::State& state) { runRead(state, Timetable::kMostTripsListed, false); }
void BM_HugeTimetableReadTime_Limit(benchmark::State& state) { runRead(state, 0, false); }

BENCHMARK(BM_HugeTimetablePeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeTimetablePeakMemory_Limit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeTimetableReadTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeTimetableReadTime_Limit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
