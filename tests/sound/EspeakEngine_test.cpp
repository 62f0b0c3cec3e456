// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/EspeakEngine.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QThread>

#include "sound/SpeechAdjustDialog.h"

namespace {

// The range is the main block of CJK ideographs. Kana lie below it, so a reading written fully in
// kana gives false.
bool hasKanji(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  return false;
}

// Waits until the speech has played out through the sink.
int settle(EspeakEngine& e) {
  QElapsedTimer t;
  t.start();
  while (e.status() == SpeechEngine::kSpeaking && t.elapsed() < 20000) QThread::msleep(5);
  return e.status();
}

}  // namespace

TEST(KanaReading, PronunciationOfEveryWord) {
  if (!KanaReading::dictionaryFound()) GTEST_SKIP() << "no MeCab dictionary";
  KanaReading kana;
  // The reading follows the sound, not the spelling: the particle は becomes ワ. Punctuation stays
  // in place.
  EXPECT_EQ(kana.reading(QStringLiteral("次は、市役所前です。")),
            QStringLiteral("ツギワ、シヤクショマエデス。"));
  EXPECT_EQ(kana.reading(QString()), QString());
}

TEST(EspeakEngine, CreatedCheaplyThenSpeaksKanjiAsKana) {
  // With sync=false the sink does not wait for the clock, so speech passes through faster than
  // real time. Lengths are therefore checked by sample count, not by elapsed time.
  auto engine = EspeakEngine::create(QStringLiteral("fakesink sync=false"));
  if (!EspeakEngine::voiceFound() || !KanaReading::dictionaryFound()) {
    EXPECT_EQ(engine, nullptr);  // reports itself unusable
    GTEST_SKIP() << "no Japanese voice or dictionary";
  }
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(engine->loaded());  // nothing loaded before the first line
  EXPECT_EQ(engine->status(), SpeechEngine::kIdle);

  ASSERT_TRUE(engine->speak(QStringLiteral("次は、市役所前です。")));
  EXPECT_FALSE(hasKanji(engine->lastReading())) << engine->lastReading().toStdString();
  // Has to be read before the next speak(), after which lastSampleCount() describes the new line.
  const qint64 shortLine = engine->lastSampleCount();
  EXPECT_EQ(settle(*engine), SpeechEngine::kIdle);

  ASSERT_TRUE(
      engine->speak(QStringLiteral("次は、市役所前です。お降りの方はお近くの降車ボタンを押してください。")));
  const qint64 longLine = engine->lastSampleCount();
  EXPECT_EQ(settle(*engine), SpeechEngine::kIdle);
  EXPECT_GT(shortLine, 22050 / 2);  // at least half a second of speech
  EXPECT_GT(longLine, shortLine * 2);
  EXPECT_GE(engine->firstSampleLatencyMs(), 0);

  engine->speak(QStringLiteral("扉が閉まります。"));
  // stop() comes without settle(), so the status must be idle as soon as the call returns, not
  // only once the speech has played out.
  engine->stop();
  EXPECT_EQ(engine->status(), SpeechEngine::kIdle);
}

// A line without Japanese reaches the voice unchanged, so lastReading() equals the input. As soon
// as Japanese is mixed in, the line goes through the kana conversion and the reading differs.
TEST(EspeakEngine, EnglishLinesAreSpokenAsWritten) {
  auto engine = EspeakEngine::create(QStringLiteral("fakesink sync=false"));
  if (!engine) GTEST_SKIP() << "no engine";
  const QString line = QStringLiteral("The next stop is Civic Hall.");
  ASSERT_TRUE(engine->speak(line));
  EXPECT_EQ(engine->lastReading(), line);
  EXPECT_GT(engine->lastSampleCount(), 22050 / 2);
  ASSERT_TRUE(engine->speak(QStringLiteral("次は、ＡＢＣ前です。")));  // mixed: the Japanese voice
  EXPECT_NE(engine->lastReading(), QStringLiteral("次は、ＡＢＣ前です。"));
  engine->stop();
}

TEST(EspeakEngine, VoiceSettingsChangeTheSpeech) {
  auto engine = EspeakEngine::create(QStringLiteral("fakesink sync=false"));
  if (!engine) GTEST_SKIP() << "no engine";
  const QString line = QStringLiteral("整理券をお取りください。");
  ASSERT_TRUE(engine->speak(line));
  const qint64 normal = engine->lastSampleCount();
  // Starting from the current settings changes the rate alone, so the drop in samples can only
  // come from it.
  VoiceSettings fast = engine->voiceSettings();
  fast.rate = 350;
  engine->setVoiceSettings(fast);
  ASSERT_TRUE(engine->speak(line));
  EXPECT_LT(engine->lastSampleCount(), normal * 3 / 4);
  engine->stop();
}

TEST(SpeechAdjustDialog, ShowsAndReturnsTheSettings) {
  VoiceSettings v{QStringLiteral("f2"), 200, 60, 120};
  SpeechAdjustDialog dialog(nullptr, QStringLiteral("音声の調節"), {"f1", "f2", "m3"}, v);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音声の調節"));
  EXPECT_EQ(dialog.voiceSettings(), v);
  // The first entry of the box stands for no variant and gives an empty string; "f1" comes after
  // it, although it is first in the list passed in.
  dialog.variantBox->setCurrentIndex(0);
  dialog.rateSlider->setValue(100);
  EXPECT_EQ(dialog.voiceSettings(), (VoiceSettings{QString(), 100, 60, 120}));
  // The preview button exists only when a callback is passed, so code that uses the pointer has to
  // check it for null.
  EXPECT_EQ(dialog.previewButton, nullptr);

  // The callback holds a reference to this vector. Declared before the dialog, it is also
  // destroyed after it.
  std::vector<VoiceSettings> tried;
  SpeechAdjustDialog withPreview(nullptr, QStringLiteral("音声の調節"), {}, v,
                                 [&](const VoiceSettings& t) { tried.push_back(t); });
  withPreview.pitchSlider->setValue(10);
  ASSERT_NE(withPreview.previewButton, nullptr);
  // The click runs the callback directly, with the sliders as they stand at that moment and not
  // with the settings the dialog was opened with.
  withPreview.previewButton->click();
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0].pitch, 10);
}
