// SPDX-License-Identifier: GPL-3.0-or-later
// The stop-name scroll: CPU use and frame rate while a long name scrolls, and the cost of
// laying out a 20-cell name against printing the same 20 glyph cells with no face logic.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "scroller/GlyphCell.h"

namespace {

const QString kLongName = QStringLiteral("中央線快速西国分寺駅北口前");                  // 13 cells
const QString kTwentyCells = QStringLiteral("東京立川市役所前中央線快速西国分寺駅北口");  // 20 cells

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Runs the event loop for ms and returns the share of one core the process used.
double runLoopFor(int ms) {
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) * 1e-9);
}

void BM_ScrollTenSeconds(benchmark::State& state) {
  constexpr double kCpuLimit = 0.01, kFpsLimit = 50;
  for (auto _ : state) {
    ChimeiCtl_B display;
    display.ReadProperties(ChimeiCtl_B::boardStoredProperties());
    display.setScrollStartWait(0);  // moving the whole time: the dearest case
    display.show();
    display.SetChimei(kLongName);
    const qint64 frames0 = display.scrollFrames();
    const double share = runLoopFor(10'000);
    const double fps = double(display.scrollFrames() - frames0) / 10.0;

    // The same display moved by a loop that pumps events and repaints as fast as it can.
    display.SetChimei("");
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    double p = 192;
    while (wall.elapsed() < 2000) {
      QCoreApplication::processEvents();
      p -= display.Speed() / 200.0;
      display.repaint();
    }
    const double spinShare = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) * 1e-9);
    benchmark::DoNotOptimize(p);

    state.counters["cpu_pct"] = 100 * share;
    state.counters["cpu_limit_pct"] = 100 * kCpuLimit;
    state.counters["cpu_ratio"] = share / kCpuLimit;
    state.counters["spin_loop_cpu_pct"] = 100 * spinShare;
    state.counters["fps"] = fps;
    state.counters["fps_limit"] = kFpsLimit;
    state.counters["fps_ratio"] = fps / kFpsLimit;
    std::printf("scroll 10 s: cpu %.2f %% of a core (limit %.0f %%, ratio %.3f; a spinning loop: %.0f %%), "
                "%.1f fps (limit %.0f, ratio %.2f)\n",
                100 * share, 100 * kCpuLimit, share / kCpuLimit, 100 * spinShare, fps, kFpsLimit, fps / kFpsLimit);
  }
}
BENCHMARK(BM_ScrollTenSeconds)->Iterations(1)->Unit(benchmark::kSecond);

// SetChimei of a 20-cell name against the raw glyph work it contains: print each cell with
// one fixed font, sample its black pixels, set the dots on a strip.
void BM_SetChimeiVsRawGlyphs(benchmark::State& state) {
  ChimeiCtl_B display;
  display.setScrollStartWait(0);
  const QFont font = Faces::sixteenPixelFont(QStringLiteral("Unifont-JP"));
  QImage cell = GlyphCell::makeCell();
  QImage strip(37, 640, QImage::Format_ARGB32);
  const QRgb dot = qRgb(0xFF, 0xC0, 0x80);
  auto raw = [&] {
    strip.fill(Qt::transparent);
    for (int k = 0; k < kTwentyCells.size(); ++k) {
      GlyphCell::print(cell, font, kTwentyCells.mid(k, 1), 0, 0);
      const GlyphCell::Dots dots = GlyphCell::sample(cell);
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          if (GlyphCell::lit(dots, i, j)) strip.setPixel(2 + 2 * i, 32 * k + 2 * j, dot);
    }
  };
  constexpr int kRounds = 200;
  double setUs = 0, rawUs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRounds; ++r) display.SetChimei(kTwentyCells);
    setUs = double(t.nsecsElapsed()) / 1e3 / kRounds;
    t.restart();
    for (int r = 0; r < kRounds; ++r) raw();
    rawUs = double(t.nsecsElapsed()) / 1e3 / kRounds;
  }
  state.counters["setchimei_us"] = setUs;
  state.counters["raw_glyphs_us"] = rawUs;
  state.counters["ratio"] = setUs / rawUs;
  std::printf("SetChimei of 20 cells: %.1f us (limit: raw glyph drawing %.1f us, ratio %.2f)\n", setUs, rawUs,
              setUs / rawUs);
}
BENCHMARK(BM_SetChimeiVsRawGlyphs)->Iterations(5)->Unit(benchmark::kMicrosecond);

// At a pixel ratio of 2 the strip is drawn once more as round lamps, on the first paint after
// SetChimei; the limit is the SetChimei it follows.
void BM_LampStripAfterSetChimei(benchmark::State& state) {
  ChimeiCtl_B display;
  display.setScrollStartWait(0);
  constexpr int kRounds = 100;
  double setUs = 0, lampUs = 0;
  for (auto _ : state) {
    qint64 setNs = 0, lampNs = 0;
    for (int r = 0; r < kRounds; ++r) {
      QElapsedTimer t;
      t.start();
      display.SetChimei(kTwentyCells);
      setNs += t.nsecsElapsed();
      t.restart();
      benchmark::DoNotOptimize(display.renderViewport(2));
      lampNs += t.nsecsElapsed();
    }
    setUs = double(setNs) / 1e3 / kRounds;
    lampUs = double(lampNs) / 1e3 / kRounds;
  }
  state.counters["lamp_frame_us"] = lampUs;
  state.counters["setchimei_us"] = setUs;
  state.counters["ratio"] = lampUs / setUs;
  std::printf("first lamp frame after SetChimei of 20 cells: %.1f us (limit: the SetChimei, %.1f us; ratio %.2f)\n",
              lampUs, setUs, lampUs / setUs);
}
BENCHMARK(BM_LampStripAfterSetChimei)->Iterations(3)->Unit(benchmark::kMicrosecond);

// One scroll frame: the strip drawn into an opaque window surface at its present top, as it
// is held (premultiplied) against the same strip held unpremultiplied, which Qt converts on
// every draw; the limit is the latter.
void BM_StripFrameVsUnpremultiplied(benchmark::State& state) {
  ChimeiCtl_B display;
  display.setScrollStartWait(0);
  display.SetChimei(kTwentyCells);
  const QImage held = display.strip();
  const QImage plain = held.convertToFormat(QImage::Format_ARGB32);
  QImage surface(36, 192, QImage::Format_RGB32);
  constexpr int kFrames = 2000;
  double heldNs = 0, plainNs = 0;
  for (auto _ : state) {
    for (int round = 0; round < 2; ++round) {
      const QImage& strip = round == 0 ? held : plain;
      QPainter painter(&surface);
      QElapsedTimer t;
      t.start();
      for (int f = 0; f < kFrames; ++f) {
        painter.fillRect(surface.rect(), Qt::darkGray);
        painter.drawImage(QPointF(0, 192 - f % 800), strip);
      }
      (round == 0 ? heldNs : plainNs) = double(t.nsecsElapsed()) / kFrames;
    }
  }
  if (held.format() != QImage::Format_ARGB32_Premultiplied) state.SkipWithError("the strip is not premultiplied");
  state.counters["frame_ns"] = heldNs;
  state.counters["unpremultiplied_frame_ns"] = plainNs;
  state.counters["ratio"] = heldNs / plainNs;
  std::printf("strip frame: %.0f ns (limit: the same strip unpremultiplied, %.0f ns; ratio %.2f)\n", heldNs, plainNs,
              heldNs / plainNs);
}
BENCHMARK(BM_StripFrameVsUnpremultiplied)->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Faces::installFaceSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
