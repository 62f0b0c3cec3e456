// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SoundDecoder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "sound/EspeakEngine.h"
#include "sound/SoundFixtures.h"
#include "sound/mdlSndAPI.h"

namespace {

// Root mean square over both channels, as a share of full scale. The clip is dereferenced, so
// callers assert that it is not null first; an empty one gives 0.
double loudness(const PcmMixer::Clip& clip) {
  double sum = 0;
  for (int16_t s : *clip) sum += double(s) * s;
  return clip->empty() ? 0 : std::sqrt(sum / double(clip->size())) / 32768.0;
}

}  // namespace

TEST(SoundDecoder, EachKindOfFileBecomesTrackSamplesOfItsLength) {
  QTemporaryDir dir;
  ASSERT_TRUE(SoundFixtures::writeFile(dir.filePath("tone.wav"), SoundFixtures::wavBytes(500)));
  ASSERT_TRUE(SoundFixtures::writeFile(dir.filePath("note.mid"), SoundFixtures::midBytes(500)));
  // Writing an MP3 may fail, in which case the MP3 checks below are skipped and the rest still
  // runs.
  const bool mp3 = SoundFixtures::writeMp3(dir.filePath("tone.mp3"), 500);
  SoundDecoder decoder(mdlSndAPI::defaultSoundFont());

  const PcmMixer::Clip wav = decoder.decode(dir.filePath("tone.wav"));
  ASSERT_TRUE(wav);
  // 500 ms at 48000 frames per second is 24000 frames; 480 allows 10 ms either way.
  EXPECT_NEAR(double(PcmMixer::frames(wav)), 24000, 480);
  EXPECT_GT(loudness(wav), 0.05);
  // Decoded once: the same samples come back.
  EXPECT_EQ(decoder.decode(dir.filePath("tone.wav")), wav);

  const PcmMixer::Clip mid = decoder.decode(dir.filePath("note.mid"));
  ASSERT_TRUE(mid);
  // Only a lower bound is set, so the note may ring on past its 500 ms.
  EXPECT_GE(PcmMixer::frames(mid), 24000 - 480);
  EXPECT_GT(loudness(mid), 0.001);
  if (mp3) {
    const PcmMixer::Clip decoded = decoder.decode(dir.filePath("tone.mp3"));
    ASSERT_TRUE(decoded);
    // MP3 coding pads the sound, so the tolerance is wider: 2400 frames, or 50 ms.
    EXPECT_NEAR(double(PcmMixer::frames(decoded)), 24000, 2400);
  }
}

TEST(SoundDecoder, BrokenOrMissingFilesGiveNothing) {
  QTemporaryDir dir;
  // Twenty bytes end inside the WAV header, before any samples.
  ASSERT_TRUE(SoundFixtures::writeFile(dir.filePath("cut.wav"), SoundFixtures::wavBytes(500).left(20)));
  ASSERT_TRUE(SoundFixtures::writeFile(dir.filePath("text.mp3"), "not a sound"));
  SoundDecoder decoder({});
  EXPECT_FALSE(decoder.decode(dir.filePath("cut.wav")));
  EXPECT_FALSE(decoder.decode(dir.filePath("text.mp3")));
  EXPECT_FALSE(decoder.decode(dir.filePath("none.wav")));
  // A directory exists but is not a sound file, and must give null too.
  EXPECT_FALSE(decoder.decode(dir.path()));
}

TEST(SoundDecoder, MonoSamplesOfAnyRateBecomeTrackSamples) {
  std::vector<int16_t> mono(22050, 1000);  // one second
  const PcmMixer::Clip clip = SoundDecoder::convert(mono.data(), qint64(mono.size()), 22050, 1);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(double(PcmMixer::frames(clip)), 48000, 100);
  // Index 24000 is the left sample of frame 12000 and 24001 the right, so mono must reach both
  // channels. The middle of the clip avoids resampling effects at its ends.
  EXPECT_NEAR((*clip)[24000], 1000, 2);
  EXPECT_NEAR((*clip)[24001], 1000, 2);
  // No input frames give a null clip, not an empty one.
  EXPECT_FALSE(SoundDecoder::convert(mono.data(), 0, 22050, 1));
}

TEST(EspeakEngine, SynthesizesALineIntoSamplesWithoutPlayingIt) {
  // The fakesink discards audio, so no sound device is needed.
  auto engine = EspeakEngine::create("fakesink sync=false");
  if (!engine) GTEST_SKIP() << "no Japanese voice";
  std::vector<int16_t> samples;
  ASSERT_TRUE(engine->synthesize(QStringLiteral("次は、市役所前です。"), samples));
  // The rate is asserted before it serves as a divisor below.
  ASSERT_GT(engine->sampleRate(), 0);
  // Over half a second of speech, not silence.
  EXPECT_GT(double(samples.size()) / engine->sampleRate(), 0.5);
  // A peak above 1000 is about 3% of full scale.
  EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 1000);
  // The particle は must be read ワ, and the punctuation stays in the reading.
  EXPECT_EQ(engine->lastReading(), QStringLiteral("ツギワ、シヤクショマエデス。"));
  EXPECT_EQ(engine->status(), SpeechEngine::kIdle);
}
