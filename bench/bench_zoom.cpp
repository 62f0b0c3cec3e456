// SPDX-License-Identifier: GPL-3.0-or-later
// The board at its normal size, at 4x and in full screen: the repaint of one stop step
// against one 60 Hz frame, and the CPU share and frame rate of a long name scrolling.
// Run it on a large screen (Xvfb -screen 0 3840x2160x24) for the full-screen figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <ctime>

#include "BenchMain.h"
#include "board/Form1.h"
#include "board/TileLabel.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/OptionSettings.h"
#include "support/Clock.h"
#include "widgets/QtSupportLibrary.h"

namespace {

const QString kLongName = QStringLiteral("中央線快速西国分寺駅北口前");

double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// How often the calling thread has been switched out: each sleep it woke from, and each time
// the scheduler took the core from it.
long threadSwitches() {
  QFile status(QStringLiteral("/proc/thread-self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  long n = 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
      n += line.mid(line.indexOf(':') + 1).trimmed().toLong();
  return n;
}

const char* sizeName(int mode) { return mode == 0 ? "1x" : mode == 1 ? "4x" : "full screen"; }

struct Board {
  QtSupportLibrary support;
  SteadyClock clock;
  Form1 form{support, clock};
  OptionSettings settings;

  explicit Board(int mode) {
    form.FareDegitSet();
    form.PanelDefaultSet(settings, {});
    form.show();
    if (mode == 1) form.setZoom(4);
    if (mode == 2) form.setFullScreenBoard(true);
    settle();
  }

  // Until the window system has taken the window at its size and the first paints: a timing
  // started earlier would count the X server catching up with them.
  static void settle() {
    QEventLoop wait;
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec();
  }
};

// Mean, worst and how many of the repaints took longer than one 60 Hz frame.
struct FrameTimes {
  static constexpr double kFrameMs = 1000.0 / 60;
  double worst = 0;
  int overFrame = 0;
  void add(benchmark::State& state, double ms) {
    worst = std::max(worst, ms);
    overFrame += ms > kFrameMs;
    state.SetIterationTime(ms / 1000);
  }
  void report(benchmark::State& state) const {
    state.counters["worst_ms"] = worst;
    state.counters["frame_ms"] = kFrameMs;
    state.counters["over_frame"] = overFrame;
  }
};

qint64 labelTiles(const Form1& form) {
  qint64 n = 0;
  for (QLabel* l : form.lblSeiriNum)
    if (const auto* tile = dynamic_cast<const TileLabel*>(l)) n += tile->tilesMade();
  return n;
}

// What is painted with a step besides the parts that changed.
enum class Repaint {
  Step,         // nothing more
  WholeWindow,  // the whole window, as when the window system uncovers it
  Board,        // the program's own whole-board repaint: the board's rectangle, later
};

// One step: 32 new fares and a new name, the parts that changed painted and handed to the
// window system, with what `extra` asks for.
void stepRepaint(benchmark::State& state, Repaint extra) {
  Board b(int(state.range(0)));
  int stop = 0;
  FrameTimes times;
  const qint64 tiles0 = labelTiles(b.form);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    ++stop;
    for (int n = 1; n <= Form1::kFareParts; ++n) b.form.setDegitValue(n, 100 + (stop * 10 + n * 30) % 900);
    b.form.setChimei(stop % 2 ? QStringLiteral("市役所前") : QStringLiteral("中央病院"));
    if (extra == Repaint::WholeWindow) b.form.repaint();
    if (extra == Repaint::Board) b.form.updateBoard();
    QCoreApplication::processEvents();
    times.add(state, double(t.nsecsElapsed()) / 1e6);
  }
  times.report(state);
  // Labels drawn again rather than blitted from what they kept.
  state.counters["label_tiles_made"] = double(labelTiles(b.form) - tiles0);
  const QRect face = b.form.faceRect();
  state.SetLabel(QStringLiteral("%1, window %2x%3 px, board %4x%5 px")
                     .arg(sizeName(int(state.range(0))))
                     .arg(b.form.width())
                     .arg(b.form.height())
                     .arg(face.width())
                     .arg(face.height())
                     .toStdString());
}
void BM_StepRepaint(benchmark::State& state) { stepRepaint(state, Repaint::Step); }
void BM_WholeBoardRepaint(benchmark::State& state) { stepRepaint(state, Repaint::WholeWindow); }
void BM_BoardRectRepaint(benchmark::State& state) { stepRepaint(state, Repaint::Board); }
BENCHMARK(BM_StepRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_WholeBoardRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_BoardRectRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// The first paint at a new size: the board enters or leaves full screen (from 4x, or at 4x
// from 1x), painted whole and handed to the window system, each size's pictures drawn anew.
void BM_RepaintAfterSizeChange(benchmark::State& state) {
  const bool fullScreen = state.range(0) == 2;
  Board b(0);
  if (fullScreen) {
    b.form.setZoomChoice(4);
    Board::settle();
  }
  bool changed = false;
  FrameTimes times;
  const qint64 tiles0 = labelTiles(b.form);
  for (auto _ : state) {
    changed = !changed;
    QElapsedTimer t;
    t.start();
    if (fullScreen)
      b.form.setFullScreenBoard(changed);
    else
      b.form.setZoom(changed ? 4 : 1);
    b.form.repaint();
    QCoreApplication::processEvents();
    times.add(state, double(t.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    Board::settle();
    state.ResumeTiming();
  }
  times.report(state);
  state.counters["label_tiles_made"] = double(labelTiles(b.form) - tiles0);
  state.SetLabel(fullScreen ? "4x and full screen in turn" : "1x and 4x in turn");
}
BENCHMARK(BM_RepaintAfterSizeChange)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A 13-cell name scrolling for five seconds, moving the whole time.
void BM_ScrollFiveSeconds(benchmark::State& state) {
  constexpr double kCpuLimit = 0.01, kFpsLimit = 50;
  for (auto _ : state) {
    Board b(int(state.range(0)));
    ChimeiCtl_B& display = *b.form.ChimeiCtl;
    display.setScrollStartWait(0);
    display.SetChimei(kLongName);
    const qint64 frames0 = display.scrollFrames(), server0 = display.serverFrames();
    const double cpu0 = cpuSeconds(), uiCpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const long uiSwitches0 = threadSwitches();
    QElapsedTimer wall;
    wall.start();
    // exit, not quit: quit asks the windows to close, and the board refuses.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const double share = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) * 1e-9);
    const double uiShare = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - uiCpu0) / (double(wall.nsecsElapsed()) * 1e-9);
    const double uiWakes = double(threadSwitches() - uiSwitches0) / 5.0;
    const double fps = double(display.scrollFrames() - frames0) / 5.0;
    const double serverShare = double(display.serverFrames() - server0) / double(std::max<qint64>(1, display.scrollFrames() - frames0));
    display.SetChimei({});
    // The floor of any animation at this rate: a timer of the same beat that draws nothing.
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [] {});
    beat.start(16);
    const double idleCpu0 = cpuSeconds();
    wall.restart();
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const double timerShare = (cpuSeconds() - idleCpu0) / (double(wall.nsecsElapsed()) * 1e-9);
    state.counters["bare_timer_cpu_pct"] = 100 * timerShare;
    state.counters["cpu_pct"] = 100 * share;
    state.counters["cpu_ratio"] = share / kCpuLimit;
    state.counters["fps"] = fps;
    state.counters["fps_ratio"] = fps / kFpsLimit;
    state.counters["server_frames_pct"] = 100 * serverShare;
    state.counters["ui_thread_cpu_pct"] = 100 * uiShare;
    state.counters["ui_thread_wakeups_per_s"] = uiWakes;
    std::printf(
        "scroll at %s (display %dx%d px): cpu %.2f %% of a core (limit %.0f %%, ratio %.3f), %.1f fps "
        "(limit %.0f, ratio %.2f), %.0f %% of frames drawn by the X server; the UI thread %.2f %%, %.1f "
        "wake-ups/s; a bare timer of the same beat: %.2f %%\n",
        sizeName(int(state.range(0))), display.width(), display.height(), 100 * share, 100 * kCpuLimit,
        share / kCpuLimit, fps, kFpsLimit, fps / kFpsLimit, 100 * serverShare, 100 * uiShare, uiWakes,
        100 * timerShare);
  }
}
BENCHMARK(BM_ScrollFiveSeconds)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (const QScreen* s = QGuiApplication::primaryScreen())
    std::printf("screen %dx%d, %s\n", s->geometry().width(), s->geometry().height(),
                qPrintable(QGuiApplication::platformName()));
  return bench::runBenchmarks(argc, argv);
}
