// SPDX-License-Identifier: GPL-3.0-or-later
// How long the windows stop answering while following one trip of a hostile timetable
// (bench/HugeTimetable.h, 57 MiB): the follow as the program makes it, against the same
// one-trip read made in place on the window's thread, as the follow made it before. The
// figure is the longest gap between two ticks of a 5 ms timer on the window's thread, from the
// request until the follow has said how it went; its read time is a counter beside it.
// The same for the command line's trip (--route N --trip ID) from the start route until the
// trip runs and the 運行 window lists it, against the start route as it was: its one-trip read
// in place. The reset's lamp test (3 s on the window's thread at every reset) is left out of
// both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "BenchMain.h"
#include "BenchProgram.h"
#include "HugeTimetable.h"
#include "app/LiveFollowing.h"
#include "app/Metrica.h"
#include "formats/Timetable.h"
#include "route/PanelKeying.h"
#include "route/frmCtl.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "support/Clock.h"
#include "trip/TripRunner.h"
#include "trip/frmTrip.h"
#include "widgets/MessageBox.h"

namespace {

const QString kTrip = QStringLiteral("500000");

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

struct Figures {
  double longestGapMs = 0, untilSaidMs = 0;
  QString said;
};

// Runs the event loop from start() until it calls back (or done() holds, when given), timing
// the gaps between ticks.
template <class Start>
Figures measure(Start start, std::function<bool()> done = {}) {
  Figures f;
  QEventLoop loop;
  QElapsedTimer since, total;
  QTimer tick;
  tick.setInterval(5);
  bool ended = false;
  auto said = [&](const QString& why) {
    f.said = why;
    f.untilSaidMs = double(total.nsecsElapsed()) / 1e6;
    f.longestGapMs = std::max(f.longestGapMs, double(since.nsecsElapsed()) / 1e6);
    ended = true;
    loop.quit();
  };
  QObject::connect(&tick, &QTimer::timeout, [&] {
    f.longestGapMs = std::max(f.longestGapMs, double(since.nsecsElapsed()) / 1e6);
    since.restart();
    if (done && !ended && done()) said(QStringLiteral("done"));
  });
  tick.start();
  since.start();
  total.start();
  QTimer::singleShot(0, &loop, [&] { start(said); });
  QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
  if (!ended) loop.exec();
  return f;
}

void runFollow(benchmark::State& state, bool inPlace) {
  const QString folder = QFileInfo(bench::hugeTimetable().path).path();
  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  services.tape = std::make_unique<NoTape>();
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  program.settings.Text2[0] = folder;
  program.extra.liveUrl.clear();  // the follow ends at the missing address, once its trip is read
  Figures last;
  for (auto _ : state) {
    last = measure([&](const std::function<void(const QString&)>& said) {
      if (!inPlace) return program.live().follow(QStringLiteral("3"), kTrip, {}, 0, said);
      Timetable::ReadOptions options;
      options.onlyTrip = kTrip;
      const Timetable::Parsed parsed = Timetable::load(Timetable::pathFor(folder, "3"), options);
      said(parsed.trips.size() == 1 ? QStringLiteral("read") : QStringLiteral("not found"));
    });
    // Found, the follow goes on to ask for the feed's address.
    if (last.said != (inPlace ? QStringLiteral("read") : QStringLiteral("フィードのアドレスを入力してください"))) {
      state.SkipWithError("the trip was not read");
      return;
    }
    state.SetIterationTime(last.longestGapMs / 1000);
  }
  state.counters["until_said_ms"] = last.untilSaidMs;
}

void BM_FollowHugeTimetableLongestStall(benchmark::State& state) { runFollow(state, false); }
void BM_FollowHugeTimetableLongestStall_Limit(benchmark::State& state) { runFollow(state, true); }

// The steady clock without the reset's lamp test, a wait the reset makes whatever the
// timetable, so what is left is the read's.
struct NoLampTestClock : Clock {
  SteadyClock steady;
  qint64 nowUs() const override { return steady.nowUs(); }
  QDateTime wallTime() const override { return steady.wallTime(); }
  void sleep(int) override {}
  void processEvents() override { steady.processEvents(); }
  ClockTimer* createTimer(QObject* parent) override { return steady.createTimer(parent); }
};

// Route 12's fare files beside the hostile timetable as route 12's: the trip can run.
struct StartFolder {
  QTemporaryDir dir;
  StartFolder() {
    for (const QString name : {"12.hy3", "12tp.csv", "12.csv"})
      QFile::copy(ZIR4_DATA_DIR "/samples/" + name, dir.filePath(name));
    QFile::link(bench::hugeTimetable().path, dir.filePath("12tt.csv"));
  }
};

void runStartRoute(benchmark::State& state, bool inPlace) {
  const StartFolder folder;
  Figures last;
  QStringList said;
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    said << s.text;
    return QMessageBox::Ok;
  });
  for (auto _ : state) {
    Metrica::Services services;
    services.sound = std::make_unique<SilentSoundChannels>();
    services.tape = std::make_unique<NoTape>();
    services.clock = std::make_unique<NoLampTestClock>();
    Metrica program(std::move(services));
    bench::startOnSamples(program);
    program.settings.Text2[0] = folder.dir.path();
    program.startup.route = QStringLiteral("12");
    program.startup.trip = kTrip;
    QApplication::processEvents();
    last = measure(
        [&](const std::function<void(const QString&)>&) {
          if (!inPlace) return program.runStartupRoute();
          // The start route as it was: the one trip read in place, then run.
          Timetable::ReadOptions options;
          options.onlyTrip = kTrip;
          const Timetable::Parsed parsed = Timetable::load(Timetable::pathFor(folder.dir.path(), "12"), options);
          if (parsed.trips.size() != 1) return;
          PanelKeying::keyRoute(program.panel(), QStringLiteral("12"), QStringLiteral("1"));
          frmTrip& w = program.showTripWindow();
          w.reload();
          program.trips().start(QStringLiteral("12"), parsed.trips.front(), w.chosenSpeed());
        },
        [&] {
          return !said.isEmpty() || (program.trips().state() == TripRunner::State::Running &&
                                     program.tripWindow().lstTrips->topLevelItemCount() > 0);
        });
    if (!said.isEmpty() || program.trips().trip().tripId != kTrip) {
      state.SkipWithError("the trip did not run");
      break;
    }
    state.SetIterationTime(last.longestGapMs / 1000);
  }
  MessageBox::setHook({});
  state.counters["until_listed_ms"] = last.untilSaidMs;
}

void BM_StartRouteHugeTimetableLongestStall(benchmark::State& state) { runStartRoute(state, false); }
void BM_StartRouteHugeTimetableLongestStall_Limit(benchmark::State& state) { runStartRoute(state, true); }

BENCHMARK(BM_FollowHugeTimetableLongestStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowHugeTimetableLongestStall_Limit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartRouteHugeTimetableLongestStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartRouteHugeTimetableLongestStall_Limit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return bench::runBenchmarks(argc, argv);
}
