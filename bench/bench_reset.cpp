// SPDX-License-Identifier: GPL-3.0-or-later
// The first reset of a run, from the click on "リセット" to the lamp test on the board, at the
// moment the reset starts its blocking wait; the limit is one frame at 60 Hz. The first reset
// builds the dot-matrix face, so every figure comes from a fresh process (this executable
// started again in a child mode) with the whole program started in it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "BenchMain.h"
#include "BenchProgram.h"
#include "app/Metrica.h"
#include "route/frmCtl.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// The system clock, except that the first long wait after the click is timed, not slept.
class LampClock final : public Clock {
 public:
  QElapsedTimer sinceClick;
  double lampMs = -1;
  void sleep(int ms) override {
    if (sinceClick.isValid() && lampMs < 0 && ms >= 1000) {
      lampMs = double(sinceClick.nsecsElapsed()) / 1e6;
      return;
    }
    m_steady.sleep(ms);
  }
  qint64 nowUs() const override { return m_steady.nowUs(); }
  QDateTime wallTime() const override { return m_steady.wallTime(); }
  void processEvents() override { m_steady.processEvents(); }
  ClockTimer* createTimer(QObject* parent = nullptr) override { return m_steady.createTimer(parent); }

 private:
  SteadyClock m_steady;
};

int childMain(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto clock = std::make_unique<LampClock>();
  LampClock* lamp = clock.get();
  Metrica::Services services;
  services.clock = std::move(clock);
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  frmCtl& panel = program.panel();
  // 系統 12, 区間 1, as keyed on the panel.
  for (int key : {10, 1, 2, 11, 1}) panel.CommandButton1[size_t(key)]->click();
  QCoreApplication::processEvents();
  lamp->sinceClick.start();
  panel.Command1[1]->click();
  std::printf("lamp %.3f\n", lamp->lampMs);
  std::fflush(stdout);
  std::_Exit(0);  // as the program itself ends: at once
}

double firstResetMs() {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-reset")});
  p.waitForFinished(60000);
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("lamp ")) return line.mid(5).toDouble();
  return -1;
}

void BM_FirstResetToLampTest(benchmark::State& state) {
  double totalMs = 0;
  for (auto _ : state) {
    const double ms = firstResetMs();
    if (ms < 0) {
      state.SkipWithError("the child showed no lamp test");
      return;
    }
    totalMs += ms;
    state.SetIterationTime(ms / 1e3);
  }
  const double meanMs = totalMs / double(state.iterations());
  state.counters["figure"] = meanMs;
  state.counters["limit"] = 1e3 * kFrameSeconds;
  state.counters["ratio"] = meanMs / (1e3 * kFrameSeconds);
  state.SetLabel("ms from the first reset's click to its lamp test, fresh process each");
}
BENCHMARK(BM_FirstResetToLampTest)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The limit: one frame at 60 Hz.
void BM_FirstResetToLampTest_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_FirstResetToLampTest_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child-reset") == 0) return childMain(argc, argv);
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
