// SPDX-License-Identifier: GPL-3.0-or-later
// Step sounds whose file goes away while they play, waited for and not: the sound ends or
// plays out, nothing is reported, the stop is shown, and the channel's next sound plays.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <thread>

#include "FaultRig.h"
#include "route/frmCtl.h"
#include "sound/WavFile.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/Cp932.h"

namespace {

using mdlSndAPI::GstSoundChannels;
using State = GstSoundChannels::State;

// 16-bit mono PCM of ms milliseconds of a tone.
QByteArray wavBytes(int ms) {
  constexpr int kRate = 8000;
  std::vector<int16_t> samples(size_t(kRate * ms / 1000));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 20 < 10) ? 8000 : -8000);
  return WavFile::bytes(samples, kRate);
}

void removeFile(const QString& path) { QFile::remove(path); }
void truncateFile(const QString& path) { QFile(path).resize(0); }
void overwriteFile(const QString& path) { FaultRig::writeFile(path, QByteArray(4000, 'x')); }

struct Fault {
  const char* name;
  void (*apply)(const QString& path);
} const kFaults[] = {
    {"deleted", removeFile}, {"cut to nothing", truncateFile}, {"overwritten by text", overwriteFile}};

// Lets the event loop run until the channel has ended; false when it plays on for 20 s.
bool endsSoon(FaultRig& rig, const QString& channel) {
  QElapsedTimer t;
  t.start();
  while (rig.sound().state(channel) == State::Playing) {
    if (t.elapsed() > 20000) return false;
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return true;
}

// Route 12 of six stops loaded; the step sound is step.wav, waited for or not.
QString prepare(FaultRig& rig, bool wait) {
  const QString step = rig.path("step.wav");
  EXPECT_TRUE(FaultRig::writeFile(step, wavBytes(800)));
  OptionSettings& s = rig.m().settings;
  s.Option2[0] = true, s.Option2[1] = false;  // always the one step sound
  s.txtSelectSound[7] = step;
  s.Option6[0] = wait, s.Option6[1] = !wait;
  rig.writeRoute(12, 6);
  rig.reset(12, 1);
  return step;
}

// The next step's sound is a new file, and it plays on "S2".
void expectNextSoundPlays(FaultRig& rig, bool wait) {
  const QString next = rig.path("next.wav");
  ASSERT_TRUE(FaultRig::writeFile(next, wavBytes(300)));
  rig.m().settings.txtSelectSound[7] = next;
  const int stop = rig.m().route.g_nCurStop + 1;
  rig.step(1);
  EXPECT_EQ(rig.sound().openFile("S2"), next);
  if (wait) EXPECT_EQ(rig.sound().state("S2"), State::Ended);
  EXPECT_TRUE(endsSoon(rig, "S2"));
  EXPECT_EQ(rig.fares(), FaultRig::faresOf(stop + 1));
}

TEST(SoundGoneWhilePlaying, NotWaitedForTheStepGoesOnAndTheNextSoundPlays) {
  for (const Fault& f : kFaults) {
    for (int delayMs : {0, 200}) {
      SCOPED_TRACE(std::string(f.name) + " after " + std::to_string(delayMs) + " ms");
      FaultRig rig;
      const QString step = prepare(rig, false);
      rig.step(1);
      EXPECT_EQ(rig.fares(), FaultRig::faresOf(2));
      EXPECT_EQ(rig.sound().openFile("S2"), step);
      QThread::msleep(static_cast<unsigned long>(delayMs));
      f.apply(step);
      EXPECT_TRUE(endsSoon(rig, "S2"));
      // The same setting once more: a missing file plays nothing, a broken one ends at once.
      rig.step(1);
      EXPECT_TRUE(endsSoon(rig, "S2"));
      EXPECT_EQ(rig.fares(), FaultRig::faresOf(3));
      expectNextSoundPlays(rig, false);
      EXPECT_EQ(rig.takeMessages(), QStringList());
      rig.expectStillWorks();
    }
  }
}

TEST(SoundGoneWhilePlaying, WaitedForTheStepReturnsAndTheNextSoundPlays) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.name);
    FaultRig rig;
    const QString step = prepare(rig, true);
    // The step blocks the UI thread while its sound plays; the file goes away meanwhile.
    std::thread meddler([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      f.apply(step);
    });
    rig.step(1);
    meddler.join();
    EXPECT_EQ(rig.sound().state("S2"), State::Ended);
    EXPECT_EQ(rig.fares(), FaultRig::faresOf(2));
    rig.step(1);
    EXPECT_NE(rig.sound().state("S2"), State::Playing);
    EXPECT_EQ(rig.fares(), FaultRig::faresOf(3));
    expectNextSoundPlays(rig, true);
    EXPECT_EQ(rig.takeMessages(), QStringList());
    rig.expectStillWorks();
  }
}

}  // namespace

namespace {

// Quitting while every channel plays and a line is being spoken ends the program at once.
// The sounds are held in their sinks: on a loaded machine a chime of real seconds could end
// before the program got through the reset, the step and the line's synthesis.
TEST(SoundGoneWhilePlaying, QuitWhileChannelsPlayAndTheTapeSpeaks) {
  FaultRig rig(QString(), FaultRig::Pace::Held);
  const QString chime = rig.path("chime.wav");
  ASSERT_TRUE(FaultRig::writeFile(chime, wavBytes(3000)));
  OptionSettings& s = rig.m().settings;
  s.txtSelectSound[0] = chime;  // reset, on S1
  s.txtSelectSound[7] = chime;  // step, on S2
  s.txtSelectSound[3] = chime;  // before an announcement, on S3
  s.Option7 = {false, true};    // the announcement does not wait for it
  ASSERT_TRUE(FaultRig::writeFile(
      QDir(rig.fareFolder()).filePath("12tp.csv"),
      Cp932::encode(QStringLiteral("次は、市役所前です。お降りの方はお知らせください。,0,0\r\n"))));
  rig.writeRoute(12, 4);
  rig.reset(12, 1);
  rig.step(1);
  rig.m().panel().cmdTapeNext->click();
  for (const char* channel : {"S1", "S2", "S3"})
    EXPECT_EQ(rig.sound().state(channel), State::Playing) << channel;
  ASSERT_TRUE(rig.tape().tapeUsable());
  ASSERT_NE(rig.tape().engine(), nullptr);
  EXPECT_EQ(rig.tape().engine()->status(), SpeechEngine::kSpeaking);
  EXPECT_TRUE(rig.quit());
  EXPECT_EQ(rig.tape().engine(), nullptr);
  EXPECT_EQ(rig.sound().state("S1"), State::Closed);
  EXPECT_EQ(rig.takeMessages(), QStringList{QStringLiteral("メトリカを終了しますか？")});
}

}  // namespace
