// SPDX-License-Identifier: GPL-3.0-or-later
// A click on "データ送り" or "データ戻し" to the board's new pixels on the screen, in the whole
// program: the click, DispData, the paints and the flush, until a grab of the board window
// from the screen shows the stop's final picture. The limit is one 60 Hz frame; beside it, the
// same click-to-screen time of a plain window of the board's size that only changes colour.
//
// The platform is the one QT_QPA_PLATFORM names (offscreen unless set; under Xvfb use xcb,
// where the grab reads the X server's pixels).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <array>
#include <memory>

#include "BenchProgram.h"
#include "app/Metrica.h"
#include "board/Form1.h"
#include "route/frmCtl.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

// The system clock, but the reset's lamp test does not keep the benchmark waiting.
class NoWaitClock final : public Clock {
 public:
  void sleep(int) override {}
  qint64 nowUs() const override { return m_steady.nowUs(); }
  QDateTime wallTime() const override { return m_steady.wallTime(); }
  void processEvents() override { m_steady.processEvents(); }
  ClockTimer* createTimer(QObject* parent = nullptr) override { return m_steady.createTimer(parent); }

 private:
  SteadyClock m_steady;
};

QImage onScreen(QWidget& w) {
  return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Milliseconds from act() to the first grab of w that equals want, the events handled
// meanwhile; negative when it never does.
double toScreen(QWidget& w, const std::function<void()>& act, const QImage& want) {
  QElapsedTimer t;
  t.start();
  act();
  for (;;) {
    QCoreApplication::processEvents();
    if (onScreen(w) == want) return double(t.nsecsElapsed()) / 1e6;
    if (t.elapsed() > 2000) return -1;
  }
}

// Lets every pending paint reach the screen.
QImage settled(QWidget& w) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 150) QCoreApplication::processEvents();
  return onScreen(w);
}

// A plain window that fills itself with one colour, the floor of any change reaching the screen.
class PlainWindow : public QWidget {
 public:
  QColor colour = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

void BM_StepClickToBoardOnScreen(benchmark::State& state) {
  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  services.tape = std::make_unique<NoTape>();
  services.clock = std::make_unique<NoWaitClock>();
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  frmCtl& panel = program.panel();
  Form1& board = program.board();
  // Route 12 from stop 3: 市民会館前 and 本町 are short names that stand still.
  panel.controller().reset(QStringLiteral("12"), QStringLiteral("3"));
  QImage at[2];
  at[0] = settled(board);
  panel.Command2[1]->click();
  at[1] = settled(board);
  panel.Command2[0]->click();
  settled(board);

  if (at[0] == at[1] || at[0].isNull()) {
    state.SkipWithError("the step did not change the board");
    return;
  }
  if (const QByteArray dir = qgetenv("ZIR4_SHOT_DIR"); !dir.isEmpty()) {
    at[0].save(QString::fromLocal8Bit(dir) + "/step-from.png");
    at[1].save(QString::fromLocal8Bit(dir) + "/step-to.png");
  }

  PlainWindow plain;
  plain.setFixedSize(board.size());
  // Below the board, so that neither covers the other on a real screen.
  plain.move(board.x(), board.y() + board.frameGeometry().height() + 20);
  plain.show();
  const std::array<QColor, 2> colours{QColor(0x202020), QColor(0xE0E0E0)};
  QImage plainAt[2];
  for (int i = 0; i < 2; ++i) {
    plain.colour = colours[size_t(i)];
    plain.update();
    plainAt[i] = settled(plain);
  }

  double stepMs = 0, plainMs = 0;
  int n = 0, forward = 1;
  for (auto _ : state) {
    stepMs += toScreen(
        board, [&] { panel.Command2[size_t(forward)]->click(); }, at[forward]);
    plainMs += toScreen(
        plain,
        [&] {
          plain.colour = colours[size_t(forward)];
          plain.update();
        },
        plainAt[forward]);
    forward = 1 - forward;
    ++n;
  }
  state.counters["figure"] = stepMs / n;
  state.counters["limit"] = kFrameMs;
  state.counters["ratio"] = stepMs / n / kFrameMs;
  state.counters["plain_window_ms"] = plainMs / n;
  state.SetLabel(
      "ms from a step click to the board's new pixels on screen, limit one 60 Hz frame; plain_window_ms: the "
      "same "
      "for a plain window of the board's size");
}
BENCHMARK(BM_StepClickToBoardOnScreen)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
