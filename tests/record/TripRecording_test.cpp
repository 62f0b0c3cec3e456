// SPDX-License-Identifier: GPL-3.0-or-later
// A short trip of the sample route recorded to each container and read back, and its frames
// compared with the board run live on a simulated clock.
#include "app/TripRecording.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <atomic>
#include <map>

#include "MediaProbe.h"
#include "app/Metrica.h"
#include "board/Form1.h"
#include "record/PcmMixer.h"
#include "record/RecordingSoundChannels.h"
#include "record/RecordingSpeech.h"
#include "record/SoundDecoder.h"
#include "record/VideoFileWriter.h"
#include "route/PanelKeying.h"
#include "sound/EspeakEngine.h"
#include "sound/mdlSndAPI.h"
#include "trip/TripRunner.h"

namespace {

// Runs whole recordings in a temporary folder and checks what they leave behind. ShortRoute builds
// the folder, the hooks that adjust the program around its start, and the request; each test takes
// its own copy of the hooks and may wrap or add to them before calling TripRecording::record. The
// results are judged in three ways: by probing and decoding the finished file, by listing the
// folder after a stopped or refused recording, and by comparing kept frames with a second program
// advanced to the same moments.
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples");
constexpr double kSpeed = 10;
// Three stops a minute apart: 12 s at ten times.
constexpr int kTripSeconds = 120;

// Route 12 of the samples with a timetable of one short trip, and its sounds set.
struct ShortRoute {
  // Holds the route files and the recordings alike, so everything goes when the ShortRoute is
  // destroyed.
  QTemporaryDir dir;
  ShortRoute() {
    for (const char* f : {"12.hy3", "12.csv", "12tp.csv"})
      QFile::copy(kSamples + '/' + f, dir.filePath(QString::fromLatin1(f)));
    // The file is closed, and so written out, when tt goes out of scope at the end of the
    // constructor, before a recording can read it.
    QFile tt(dir.filePath("12tt.csv"));
    tt.open(QIODevice::WriteOnly);
    tt.write("trip_id,service_id,headsign,stop_index,arrival,departure\n"
             "short,wd,x,1,07:05:00,07:05:00\n"
             "short,wd,x,2,07:06:00,07:06:00\n"
             "short,wd,x,3,07:07:00,07:07:00\n");
  }
  TripRecording::Hooks hooks() const {
    TripRecording::Hooks h;
    // Both hooks are emptied before the start, so no saved settings come in through loadIni and
    // none are written through saveIni.
    h.beforeStart = [](Metrica& m) {
      m.loadIni = [] {};
      m.saveIni = [] {};
    };
    // The folder's path is captured by value, so the hook needs nothing from the ShortRoute object
    // that made it.
    h.afterStart = [folder = dir.path()](Metrica& m) {
      m.settings.Text2[0] = m.settings.Text2[1] = folder;
      // A step chime on S1 and the announcement chime before each line on S3, not waited for.
      m.settings.txtSelectSound[1] = kSamples + "/sounds/step.wav";
      for (int i = 3; i <= 6; ++i) m.settings.txtSelectSound[size_t(i)] = kSamples + "/sounds/chime1.wav";
      m.settings.Option7[0] = false;
    };
    // A message during a recording fails the test, so the stopped and missing trips below must
    // report through the result alone.
    h.message = [](const QString& text) { ADD_FAILURE() << qPrintable(text); };
    return h;
  }
  TripRecording::Request request(const QString& path) const {
    TripRecording::Request r;
    r.route = "12";
    r.trip = "short";
    r.path = path;
    r.speed = kSpeed;
    r.zoom = 1;
    return r;
  }
};

// Both are needed for a line to be spoken; without them the tests still run but do not count
// spoken lines.
bool canSpeak() { return EspeakEngine::voiceFound() && KanaReading::dictionaryFound(); }

}  // namespace

class RecordedContainer : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedContainer, HoldsTheWholeTripWithItsSound) {
  ShortRoute route;
  const QString path = route.dir.filePath(QStringLiteral("trip.") + GetParam());
  QSize boardSize;
  TripRecording::Hooks hooks = route.hooks();
  // The init-capture copies the old hook before the assignment replaces it. Calling
  // hooks.afterStart by reference here would make the lambda call itself without end.
  hooks.afterStart = [&, after = hooks.afterStart](Metrica& m) {
    after(m);
    boardSize = m.board().size();
  };
  const TripRecording::Result result = TripRecording::record(route.request(path), hooks);
  ASSERT_TRUE(result.ok) << qPrintable(result.error);

  // The lamp test, the lead to the departure and the trip at ten times, then the tail.
  const double tripMs = kTripSeconds * 1000 / kSpeed;
  // 120 s at ten times is 12000 ms, so the trip's end must fall between 15000 and 17500 ms: 2000
  // ms are allowed for the lead and 500 ms for slack.
  EXPECT_GE(result.tripEndMs, 3000 + tripMs);
  EXPECT_LE(result.tripEndMs, 3000 + 2000 + tripMs + 500);
  const MediaInfo info = probeMedia(path);
  ASSERT_TRUE(info.read);
  const double frame = 1.0 / 30;
  EXPECT_NEAR(info.seconds, (result.tripEndMs + TripRecording::kTailMs) / 1000.0, frame);
  // The file's frame can be one pixel wider or taller than the board, as odd sides are rounded up.
  EXPECT_EQ(info.frameSize, VideoFileWriter::evenSize(boardSize));
  EXPECT_DOUBLE_EQ(info.fps, 30);
  EXPECT_EQ(info.audioStreams, 1);
  EXPECT_EQ(info.audioRate, 48000);

  // Loud at each line spoken and each chime, silent where nothing plays.
  const std::vector<int16_t> sound = decodeSound(path);
  // Samples per millisecond at the 48000 rate checked above.
  const qint64 perMs = 48;
  int lines = 0;
  for (const TrackEvent& e : result.sounds) {
    if (e.channel == RecordingSpeech::kChannel) ++lines;
    // At most the first 400 ms of a sound are measured, so pauses or a fading end do not pull a
    // long one down. One of 1000 ms starting at 2000 ms is measured from sample 96000 to 115200.
    const qint64 from = e.atMs * perMs, to = (e.atMs + std::min<qint64>(e.lengthMs, 400)) * perMs;
    EXPECT_GT(rms(sound, from, to), 0.01) << qPrintable(e.channel) << " " << qPrintable(e.what) << " at " << e.atMs;
  }
  if (canSpeak()) EXPECT_GE(lines, 3);
  EXPECT_TRUE(std::any_of(result.sounds.begin(), result.sounds.end(), [](const TrackEvent& e) { return e.channel == "S1"; }));
  // The longest stretch no sound covers.
  std::vector<std::pair<qint64, qint64>> spans;
  for (const TrackEvent& e : result.sounds) spans.emplace_back(e.atMs, e.atMs + e.lengthMs);
  // An empty span at the recording's end lets the silence after the last sound count too, as the
  // loop only sees a gap when another span follows it.
  spans.emplace_back(result.lengthMs, result.lengthMs);
  std::sort(spans.begin(), spans.end());
  qint64 covered = 0, gapFrom = 0, gapTo = 0;
  for (const auto& [a, b] : spans) {
    if (a - covered > gapTo - gapFrom) gapFrom = covered, gapTo = a;
    // The furthest end so far is kept, because a long sound can outlast a later one. After 0..1000
    // and 200..500, a sound at 1800 leaves a gap of 800, not 1300.
    covered = std::max(covered, b);
  }
  // With 200 ms cut from each side below, 600 leaves at least 200 ms to measure; under 400 the
  // range would be empty or reversed.
  ASSERT_GE(gapTo - gapFrom, 600);
  // Codecs ring a little around a sound's edges: the stretch's middle is looked at.
  EXPECT_LT(rms(sound, (gapFrom + 200) * perMs, (gapTo - 200) * perMs), 0.001) << gapFrom << ".." << gapTo;
}

TEST(TripRecording, StoppedPartWayLeavesNoFile) {
  ShortRoute route;
  std::atomic<bool> cancelled{false};
  TripRecording::Hooks hooks = route.hooks();
  hooks.cancelled = &cancelled;
  hooks.frame = [&](qint64 n, qint64, const QImage&) {
    // Frame 200 comes at about 6.7 s, well before the earliest trip end of 15 s, so the recording
    // is stopped in the middle.
    if (n == 200) cancelled = true;
  };
  const TripRecording::Result result = TripRecording::record(route.request(route.dir.filePath("trip.webm")), hooks);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains("trip.webm")) << qPrintable(result.error);
  // The route's own files stay in the folder, so names are searched instead of expecting none; a
  // hidden temporary carrying the name would be found as well.
  for (const QString& name : QDir(route.dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(name.contains("trip.webm")) << qPrintable(name);
}

TEST(TripRecording, ATripThatIsNotThereIsNamed) {
  ShortRoute route;
  TripRecording::Request request = route.request(route.dir.filePath("trip.webm"));
  // The timetable holds only the trip "short".
  request.trip = "none";
  TripRecording::Hooks hooks = route.hooks();
  const TripRecording::Result result = TripRecording::record(request, hooks);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains("none")) << qPrintable(result.error);
  EXPECT_FALSE(QFileInfo::exists(request.path));
}

INSTANTIATE_TEST_SUITE_P(EachContainer, RecordedContainer, ::testing::Values("webm", "mkv", "mp4"));

TEST(TripRecording, FramesAreTheBoardLiveOnTheSameSimulatedClock) {
  ShortRoute route;
  // Kept in rising order because the live clock below is only moved forward. Frame 560 is later
  // than 17500 ms, the latest end allowed above, so the tail is compared too.
  const std::vector<qint64> chosen = {95, 150, 240, 330, 420, 500, 560};  // frame numbers, 3.2 s to 18.7 s
  std::map<qint64, QImage> recorded;
  TripRecording::Hooks hooks = route.hooks();
  hooks.frame = [&](qint64 n, qint64, const QImage& image) {
    // copy() takes the pixels themselves, so a kept frame does not depend on the buffer behind the
    // recorder's image.
    if (std::find(chosen.begin(), chosen.end(), n) != chosen.end()) recorded[n] = image.copy();
  };
  TripRecording::Result result = TripRecording::record(route.request(route.dir.filePath("trip.webm")), hooks);
  ASSERT_TRUE(result.ok) << qPrintable(result.error);
  ASSERT_EQ(recorded.size(), chosen.size());

  // The same program, trip and clock, the board looked at directly.
  SimulatedClock* clock = nullptr;
  // The mixer and decoder are declared before the program and so destroyed after it, since the
  // services it takes over are made from them.
  PcmMixer mixer;
  SoundDecoder decoder(mdlSndAPI::defaultSoundFont());
  Metrica::Services services;
  auto owned = std::make_unique<SimulatedClock>();
  // The plain pointer is taken before ownership moves into the services; it is used only while the
  // live program exists.
  clock = owned.get();
  services.clock = std::move(owned);
  services.sound = std::make_unique<RecordingSoundChannels>(*clock, mixer, decoder);
  services.speech = recordingSpeechFactory(*clock, mixer, nullptr);
  Metrica live(std::move(services));
  hooks.beforeStart(live);
  live.startup.zoom = 1;
  live.start();
  // Events queued by the start run before the settings are changed.
  QCoreApplication::processEvents();
  hooks.afterStart(live);
  const Timetable::Parsed parsed = Timetable::load(route.dir.filePath("12tt.csv"));
  ASSERT_EQ(parsed.trips.size(), 1u);
  clock->setWallTime(TripRecording::wallTimeAtStart(parsed.trips[0]));
  PanelKeying::keyRoute(live.panel(), "12", "1");
  ASSERT_TRUE(live.trips().start("12", parsed.trips[0], kSpeed));
  for (qint64 n : chosen) {
    const qint64 at = TripRecording::frameMs(n, 30);
    // The clock may already have moved on during the start; a chosen frame earlier than that would
    // ask for a negative advance.
    ASSERT_GE(at, clock->nowMs()) << "frame " << n << " falls in the lamp test";
    clock->advance(at - clock->nowMs());
    const QImage board = live.board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cuts off the row or column added to make the sides even, so that both images have the
    // board's size.
    const QImage frame = recorded[n].copy(QRect(QPoint(0, 0), board.size()));
    EXPECT_TRUE(frame == board) << "frame " << n << " at " << at << " ms";
  }
  // Where the board changed between the chosen moments, the frames did too.
  EXPECT_NE(recorded[150], recorded[500]);
}
