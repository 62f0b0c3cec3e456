// SPDX-License-Identifier: GPL-3.0-or-later
// Sound channels and speech: a PlaySnd that does not wait against reading the same file, a
// waited sound against its own length, memory of four channels playing the sample pack's
// MIDI and mp3 files, and the delay to the
// first sample of a spoken line.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <chrono>
#include <cstdio>

#include "BenchMain.h"
#include "sound/EspeakEngine.h"
#include "sound/SoundFixtures.h"
#include "sound/mdlSndAPI.h"

namespace {

using Clock = std::chrono::steady_clock;
// Fractional milliseconds on the steady clock, so a change of the system time in mid-run cannot
// distort a figure.
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Generates the short test sounds in a temporary directory, which QTemporaryDir deletes with its
// contents when this object is destroyed.
struct Files {
  QTemporaryDir dir;
  QString wav, mp3, mid, wav500;
  Files() {
    wav = dir.filePath("chime.wav");
    mp3 = dir.filePath("chime.mp3");
    mid = dir.filePath("chime.mid");
    wav500 = dir.filePath("half.wav");
    SoundFixtures::writeFile(wav, SoundFixtures::wavBytes(1000, 22050));
    SoundFixtures::writeMp3(mp3, 1000);
    SoundFixtures::writeFile(mid, SoundFixtures::midBytes(3000));
    SoundFixtures::writeFile(wav500, SoundFixtures::wavBytes(500, 22050));
  }
};
// Built on the first call and kept until the program exits, so the benchmarks share one set of
// files and the writing is done once.
Files& files() {
  static Files f;
  return f;
}

// With sync=true the GStreamer sink takes buffers at playing speed although it discards them, so
// sounds last their real length and no audio device is needed.
mdlSndAPI::ChannelOptions benchOptions() {
  return mdlSndAPI::ChannelOptions{QStringLiteral("fakesink sync=true"), QStringLiteral("bench")};
}

// Registered first: the program at rest has played no MIDI yet.
long statusKiB(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // A line such as "VmRSS:   51200 kB" loses its key and padding and is cut at the space, giving
  // 51200. A key that is not found gives 0, as does a file that cannot be opened.
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
  return 0;
}

// The sample pack's own sounds, as a user's trip plays them.
const QString kSampleMid = QStringLiteral(ZIR4_DATA_DIR "/samples/sounds/step3.mid");
const QString kSampleMp3 = QStringLiteral(ZIR4_DATA_DIR "/samples/sounds/chime2.mp3");

// Peak memory above the program at rest while the four channels play the given files at once.
void fourChannelsPeakMemory(benchmark::State& state, const std::array<QString, 4>& played) {
  double worst = 0;
  for (auto _ : state) {
    // Reset the peak so only this run counts.
    if (QFile clear("/proc/self/clear_refs"); clear.open(QIODevice::WriteOnly)) clear.write("5");
    // Taken after the peak is reset and before the channels exist, so the difference below covers
    // building them as well as playing.
    const long rest = statusKiB("VmRSS:");
    {
      // The channels are gone by the time the peak is read. That loses nothing, because VmHWM is a
      // high-water mark and does not fall when memory is released.
      mdlSndAPI::GstSoundChannels channels(benchOptions());
      const std::array<const char*, 4> names{"S1", "S2", "S3", "S4"};
      for (size_t i = 0; i < names.size(); ++i) channels.PlaySnd(played[i], names[i], false, 0);
      QThread::msleep(300);  // all four play meanwhile
    }
    // Both values are in KiB: a peak of 92160 over a rest of 51200 gives 40 MiB.
    worst = std::max(worst, double(statusKiB("VmHWM:") - rest) / 1024.0);
  }
  // The benchmarks here report under the same three names, figure, limit and ratio; a ratio up to
  // 1 means the limit is kept.
  state.counters["figure"] = worst;
  state.counters["limit"] = 150;
  state.counters["ratio"] = worst / 150;
  state.SetLabel("MiB of peak memory above the program at rest");
}
void BM_FourMidiChannelsPeakMemory(benchmark::State& s) {
  fourChannelsPeakMemory(s, {kSampleMid, kSampleMid, kSampleMid, kSampleMid});
}
void BM_FourChannelsMidiAndMp3PeakMemory(benchmark::State& s) {
  fourChannelsPeakMemory(s, {kSampleMid, kSampleMp3, kSampleMid, kSampleMp3});
}
// Benchmarks run in the order they are registered, so moving this line below another that plays
// MIDI would put the memory MIDI playback leaves behind into the resting value.
BENCHMARK(BM_FourMidiChannelsPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourChannelsMidiAndMp3PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reads the whole file with fopen, the floor of any player that must open the file.
double fopenReadMs(const QString& path) {
  // Opening and closing count as well as reading. A file that cannot be opened gives 0, which the
  // caller must not divide by.
  const auto t = Clock::now();
  FILE* f = std::fopen(path.toLocal8Bit().constData(), "rb");
  if (!f) return 0;
  char buffer[65536];
  size_t total = 0;
  while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) total += n;
  std::fclose(f);
  benchmark::DoNotOptimize(total);
  return msSince(t);
}

constexpr double kNoWaitLimitMs = 20;

void playNoWait(benchmark::State& state, const QString& file) {
  // One set of channels serves the whole run, so its construction is not timed, and each later
  // PlaySnd reuses S1 after the previous call.
  mdlSndAPI::GstSoundChannels channels(benchOptions());
  double playMs = 0, readMs = 0;
  for (auto _ : state) {
    const auto t = Clock::now();
    channels.PlaySnd(file, "S1", false, 0);
    playMs += msSince(t);
    // Read outside the span timed for PlaySnd, so it adds nothing to the figure, though it does
    // count in the time the benchmark library itself prints.
    readMs += fopenReadMs(file);
  }
  const double n = double(state.iterations());
  state.counters["figure"] = playMs / n;
  state.counters["limit"] = kNoWaitLimitMs;
  state.counters["ratio"] = playMs / n / kNoWaitLimitMs;
  state.counters["fopen_ms"] = readMs / n;
  // The totals can be divided directly since both cover the same iterations: 80 ms of playing
  // against 2 ms of reading shows as 40x.
  state.SetLabel(QStringLiteral("ms per PlaySnd; %1x the fopen read of the file")
                     .arg(readMs > 0 ? playMs / readMs : 0, 0, 'f', 0)
                     .toStdString());
}
void BM_PlaySndNoWait_wav(benchmark::State& s) { playNoWait(s, files().wav); }
void BM_PlaySndNoWait_mp3(benchmark::State& s) { playNoWait(s, files().mp3); }
void BM_PlaySndNoWait_mid(benchmark::State& s) { playNoWait(s, files().mid); }
BENCHMARK(BM_PlaySndNoWait_wav)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySndNoWait_mp3)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySndNoWait_mid)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_WaitedSound500ms(benchmark::State& state) {
  mdlSndAPI::GstSoundChannels channels(benchOptions());
  double worst = 0;
  for (auto _ : state) {
    const auto t = Clock::now();
    channels.PlaySnd(files().wav500, "S2", true, 0);
    // The slowest return is kept rather than the mean, so a single late one shows.
    worst = std::max(worst, msSince(t));
  }
  state.counters["figure"] = worst;
  // The sound's own 500 ms plus 60 ms of allowance; a return after 532 ms gives a ratio of 0.95.
  state.counters["limit"] = 500 + 60;
  state.counters["ratio"] = worst / 560;
  state.SetLabel("slowest return in ms of a waited 500 ms wav");
}
BENCHMARK(BM_WaitedSound500ms)->Iterations(5)->Unit(benchmark::kMillisecond);

// A user hears a reply to a button as immediate within about 150 ms.
constexpr double kFirstSampleLimitMs = 150;

// A cold run makes a new engine for each iteration. A warm run keeps one engine and has it speak a
// short word first, so that first-use work is done before timing begins.
void firstSample(benchmark::State& state, bool cold) {
  double total = 0;
  std::unique_ptr<EspeakEngine> warm = cold ? nullptr : EspeakEngine::create("fakesink sync=true");
  if (warm) warm->speak(QStringLiteral("はい"));
  for (auto _ : state) {
    std::unique_ptr<EspeakEngine> fresh = cold ? EspeakEngine::create("fakesink sync=true") : nullptr;
    EspeakEngine* engine = cold ? fresh.get() : warm.get();
    if (!engine) {
      state.SkipWithError("no Japanese voice or dictionary");
      return;
    }
    // The clock starts after the engine is created, so only what follows from speak() is measured.
    const auto t = Clock::now();
    engine->speak(QStringLiteral("次は、市役所前です。お降りの方はお知らせください。"));
    while (engine->firstSampleSteadyNs() < 0 && msSince(t) < 5000) QThread::msleep(1);
    // The engine's time stamp and this start must come from the same steady clock for the
    // subtraction to mean anything. The delay is taken from the stamp, so the 1 ms polling above
    // does not coarsen it.
    const qint64 startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    total += double(engine->firstSampleSteadyNs() - startNs) / 1e6;
    engine->stop();
  }
  const double n = double(state.iterations());
  state.counters["figure"] = total / n;
  state.counters["limit"] = kFirstSampleLimitMs;
  state.counters["ratio"] = total / n / kFirstSampleLimitMs;
  state.SetLabel(
      cold ? "ms to the first sample at the sink, first line of the run (loads voice and dictionary)"
           : "ms to the first sample at the sink, later lines");
}
void BM_SpeechFirstSample_FirstLine(benchmark::State& s) { firstSample(s, true); }
void BM_SpeechFirstSample(benchmark::State& s) { firstSample(s, false); }
// Run once and registered ahead of the warm benchmark, so that no speech has yet been made in this
// process.
BENCHMARK(BM_SpeechFirstSample_FirstLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechFirstSample)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runBenchmarks(argc, argv);
}
