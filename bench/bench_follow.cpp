// SPDX-License-Identifier: GPL-3.0-or-later
// How long the windows stop answering while following one trip of a hostile timetable
// (bench/HugeTimetable.h, 57 MiB): the follow as the program makes it, against the same
// one-trip read made in place on the window's thread, as the follow made it before. The
// figure is the longest gap between two ticks of a 5 ms timer on the window's thread, from the
// request until the follow has said how it went; its read time is a counter beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "BenchMain.h"
#include "BenchProgram.h"
#include "HugeTimetable.h"
#include "app/LiveFollowing.h"
#include "app/Metrica.h"
#include "formats/Timetable.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"

namespace {

const QString kTrip = QStringLiteral("500000");

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

struct Figures {
  double longestGapMs = 0, untilSaidMs = 0;
  QString said;
};

// Runs the event loop from start() until it calls back, timing the gaps between ticks.
template <class Start>
Figures measure(Start start) {
  Figures f;
  QEventLoop loop;
  QElapsedTimer since, total;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    f.longestGapMs = std::max(f.longestGapMs, double(since.nsecsElapsed()) / 1e6);
    since.restart();
  });
  bool done = false;
  auto said = [&](const QString& why) {
    f.said = why;
    f.untilSaidMs = double(total.nsecsElapsed()) / 1e6;
    f.longestGapMs = std::max(f.longestGapMs, double(since.nsecsElapsed()) / 1e6);
    done = true;
    loop.quit();
  };
  tick.start();
  since.start();
  total.start();
  QTimer::singleShot(0, &loop, [&] { start(said); });
  QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
  if (!done) loop.exec();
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

BENCHMARK(BM_FollowHugeTimetableLongestStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowHugeTimetableLongestStall_Limit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return bench::runBenchmarks(argc, argv);
}
