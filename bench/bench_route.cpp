// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a 301-stop fare file and showing one stop, against reading the same bytes and
// decoding its 301 x 152 fields with no checks at all.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "formats/DataIo.h"
#include "route/RouteController.h"
#include "settings/OptionSettings.h"
#include "sound/SoundChannels.h"
#include "support/Clock.h"

namespace {

// The loader is driven through a real RouteController whose board, sound and clock do next to
// nothing, so the figure holds file reading and route logic rather than drawing or waiting.
// Fixture writes one fare file, and both benchmarks read that file. The limit walks the same bytes
// by hand, which ties its loop to the record layout writeHy3 produces.
struct NullBoard : FareBoard {
  int sink = 0;
  void setDegitValue(int p, const DigitValue& v) override { sink += p + int(v.index()); }
  void resetDegit(int p, bool) override { sink += p; }
  void setChimei(const QString& n) override { sink += int(n.size()); }
};

// Time stands still at a fixed date and sleeps return at once; timers come from sim, which nothing
// here advances.
struct NoWaitClock : Clock {
  SimulatedClock sim;
  qint64 nowUs() const override { return 0; }
  QDateTime wallTime() const override { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)); }
  void sleep(int) override {}
  void processEvents() override {}
  ClockTimer* createTimer(QObject* parent = nullptr) override { return sim.createTimer(parent); }
};

struct Fixture {
  QTemporaryDir dir;
  QString path;
  Fixture() {
    std::vector<DataIo::StopRecord> records(static_cast<size_t>(DataIo::kMaxStops));
    for (size_t i = 0; i < records.size(); ++i) {
      // The index makes the names differ in length, 8 characters for stop 0 and 10 for stop 300,
      // so records have no common size.
      records[i].Chimei = QStringLiteral("市立中央病院前%1").arg(i);
      records[i].SeiriNum = int16_t(i + 1);
      for (int k = 0; k < DataIo::kDataColumns; ++k) records[i].Data[size_t(k)] = int16_t(150 + 10 * k);
    }
    path = dir.filePath("301.hy3");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // f closes when the constructor ends, which flushes the data before a benchmark opens the
    // file.
    f.write(DataIo::writeHy3(records));
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_LoadRoute301AndDispData(benchmark::State& state) {
  OptionSettings settings;
  // The first call to fixture() builds the file, here ahead of the timed loop.
  settings.Text2[0] = fixture().dir.path();
  DataIo::RouteState route;
  NullBoard board;
  SilentSoundChannels sound;
  NoWaitClock clock;
  // The services are passed by address, so they are declared before the controller and outlive it.
  RouteController controller(route, RouteServices{&settings, &board, nullptr, &sound, nullptr, nullptr, &clock});
  for (auto _ : state) {
    controller.reset("301", "1");
    benchmark::DoNotOptimize(route.g_FareTable(301).data(150));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(fixture().path).size());
}
BENCHMARK(BM_LoadRoute301AndDispData)->Unit(benchmark::kMicrosecond);

// The limit: the same bytes read into memory and every field decoded, no checks, no names.
void BM_LoadRoute301AndDispData_Limit(benchmark::State& state) {
  std::vector<int16_t> fields(301 * 152);
  for (auto _ : state) {
    QFile f(fixture().path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // Skips the two bytes ahead of the first record; p points into bytes, which must live through
    // the walk.
    const char* p = bytes.constData() + 2;
    size_t out = 0;
    for (int r = 0; r < 301; ++r) {
      // A record is a two-byte name length, the name, then 151 two-byte numbers: a 24-byte name
      // makes 2 + 24 + 302 = 328 bytes. Nothing checks for the end, so the file must hold 301 full
      // records.
      const quint16 len = qFromLittleEndian<quint16>(p);
      p += 2 + len;
      for (int k = 0; k < 151; ++k, p += 2) fields[out++] = qFromLittleEndian<qint16>(p);
      // The name length fills the 152nd slot of the row, which brings the total to the 301 * 152
      // allocated.
      fields[out++] = int16_t(len);
    }
    benchmark::DoNotOptimize(fields.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(fixture().path).size());
}
BENCHMARK(BM_LoadRoute301AndDispData_Limit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
