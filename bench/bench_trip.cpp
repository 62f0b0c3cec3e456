// SPDX-License-Identifier: GPL-3.0-or-later
// How late each step of a trip run by its timetable comes, in the whole program with the real
// timers and the monotonic clock: route 57 of the sample pack, 21 stops, driven through the
// real board. The figure is the worst step's lateness of a run; the limit is 50 ms. The CPU
// column is the program's own use over the whole run, the event loop asleep between steps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "BenchMain.h"
#include "BenchProgram.h"
#include "app/Metrica.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "trip/TripRunner.h"

namespace {

constexpr double kLimitMs = 50;

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

// Departures every `gap` timetable seconds from 08:00:00.
Timetable::Trip evenTrip(int stops, int gap) {
  Timetable::Trip trip{"bench", "wd", "", {}};
  for (int i = 0; i < stops; ++i) trip.stops.push_back({i + 1, 8 * 3600 + i * gap, 8 * 3600 + i * gap});
  return trip;
}

void runTrip(benchmark::State& state, double speed, int gap) {
  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  services.tape = std::make_unique<NoTape>();
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  std::vector<double> late;
  for (auto _ : state) {
    TripRunner& runner = program.trips();
    if (!runner.start(QStringLiteral("57"), evenTrip(21, gap), speed)) {
      state.SkipWithError("route 57 did not reset");
      return;
    }
    // The event loop sleeps between the steps as it does in the program.
    QEventLoop loop;
    QObject::connect(&runner, &TripRunner::changed, &loop, [&] {
      if (runner.state() != TripRunner::State::Running) loop.quit();
    });
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    late = runner.lateness();
    std::sort(late.begin(), late.end());
    state.SetIterationTime(std::max(late.back(), 0.0) / 1000);
  }
  state.counters["steps"] = double(late.size());
  state.counters["median_ms"] = late[late.size() / 2];
  state.counters["worst_ms"] = late.back();
}

// 20 steps 10 timetable seconds apart: 167 ms apart at 60×, 1 s at 10×.
void BM_TripLateness60x(benchmark::State& state) { runTrip(state, 60, 10); }
void BM_TripLateness10x(benchmark::State& state) { runTrip(state, 10, 10); }
void BM_TripLateness60x_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kLimitMs / 1000);
}
void BM_TripLateness10x_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kLimitMs / 1000);
}

BENCHMARK(BM_TripLateness60x)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripLateness60x_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripLateness10x)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripLateness10x_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return bench::runBenchmarks(argc, argv);
}
