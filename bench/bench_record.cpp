// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a trip renders to a video file against the video's own length: the whole program on
// its simulated clock, the 1× board at 30 frames a second into VP9 and Opus (.webm), route 12 of
// the sample pack (a 37-minute trip) at two timetable speeds, so one video is twice the other's
// length. figure = video seconds per render second (the limit is 10); peak_rss_mb is the
// process's peak resident memory during that recording alone: flat when the two agree.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "app/Metrica.h"
#include "app/TripRecording.h"

namespace {

constexpr double kLimit = 10;

// The peak resident size since the last reset, in MB; the reset starts a new peak.
double peakRssMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}
void resetPeakRss() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void BM_RecordTrip(benchmark::State& state) {
  const double speed = double(state.range(0));
  QTemporaryDir dir;
  TripRecording::Request request;
  request.route = QStringLiteral("12");
  request.trip = QStringLiteral("12-0705");
  request.path = dir.filePath(QStringLiteral("trip.webm"));
  request.speed = speed;
  request.zoom = 1;
  request.fps = 30;
  TripRecording::Hooks hooks;
  hooks.beforeStart = [](Metrica& m) {
    m.loadIni = [] {};
    m.saveIni = [] {};
  };
  hooks.afterStart = [](Metrica& m) {
    m.settings.Text2[0] = m.settings.Text2[1] = QStringLiteral(ZIR4_DATA_DIR "/samples");
    m.settings.txtSelectSound[1] = QStringLiteral(ZIR4_DATA_DIR "/samples/sounds/step.wav");
  };
  for (auto _ : state) {
    resetPeakRss();
    QElapsedTimer timer;
    timer.start();
    const TripRecording::Result result = TripRecording::record(request, hooks);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!result.ok) {
      state.SkipWithError(qPrintable(result.error));
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["video_s"] = double(result.lengthMs) / 1000;
    state.counters["render_s"] = seconds;
    state.counters["fps"] = double(result.frames) / seconds;
    state.counters["figure"] = double(result.lengthMs) / 1000 / seconds;
    state.counters["limit"] = kLimit;
    state.counters["ratio"] = double(result.lengthMs) / 1000 / seconds / kLimit;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["file_mb"] = double(QFile(request.path).size()) / 1e6;
  }
}

// 4.6 and 9.2 minutes of video.
BENCHMARK(BM_RecordTrip)->Arg(8)->Arg(4)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return bench::runBenchmarks(argc, argv);
}
