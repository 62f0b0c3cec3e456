// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlSndAPI.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "sound/SoundFixtures.h"

using mdlSndAPI::DeviceType;
using mdlSndAPI::GstSoundChannels;
using State = GstSoundChannels::State;

// The dot is not looked at: "chimewav" and even "wav" count as wave files, while "a.wave" ends in
// "ave" and "a.midi" in "idi", which match nothing. " av" is trimmed to "AV" and fails too.
TEST(DeviceTypeOf, LastThreeCharactersUpperCasedAndTrimmed) {
  const struct {
    const char* name;
    DeviceType type;
  } cases[] = {
      {"a.wav", DeviceType::WaveAudio},
      {"A.WAV", DeviceType::WaveAudio},
      {"chime.Wav", DeviceType::WaveAudio},
      {"chimewav", DeviceType::WaveAudio},
      {"a.mp3", DeviceType::MpegVideo},
      {"a.MID", DeviceType::Sequencer},
      {"a.wave", DeviceType::None},
      {"noending", DeviceType::None},
      {"a.midi", DeviceType::None},
      {"wav", DeviceType::WaveAudio},
      {" av", DeviceType::None},
      {"", DeviceType::None},
  };
  for (const auto& c : cases) EXPECT_EQ(mdlSndAPI::deviceTypeOf(QString::fromUtf8(c.name)), c.type) << c.name;
}

// Two wave files of 3000 ms outlast the checks made right after starting them, so a channel found
// not playing was stopped by a call and did not simply run out.
class Channels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    longWav = file("long.wav", SoundFixtures::wavBytes(3000));
    otherWav = file("other.wav", SoundFixtures::wavBytes(3000));
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(SoundFixtures::writeFile(path, bytes));
    return path;
  }
  QTemporaryDir dir;
  // The fake sink needs no audio device. With sync=true it still consumes the sound in real time,
  // which the tests of duration and of the playing state depend on.
  GstSoundChannels channels{
      mdlSndAPI::ChannelOptions{QStringLiteral("fakesink sync=true"), QStringLiteral("zir4test")}};
  QString longWav, otherWav;
};

TEST_F(Channels, TypeComesFromTheNameNotTheContents) {
  const QByteArray wav = SoundFixtures::wavBytes(2000);
  // The same valid bytes go under four names, so only the name can explain the different outcomes.
  channels.PlaySnd(file("chimewav", wav), "S1", false, 0);
  channels.PlaySnd(file(QStringLiteral("チャイム.WaV"), wav), "S2", false, 0);
  channels.PlaySnd(file("chime.wave", wav), "S3", false, 0);
  channels.PlaySnd(file("chime", wav), "S4", false, 0);
  EXPECT_EQ(channels.state("S1"), State::Playing);
  EXPECT_EQ(channels.state("S2"), State::Playing);
  EXPECT_EQ(channels.state("S3"), State::Closed);
  EXPECT_EQ(channels.state("S4"), State::Closed);
}

TEST_F(Channels, NewSoundCutsOffItsChannelOnly) {
  channels.PlaySnd(longWav, "S1", false, 0);
  // Both channels end up with the same file, which shows that channels are kept apart by name and
  // not by file.
  channels.PlaySnd(otherWav, "S2", false, 0);
  channels.PlaySnd(otherWav, "S1", false, 0);
  EXPECT_EQ(channels.openFile("S1"), otherWav);
  EXPECT_EQ(channels.state("S1"), State::Playing);
  EXPECT_EQ(channels.openFile("S2"), otherWav);
  EXPECT_EQ(channels.state("S2"), State::Playing);
}

TEST_F(Channels, EmptyOrMissingNameLeavesTheSoundPlaying) {
  channels.PlaySnd(longWav, "S1", false, 0);
  // Neither name leads to an existing file, and that must be found out before the channel is
  // closed. An existing file that cannot be played does silence the channel, as the next test
  // shows.
  channels.PlaySnd("", "S1", false, 0);
  channels.PlaySnd(dir.filePath("missing.wav"), "S1", false, 0);
  EXPECT_EQ(channels.openFile("S1"), longWav);
  EXPECT_EQ(channels.state("S1"), State::Playing);
}

TEST_F(Channels, UnsupportedEndingOrNoSoundSilencesTheChannel) {
  // Valid wave data under an ending that is not supported. The other two have supported endings
  // but hold no sound, so they fail only on opening.
  const QString ogg = file("tone.ogg", SoundFixtures::wavBytes(500));
  const QString text = file("notes.wav", "this is no sound at all\r\n");
  const QString empty = file("empty.mp3", "");
  for (const QString& silencer : {ogg, text, empty}) {
    // Started anew each round, since the silencer before it closed the channel.
    channels.PlaySnd(longWav, "S1", false, 0);
    ASSERT_EQ(channels.state("S1"), State::Playing);
    channels.PlaySnd(silencer, "S1", true, 0);  // a failed open must not wait either
    EXPECT_EQ(channels.state("S1"), State::Closed) << silencer.toStdString();
  }
}

TEST_F(Channels, UnwaitedNoSoundFailsSilentlyInTheBackground) {
  channels.PlaySnd(file("notes.wav", "this is no sound at all\r\n"), "S1", false, 0);
  // Without waiting, the failure arrives later and leaves the channel Ended, where a waited call
  // leaves it Closed. The 5000 ms limit keeps a stuck channel from hanging the test.
  QElapsedTimer t;
  t.start();
  while (channels.state("S1") == State::Playing && t.elapsed() < 5000) QThread::msleep(5);
  EXPECT_EQ(channels.state("S1"), State::Ended);
}

TEST_F(Channels, WaitedSoundOfEachFormatReturnsAfterItsDuration) {
  constexpr int kMs = 400;
  const QString mp3 = dir.filePath("tone.mp3");
  ASSERT_TRUE(SoundFixtures::writeMp3(mp3, kMs));
  const QString files[] = {file("tone.wav", SoundFixtures::wavBytes(kMs)), mp3,
                           file("tone.mid", SoundFixtures::midBytes(kMs))};
  for (const QString& f : files) {
    QElapsedTimer t;
    t.start();
    channels.PlaySnd(f, "S2", true, 50);
    // Only a lower bound is checked, 400 + 50 - 40 = 410 ms, so a slow machine cannot fail it.
    const qint64 elapsed = t.elapsed();
    // Ends no earlier than the sound plus the pause (mp3 frames may round the length down a little).
    EXPECT_GE(elapsed, kMs + 50 - 40) << f.toStdString();
    EXPECT_EQ(channels.state("S2"), State::Ended) << f.toStdString();
  }
}

TEST_F(Channels, UnwaitedSoundPlaysOnAndEnds) {
  channels.PlaySnd(file("short.wav", SoundFixtures::wavBytes(150)), "S3", false, 0);
  EXPECT_EQ(channels.state("S3"), State::Playing);
  QElapsedTimer t;
  t.start();
  while (channels.state("S3") == State::Playing && t.elapsed() < 5000) QThread::msleep(10);
  EXPECT_EQ(channels.state("S3"), State::Ended);
  // A sound that ran out leaves its channel Ended; closing is what turns it to Closed.
  channels.CloseAllSnd();
  EXPECT_EQ(channels.state("S3"), State::Closed);
}
