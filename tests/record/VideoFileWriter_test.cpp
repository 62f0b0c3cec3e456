// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/VideoFileWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "MediaProbe.h"
#include "record/Container.h"
#include "record/PcmMixer.h"

namespace {

// Two seconds of a moving bar over a tone in the first second, silence in the second.
bool writeTestVideo(VideoFileWriter& w, const QString& path, QSize size, int fps) {
  if (!w.open(path, size, fps)) return false;
  // 1600 at 30 frames a second. The division is whole, so fps has to divide the rate or the sound
  // would end up shorter than the picture.
  const int samplesPerFrame = PcmMixer::kRate / fps;
  std::vector<int16_t> audio(size_t(samplesPerFrame) * 2);
  for (int f = 0; f < 2 * fps; ++f) {
    // A new QImage holds undefined pixels, so it is filled before the one white pixel is set.
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    frame.setPixel(f % size.width(), 0, 0xffffffff);
    for (int i = 0; i < samplesPerFrame; ++i) {
      // Counted from the start of the clip, not of the frame, so the tone runs on without a jump
      // between frames: frame 2 begins at 3200.
      const qint64 n = qint64(f) * samplesPerFrame + i;
      const int16_t v = f < fps ? int16_t(12000 * std::sin(2 * M_PI * 440 * double(n) / PcmMixer::kRate)) : 0;
      // Left and right are interleaved with the same value.
      audio[size_t(i) * 2] = audio[size_t(i) * 2 + 1] = v;
    }
    // The count given is of moments, not of int16_t values: 1600 for a buffer of 3200.
    if (!w.pushFrame(frame) || !w.pushAudio(audio.data(), samplesPerFrame)) return false;
  }
  return w.finish();
}

}  // namespace

TEST(Container, ChosenByExtensionInAnyCase) {
  EXPECT_EQ(Container::forPath("a/trip.webm")->muxer, "webmmux");
  EXPECT_EQ(Container::forPath("trip.MKV")->muxer, "matroskamux");
  EXPECT_EQ(Container::forPath("trip.mp4")->muxer, "mp4mux");
  // Only the beginning is compared, as the encoder's text may go on with its options.
  EXPECT_TRUE(Container::forPath("trip.mp4")->videoEncoder.startsWith("x264enc"));
  // An unknown extension and a missing one both give an empty result.
  EXPECT_FALSE(Container::forPath("trip.avi"));
  EXPECT_FALSE(Container::forPath("trip"));
}

TEST(VideoFileWriter, FrameSizeRoundedUpToEven) {
  EXPECT_EQ(VideoFileWriter::evenSize({641, 199}), QSize(642, 200));
  EXPECT_EQ(VideoFileWriter::evenSize({640, 200}), QSize(640, 200));
}

class WrittenContainer : public ::testing::TestWithParam<const char*> {};

TEST_P(WrittenContainer, HoldsItsFramesAndSoundForTheirLength) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("clip.") + GetParam());
  VideoFileWriter w;
  // Both sides are odd on purpose: 161 by 41 has to come back as 162 by 42.
  ASSERT_TRUE(writeTestVideo(w, path, {161, 41}, 30)) << qPrintable(w.error());
  // Readable as any new file is, not only by its owner as the temporary was.
  EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
  // Nothing but the finished file is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("clip.") + GetParam()});
  const MediaInfo info = probeMedia(path);
  ASSERT_TRUE(info.read);
  // Sixty frames at 30 a second, give or take one frame.
  EXPECT_NEAR(info.seconds, 2.0, 1.0 / 30);
  EXPECT_EQ(info.frameSize, QSize(162, 42));
  EXPECT_DOUBLE_EQ(info.fps, 30);
  EXPECT_EQ(info.audioStreams, 1);
  EXPECT_EQ(info.audioRate, 48000);
  EXPECT_EQ(info.audioChannels, 2);
  const std::vector<int16_t> sound = decodeSound(path);
  // From 0.1 s to 0.9 s, inside the tone. A sine of amplitude 12000 has an rms of about 0.26 of
  // full scale, well over the limit.
  EXPECT_GT(rms(sound, 4800, 43200), 0.1);
  // From 1.1 s to 1.9 s; the 0.1 s margins keep the codec's blur around the tone's end out of the
  // silence.
  EXPECT_LT(rms(sound, 52800, 91200), 0.001);
}

INSTANTIATE_TEST_SUITE_P(EachExtension, WrittenContainer, ::testing::Values("webm", "mkv", "mp4"));

TEST(VideoFileWriter, RefusedPathsLeaveNothingBehind) {
  QTemporaryDir dir;
  // One writer takes all three refusals, so a failed open must leave it able to try again.
  VideoFileWriter w;
  EXPECT_FALSE(w.open(dir.filePath("clip.avi"), {100, 40}, 30));
  EXPECT_TRUE(w.error().contains(".webm")) << qPrintable(w.error());
  EXPECT_FALSE(w.open(dir.filePath("missing/clip.webm"), {100, 40}, 30));
  EXPECT_FALSE(w.error().isEmpty());
  // A folder already has the name of the file to be written.
  QDir(dir.path()).mkdir("taken.webm");
  EXPECT_FALSE(w.open(dir.filePath("taken.webm"), {100, 40}, 30));
  // Only files are listed, so the folder just made does not count, while a temporary left by any
  // of the three would.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(VideoFileWriter, AbandonedRecordingKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("clip.webm");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  // Closed before the writer opens the path, so the old content is on disk by then.
  old.close();
  {
    // The inner block destroys the writer without finish(), which must drop the new recording and
    // not touch the old file.
    VideoFileWriter w;
    ASSERT_TRUE(w.open(path, {100, 40}, 30));
    QImage frame(100, 40, QImage::Format_RGB32);
    frame.fill(Qt::red);
    ASSERT_TRUE(w.pushFrame(frame));
  }  // never finished
  QFile back(path);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.webm"});
}
