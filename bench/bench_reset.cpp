// SPDX-License-Identifier: GPL-3.0-or-later
// The first reset of a run, from the click on "リセット" to the lamp test on the board, at the
// moment the reset starts its blocking wait; the limit is one frame at 60 Hz. The first reset
// may build the dot-matrix face, so every figure comes from a fresh process (this executable
// started again in a child mode) with the whole program started in it. The child clicks either
// at once after start-up or, as a user does, once the windows are painted and the program has
// been idle a moment; a second reset in the same process is the later reset it is compared with.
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
  void click(QPushButton* button) {
    lampMs = -1;
    sinceClick.start();
    button->click();
  }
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

// The time a user takes at the least between the windows appearing and a click.
constexpr int kUserPauseMs = 300;

int childMain(int argc, char** argv, bool idleFirst) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto clock = std::make_unique<LampClock>();
  LampClock* lamp = clock.get();
  Metrica::Services services;
  services.clock = std::move(clock);
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  frmCtl& panel = program.panel();
  if (idleFirst) {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < kUserPauseMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
    }
  }
  // 系統 12, 区間 1, as keyed on the panel.
  for (int key : {10, 1, 2, 11, 1}) panel.CommandButton1[size_t(key)]->click();
  QCoreApplication::processEvents();
  lamp->click(panel.Command1[1]);
  const double first = lamp->lampMs;
  QCoreApplication::processEvents();
  lamp->click(panel.Command1[1]);
  std::printf("lamp %.3f %.3f\n", first, lamp->lampMs);
  std::fflush(stdout);
  std::_Exit(0);  // as the program itself ends: at once
}

struct Resets {
  double first = -1, later = -1;
};

Resets resetsMs(bool idleFirst) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(),
          {idleFirst ? QStringLiteral("--child-reset-idle") : QStringLiteral("--child-reset")});
  p.waitForFinished(60000);
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("lamp ")) {
      const QList<QByteArray> f = line.mid(5).split(' ');
      if (f.size() == 2) return {f[0].toDouble(), f[1].toDouble()};
    }
  return {};
}

// Arg 0: the click comes at once after start-up; arg 1: after the windows are painted and
// kUserPauseMs of idle time. Figures: the first reset, the later reset of the same process,
// and their ratio; the goal is half a frame.
void BM_FirstResetToLampTest(benchmark::State& state) {
  const bool idleFirst = state.range(0) == 1;
  double firstMs = 0, laterMs = 0;
  for (auto _ : state) {
    const Resets r = resetsMs(idleFirst);
    if (r.first < 0 || r.later < 0) {
      state.SkipWithError("the child showed no lamp test");
      return;
    }
    firstMs += r.first;
    laterMs += r.later;
    state.SetIterationTime(r.first / 1e3);
  }
  const double n = double(state.iterations());
  state.counters["figure"] = firstMs / n;
  state.counters["later_reset"] = laterMs / n;
  state.counters["first_vs_later"] = firstMs / laterMs;
  state.counters["limit"] = 1e3 * kFrameSeconds;
  state.counters["ratio"] = firstMs / n / (1e3 * kFrameSeconds);
  state.SetLabel(idleFirst ? "ms from the first reset's click to its lamp test, clicked after the windows were "
                             "painted and idle; fresh process each"
                           : "ms from the first reset's click to its lamp test, clicked at once; fresh process each");
}
BENCHMARK(BM_FirstResetToLampTest)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The limit: one frame at 60 Hz.
void BM_FirstResetToLampTest_Limit(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameSeconds);
}
BENCHMARK(BM_FirstResetToLampTest_Limit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child-reset") == 0) return childMain(argc, argv, false);
  if (argc > 1 && std::strcmp(argv[1], "--child-reset-idle") == 0) return childMain(argc, argv, true);
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
