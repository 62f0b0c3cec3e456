// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the whole program to both windows painted, against a minimal Qt program that
// opens two plain windows of the same sizes holding as many widgets as the program's two
// windows do (plain labels and buttons); and the peak memory of each at rest.
//
// Each figure is taken from a fresh process (this executable started again in a child mode),
// so library loading, QApplication, GStreamer and the speech engine are all counted, and the
// two programs are launched alternately in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "app/Metrica.h"
#include "board/Form1.h"
#include "route/frmCtl.h"

namespace {

constexpr int kPanelWidth = 5295 / 15, kPanelHeight = 2595 / 15;
constexpr double kStartupTarget = 1.3;
constexpr int kRestMs = 1500;

// Reports once both windows have been painted: the board and the panel, known by their
// class in the program and by their names in the minimal one.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(std::function<void()> done) : m_done(std::move(done)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !m_done) return false;
    if (o->inherits("Form1") || o->objectName() == QLatin1String("board")) m_board = true;
    if (o->inherits("frmCtl") || o->objectName() == QLatin1String("panel")) m_panel = true;
    if (m_board && m_panel) {
      // Once this paint has been handed to the screen.
      QTimer::singleShot(0, m_done);
      m_done = nullptr;
    }
    return false;
  }

 private:
  bool m_board = false, m_panel = false;
  std::function<void()> m_done;
};

long statusKiB(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toLong();
  return -1;
}

int descendantWidgets(const QWidget& w) { return int(w.findChildren<QWidget*>().size()); }

// The child that counts the widgets of the program's board and panel once started.
int countMain(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Metrica program;
  program.start();
  std::printf("widgets %d %d\n", descendantWidgets(program.board()), descendantWidgets(program.panel()));
  std::fflush(stdout);
  std::_Exit(0);
}

// A plain window holding n plain widgets, every other one a label, as any Qt program shows.
void fillPlain(QWidget& window, int n) {
  for (int i = 0; i < n; ++i) {
    QWidget* w = i % 2 ? static_cast<QWidget*>(new QPushButton(QStringLiteral("リセット"), &window))
                       : new QLabel(QStringLiteral("運賃表示器"), &window);
    w->move((i * 37) % (window.width() - 60), (i * 11) % (window.height() - 20));
  }
}

// The child: start one of the two programs, say "painted", then either leave or rest and
// report memory. The minimal one gets the program's widget counts of board and panel.
int childMain(int argc, char** argv, bool metrica, bool rest, int boardWidgets, int panelWidgets) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program prepares the application as it does when started; the minimal one as any
  // Qt program does, with nothing of its own.
  if (metrica)
    Metrica::prepareApplication();
  else
    QApplication::setQuitOnLastWindowClosed(false);
  std::unique_ptr<Metrica> program;
  std::unique_ptr<QWidget> a, b;
  auto painted = [&] {
    // With the CPU time of every thread of the process so far, which a busy machine
    // disturbs far less than the wall-clock time.
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("painted %.3f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
    std::fflush(stdout);
    if (!rest) {
      QCoreApplication::exit(0);
      return;
    }
    QTimer::singleShot(kRestMs, [] {
      std::printf("rest %ld %ld\n", statusKiB("VmHWM:"), statusKiB("VmRSS:"));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  };

  PaintWatch watch(painted);
  if (metrica) {
    program = std::make_unique<Metrica>();
    program->start();
  } else {
    a = std::make_unique<QWidget>();
    b = std::make_unique<QWidget>();
    a->setObjectName(QStringLiteral("board"));
    b->setObjectName(QStringLiteral("panel"));
    a->setFixedSize(Form1::kWidth, Form1::kHeight);
    b->setFixedSize(kPanelWidth, kPanelHeight);
    fillPlain(*a, boardWidgets);
    fillPlain(*b, panelWidgets);
    b->show();
    a->show();
  }
  const int rc = app.exec();
  std::_Exit(rc);  // as the program itself ends: at once, without tearing down
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Launch {
  double paintedMs = 0, cpuMs = 0;
  long peakKiB = 0, rssKiB = 0;
};

// The widget counts of the program's board and panel, asked of a child once.
std::pair<int, int> programWidgets() {
  static const std::pair<int, int> counts = [] {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-count")});
    p.waitForFinished(30000);
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    return std::pair<int, int>(f.value(1).toInt(), f.value(2).toInt());
  }();
  return counts;
}

Launch launch(const char* mode, bool rest) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList args{QString::fromLatin1(mode)};
  if (rest) args << QStringLiteral("--rest");
  const auto [boardWidgets, panelWidgets] = programWidgets();
  args << QStringLiteral("--widgets") << QString::number(boardWidgets) << QString::number(panelWidgets);
  QElapsedTimer t;
  t.start();
  p.start(QCoreApplication::applicationFilePath(), args);
  Launch out;
  while (p.waitForReadyRead(30000) || p.canReadLine()) {
    while (p.canReadLine()) {
      const QByteArray line = p.readLine().trimmed();
      if (line.startsWith("painted")) {
        out.paintedMs = t.nsecsElapsed() / 1e6;
        out.cpuMs = line.mid(8).toDouble();
      }
      if (line.startsWith("rest ")) {
        const QList<QByteArray> f = line.split(' ');
        out.peakKiB = f.value(1).toLong();
        out.rssKiB = f.value(2).toLong();
      }
    }
    if (out.paintedMs > 0 && (!rest || out.peakKiB > 0)) break;
  }
  p.waitForFinished(10000);
  return out;
}

void BM_StartupToBothWindowsPainted(benchmark::State& state) {
  std::vector<double> programs, minimals, programCpu, minimalCpu;
  for (auto _ : state) {
    // Alternate so drift on a shared machine hits both alike.
    const Launch m = launch("--child-minimal", false), p = launch("--child-metrica", false);
    minimals.push_back(m.paintedMs);
    programs.push_back(p.paintedMs);
    minimalCpu.push_back(m.cpuMs);
    programCpu.push_back(p.cpuMs);
  }
  // Medians: a launch that another developer's build slowed down says nothing about either.
  const double program = median(programs), minimal = median(minimals);
  state.counters["figure"] = program;
  state.counters["limit"] = minimal;
  state.counters["ratio"] = minimal > 0 ? program / minimal : 0;
  const double cpuProgram = median(programCpu), cpuMinimal = median(minimalCpu);
  state.counters["cpu_ms"] = cpuProgram;
  state.counters["cpu_ms_limit"] = cpuMinimal;
  state.counters["cpu_ratio"] = cpuMinimal > 0 ? cpuProgram / cpuMinimal : 0;
  state.counters["target"] = kStartupTarget;
  const auto [boardWidgets, panelWidgets] = programWidgets();
  state.counters["widgets"] = boardWidgets + panelWidgets;
  state.SetLabel("ms from launch to both windows painted: Zir4 vs two plain Qt windows of as many widgets");
  std::fprintf(stderr,
               "start-up (medians): Zir4 %.1f ms, two plain windows of %d + %d widgets %.1f ms, ratio %.2f "
               "(target <= %.1f); CPU time %.1f ms against %.1f ms, ratio %.2f\n",
               program, boardWidgets, panelWidgets, minimal, minimal > 0 ? program / minimal : 0,
               kStartupTarget, cpuProgram, cpuMinimal, cpuMinimal > 0 ? cpuProgram / cpuMinimal : 0);
}
BENCHMARK(BM_StartupToBothWindowsPainted)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAtRest(benchmark::State& state) {
  Launch program, minimal;
  for (auto _ : state) {
    minimal = launch("--child-minimal", true);
    program = launch("--child-metrica", true);
  }
  state.counters["figure"] = program.peakKiB / 1024.0;
  state.counters["limit"] = minimal.peakKiB / 1024.0;
  state.counters["ratio"] = minimal.peakKiB > 0 ? double(program.peakKiB) / minimal.peakKiB : 0;
  state.counters["rss_MiB"] = program.rssKiB / 1024.0;
  state.SetLabel(
      "peak resident MiB after start-up and 1.5 s at rest: Zir4 vs two plain Qt windows of as many widgets");
  std::fprintf(stderr,
               "peak memory at rest: Zir4 %.1f MiB (now %.1f MiB), two plain windows %.1f MiB, ratio %.2f\n",
               program.peakKiB / 1024.0, program.rssKiB / 1024.0, minimal.peakKiB / 1024.0,
               minimal.peakKiB > 0 ? double(program.peakKiB) / minimal.peakKiB : 0);
}
BENCHMARK(BM_PeakMemoryAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bool rest = false;
  int boardWidgets = 0, panelWidgets = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rest") == 0) rest = true;
    if (std::strcmp(argv[i], "--widgets") == 0 && i + 2 < argc) {
      boardWidgets = std::atoi(argv[i + 1]);
      panelWidgets = std::atoi(argv[i + 2]);
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--child-count") == 0) return countMain(argc, argv);
    if (std::strcmp(argv[i], "--child-metrica") == 0)
      return childMain(argc, argv, true, rest, boardWidgets, panelWidgets);
    if (std::strcmp(argv[i], "--child-minimal") == 0)
      return childMain(argc, argv, false, rest, boardWidgets, panelWidgets);
  }
  // The parent needs an event dispatcher for QProcess only.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
