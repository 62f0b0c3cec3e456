// SPDX-License-Identifier: GPL-3.0-or-later
// How long the windows stop answering while following one trip of a hostile timetable
// (bench/HugeTimetable.h, 57 MiB): the follow as the program makes it, against the same
// one-trip read made in place on the window's thread, as the follow made it before. The
// figure is the longest gap between two ticks of a 5 ms timer on the window's thread, from the
// request until the follow has said how it went; its read time is a counter beside it.
// The ライブ page keyed to that timetable's route with a feed of 200 vehicles on trips spread
// through it: from the page shown until its list is complete, a refresh of the same feed, a
// refresh of a feed naming one trip more, and one naming a trip of another route. The page reads the first trips by departure only,
// so most of the feed's trips lie after them.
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

#include <QLabel>
#include <QThreadPool>

#include "BenchMain.h"
#include "BenchProgram.h"
#include "HugeTimetable.h"
#include "PeakMemory.h"
#include "gtfs-realtime.pb.h"
#include "trip/LivePage.h"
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

// A feed file of vehicles on the timetable's trips: every 5,000th from 2,500 on, then more;
// foreign: one vehicle more, on a trip the file does not hold.
void writeFeed(const QString& path, int vehicles, bool foreign = false) {
  transit_realtime::FeedMessage m;
  m.mutable_header()->set_gtfs_realtime_version("2.0");
  m.mutable_header()->set_timestamp(quint64(QDateTime::currentSecsSinceEpoch()));
  for (int i = 0; i < vehicles; ++i) {
    const int trip = i < 200 ? 2500 + i * 5000 : 2501 + (i - 200) * 5000;
    auto* e = m.add_entity();
    e->set_id("v" + std::to_string(i));
    auto* v = e->mutable_vehicle();
    v->mutable_trip()->set_trip_id(QByteArray::number(trip).rightJustified(6, '0').toStdString());
    v->mutable_vehicle()->set_id("bus_" + std::to_string(i));
    v->set_current_stop_sequence(1);
    v->set_timestamp(quint64(QDateTime::currentSecsSinceEpoch()));
  }
  if (foreign) {
    auto* e = m.add_entity();
    e->set_id("elsewhere");
    e->mutable_vehicle()->mutable_trip()->set_trip_id("elsewhere-1");
    e->mutable_vehicle()->mutable_trip()->set_route_id("elsewhere");
  }
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(m.SerializeAsString()));
}

struct PageFigures {
  double longestGapMs = 0, listedMs = 0;  // the last change of the list, from the start
  int rows = 0;
};

// Runs the event loop from start() until the page has said all it will: no worker busy and the
// list unchanged for 400 ms.
PageFigures measurePage(LivePage& page, const std::function<void()>& start) {
  PageFigures f;
  QElapsedTimer since, total, lastList;
  int lists = 0;
  auto conn = QObject::connect(page.lstLive->model(), &QAbstractItemModel::modelReset, [&] {
    ++lists;
    f.listedMs = double(total.nsecsElapsed()) / 1e6;
    lastList.restart();
  });
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    f.longestGapMs = std::max(f.longestGapMs, double(since.nsecsElapsed()) / 1e6);
    since.restart();
    const bool reading = page.lblRoute->text().contains(QStringLiteral("読んでいます")) ||
                         page.lblStatus->text().contains(QStringLiteral("読んでいます"));
    if (lists > 0 && !reading && QThreadPool::globalInstance()->activeThreadCount() == 0 &&
        lastList.elapsed() > 400)
      loop.quit();
  });
  total.start();
  since.start();
  lastList.start();
  tick.start();
  QTimer::singleShot(0, &loop, start);
  QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(conn);
  f.rows = page.lstLive->topLevelItemCount();
  return f;
}

void BM_LivePageHugeTimetable(benchmark::State& state) {
  const QString folder = QFileInfo(bench::hugeTimetable().path).path();
  QTemporaryDir feedDir;
  const QString feed = feedDir.filePath("vehicles.pb");
  writeFeed(feed, 200);
  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  services.tape = std::make_unique<NoTape>();
  Metrica program(std::move(services));
  bench::startOnSamples(program);
  program.settings.Text2[0] = folder;
  program.extra.liveUrl = feed;
  program.extra.livePoll = 600;  // no refresh of its own while measured
  program.route.g_strRoute = QStringLiteral("3");
  frmTrip& w = program.showTripWindow();
  LivePage& page = *program.live().page();
  PageFigures first, poll, more, other;
  for (auto _ : state) {
    const bench::PeakMemory peak = bench::peakMemoryOf([&] { first = measurePage(page, [&] { w.showMode(&page); }); });
    state.counters["first_peak_MiB"] = peak.aboveMiB;
    poll = measurePage(page, [&] { page.refreshList(); });
    writeFeed(feed, 201);
    more = measurePage(page, [&] { page.refreshList(); });
    writeFeed(feed, 201, true);
    other = measurePage(page, [&] { page.refreshList(); });
    state.SetIterationTime(first.longestGapMs / 1000);
  }
  state.counters["first_listed_ms"] = first.listedMs;
  state.counters["first_rows"] = first.rows;
  state.counters["poll_gap_ms"] = poll.longestGapMs;
  state.counters["poll_listed_ms"] = poll.listedMs;
  state.counters["poll_rows"] = poll.rows;
  state.counters["more_gap_ms"] = more.longestGapMs;
  state.counters["more_listed_ms"] = more.listedMs;
  state.counters["more_rows"] = more.rows;
  state.counters["other_gap_ms"] = other.longestGapMs;
  state.counters["other_listed_ms"] = other.listedMs;
}
BENCHMARK(BM_LivePageHugeTimetable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The 運行 window on the screen, seen without making it.
bool tripWindowShown() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(),
                     [](const QWidget* w) { return qobject_cast<const frmTrip*>(w) && w->isVisible(); });
}

void runStartRoute(benchmark::State& state, bool inPlace) {
  const StartFolder folder;
  Figures last;
  double windowShownMs = -1;  // from the request until the 運行 window is shown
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
    QElapsedTimer sinceStart;
    sinceStart.start();
    windowShownMs = -1;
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
          if (windowShownMs < 0 && tripWindowShown()) windowShownMs = double(sinceStart.nsecsElapsed()) / 1e6;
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
  state.counters["until_window_ms"] = windowShownMs;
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
