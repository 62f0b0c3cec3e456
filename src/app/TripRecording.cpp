// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TripRecording.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "app/Metrica.h"
#include "board/Form1.h"
#include "formats/Timetable.h"
#include "record/PcmMixer.h"
#include "record/ProgressBar.h"
#include "record/RecordingClock.h"
#include "record/RecordingSpeech.h"
#include "record/SoundDecoder.h"
#include "record/VideoFileWriter.h"
#include "record/WindowPicture.h"
#include "route/PanelKeying.h"
#include "route/RouteController.h"
#include "sound/mdlSndAPI.h"
#include "widgets/MessageBox.h"
#include "trip/TripRunner.h"

namespace TripRecording {
namespace {

// Renders one trip into a video by running the whole program on a simulated clock. record() starts
// the program and the trip, then moves the clock from frame to frame while FrameCapture hands
// sound and pictures to the writer. Waits inside the program reach the same capture through the
// clock's beforeSleep hook, so m_next and m_soundFrame must stay the one account of what is
// already written. The run ends kTailMs after the runner finishes, or earlier with an error.
QString tr(const char* text) { return QCoreApplication::translate("TripRecording", text); }

constexpr int kLampTestMs = 3000;
// A trip that has not ended this long after its timetable says it should is stuck.
constexpr qint64 kOverrunMs = 10 * 60 * 1000;

// Frames and sound go out as the clock passes them; a wait announces itself first.
class FrameCapture {
 public:
  FrameCapture(RecordingClock& clock, Form1& board, PcmMixer& mixer, VideoFileWriter& writer, int fps,
               const Hooks& hooks)
      : m_clock(clock), m_picture(board), m_mixer(mixer), m_writer(writer), m_fps(fps), m_hooks(hooks),
        m_image(writer.frameSize(), QImage::Format_RGB32) {
    // A new QImage holds undefined pixels; black covers whatever the board's picture does not
    // paint.
    m_image.fill(Qt::black);
  }

  // Takes every frame due before untilUs of the board as it stands, and the sound up to there.
  bool takeUntil(qint64 untilUs) {
    // Microseconds become a count of sample frames from the start of the video: 500000 us is half
    // of kRate. Counting from zero each time keeps rounding from adding up.
    pushSound(untilUs * PcmMixer::kRate / 1000000);
    while (m_ok && frameMs(m_next, m_fps) * 1000 < untilUs) take();
    return m_ok;
  }
  // The frames due by now, the one at this very moment among them.
  bool takeDue() { return takeUntil(m_clock.nowUs() + 1); }
  // Ends the video at frame count: the last frames and the sound to their end.
  bool finish(qint64 count) {
    while (m_ok && m_next < count) take();
    pushSound(count * PcmMixer::kRate / m_fps);
    return m_ok;
  }
  qint64 next() const { return m_next; }
  bool ok() const { return m_ok; }

 private:
  void take() {
    // A board nothing was painted on since the last frame gives that frame again.
    const bool changed = m_picture.refresh() || m_next == 0;
    // m_image keeps its content between frames, so the frame hook gets a full picture even when
    // the writer is only told to repeat the last one.
    if (changed) m_picture.drawInto(m_image);
    if (m_hooks.frame) m_hooks.frame(m_next, frameMs(m_next, m_fps), m_image);
    m_ok = changed ? m_writer.pushFrame(m_image) : m_writer.repeatFrame();
    ++m_next;
  }
  // Renders in pieces of at most a tenth of a second, which bounds m_samples after a long wait. A
  // target at or before m_soundFrame adds nothing, so no sound is written twice.
  void pushSound(qint64 untilFrame) {
    constexpr int kChunk = PcmMixer::kRate / 10;
    while (m_ok && m_soundFrame < untilFrame) {
      const int count = int(std::min<qint64>(kChunk, untilFrame - m_soundFrame));
      m_samples.resize(size_t(count) * PcmMixer::kChannels);
      m_mixer.render(m_soundFrame, count, m_samples.data());
      m_ok = m_writer.pushAudio(m_samples.data(), count);
      m_soundFrame += count;
    }
  }

  RecordingClock& m_clock;
  WindowPicture m_picture;
  PcmMixer& m_mixer;
  VideoFileWriter& m_writer;
  int m_fps;
  const Hooks& m_hooks;
  QImage m_image;
  std::vector<int16_t> m_samples;
  qint64 m_next = 0;
  qint64 m_soundFrame = 0;
  bool m_ok = true;
};

}  // namespace

QDateTime wallTimeAtStart(const Timetable::Trip& trip) {
  // Counting seconds from midnight carries times past 24:00 into the next day: a departure at
  // 25:10:00 is 90600 s, less 3 s for the lamp test, which gives 01:09:57 tomorrow.
  return QDateTime(QDate::currentDate(), QTime(0, 0)).addSecs(trip.firstDeparture() - kLampTestMs / 1000);
}

Result record(const Request& request, const Hooks& hooks) {
  Result result;
  auto fail = [&result](const QString& why) {
    result.ok = false;
    result.error = why;
    return result;
  };
  QStringList shown;
  MessageBox::setHook([&](const MessageBox::Shown& box) {
    shown << box.text;
    if (hooks.message)
      hooks.message(box.text);
    else
      std::fprintf(stderr, "%s\n", qUtf8Printable(box.text));
    return (box.buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
  });
  // Declared before metrica and so destroyed after it: a message shown while the program shuts
  // down still finds the hook and the list it fills.
  struct HookReset {
    ~HookReset() { MessageBox::setHook({}); }
  } hookReset;

  auto clockOwned = std::make_unique<RecordingClock>();
  // The clock's ownership moves on into metrica below; this reference stays for the loop. The
  // mixer and decoder are locals declared before metrica, so they outlive the services that use
  // them.
  RecordingClock& clock = *clockOwned;
  PcmMixer mixer;
  SoundDecoder decoder(mdlSndAPI::defaultSoundFont());
  Metrica::Services services;
  services.clock = std::move(clockOwned);
  services.sound = std::make_unique<RecordingSoundChannels>(clock, mixer, decoder, &result.sounds);
  services.speech = recordingSpeechFactory(clock, mixer, &result.sounds);
  Metrica metrica(std::move(services));
  // Whatever is chosen in the program meanwhile stays the user's: nothing is written back.
  metrica.saveIni = [] {};
  metrica.startup.zoom = request.zoom;
  if (hooks.beforeStart) hooks.beforeStart(metrica);
  metrica.start();
  // The board is shown and painted before its first frame.
  QCoreApplication::processEvents();
  if (hooks.afterStart) hooks.afterStart(metrica);

  const QString number = QString::number(RouteController::leadingNumber(request.route));
  const QString timetablePath = Timetable::pathFor(metrica.settings.Text2[0], number);
  Timetable::ReadOptions onlyThisTrip;
  onlyThisTrip.onlyTrip = request.trip;
  const Timetable::Parsed parsed = Timetable::load(timetablePath, onlyThisTrip);
  auto trip = std::find_if(parsed.trips.begin(), parsed.trips.end(),
                           [&](const Timetable::Trip& t) { return t.tripId == request.trip; });
  if (trip == parsed.trips.end())
    return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(timetablePath),
                                              parsed.error ? parsed.error->text()
                                                           : tr("便「%1」がありません").arg(request.trip)));
  if (trip->stops.size() < 2) return fail(tr("便「%1」には停留所が二つ以上要ります").arg(request.trip));

  clock.setWallTime(wallTimeAtStart(*trip));

  Form1& board = metrica.board();
  VideoFileWriter writer;
  if (!writer.open(request.path, board.size(), request.fps)) return fail(writer.error());
  FrameCapture capture(clock, board, mixer, writer, request.fps, hooks);
  // When the program waits inside a call, the frames falling in that wait are taken before the
  // time passes, showing the board as it stands now.
  clock.beforeSleep = [&](int ms) { capture.takeUntil(clock.nowUs() + qint64(ms) * 1000); };
  struct SleepReset {
    RecordingClock& clock;
    ~SleepReset() { clock.beforeSleep = nullptr; }
  } sleepReset{clock};

  PanelKeying::keyRoute(metrica.panel(), number, QStringLiteral("1"));
  TripRunner& runner = metrica.trips();
  const qsizetype before = shown.size();
  if (!runner.start(number, *trip, request.speed)) {
    writer.abandon();
    return fail(shown.size() > before ? shown.mid(before).join('\n') : tr("系統 %1 をリセットできません").arg(number));
  }

  // Timetable seconds become simulated milliseconds: 20 minutes at speed 2 give 600000, plus 3000
  // and 5000, so 608000. It scales the progress bar and sets the limit for a stuck trip.
  const qint64 planned = qint64(double(trip->stops.back().arrival - trip->firstDeparture()) * 1000 / request.speed) +
                         kLampTestMs + kTailMs;
  qint64 endMs = -1;
  while (capture.ok()) {
    if (hooks.cancelled && hooks.cancelled->load()) {
      writer.abandon();
      return fail(tr("中断しました。%1 は書き出していません").arg(QDir::toNativeSeparators(request.path)));
    }
    if (endMs < 0 && runner.state() == TripRunner::State::Finished) {
      result.tripEndMs = clock.nowMs();
      endMs = clock.nowMs() + kTailMs;
    }
    // Tests the next frame's time, not the clock, so this loop takes no frame at or after endMs.
    if (endMs >= 0 && frameMs(capture.next(), request.fps) >= endMs) break;
    if (endMs < 0 && clock.nowMs() > planned + kOverrunMs) {
      writer.abandon();
      return fail(tr("便「%1」が終点に着きません (%2 で止まりました)")
                      .arg(request.trip, ProgressBar::duration(clock.nowMs())));
    }
    const qint64 due = frameMs(capture.next(), request.fps);
    // A wait inside the program may have moved the clock past this frame already; it is never
    // turned back.
    if (clock.nowMs() < due) clock.advance(due - clock.nowMs());
    capture.takeDue();
    if (hooks.progress) hooks.progress->update(double(clock.nowMs()) / double(std::max<qint64>(1, planned)));
  }
  // Passing next() as the count adds no frame and only fills the sound up to the end of the last
  // one; the file is closed after that.
  if (!capture.ok() || !capture.finish(capture.next()) || !writer.finish()) return fail(writer.error());
  if (hooks.progress) hooks.progress->finish();
  result.ok = true;
  result.frames = capture.next();
  result.lengthMs = result.frames * 1000 / request.fps;
  return result;
}

}  // namespace TripRecording
