// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech engine of the program: espeak-ng in-process with its Japanese voice, fed with
// MeCab readings, its samples played through a PcmPlayer. Creating it only checks that the
// voice and the dictionary exist; both are loaded when the first line is spoken.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "kana/KanaReading.h"
#include "sound/PcmPlayer.h"
#include "sound/SpeechEngine.h"

struct VoiceSettings {
  QString variant;   // espeak-ng voice variant, empty for the plain voice
  int rate = 175;    // words per minute, 80..450
  int pitch = 50;    // 0..100
  int volume = 100;  // 0..200
  bool operator==(const VoiceSettings&) const = default;
};

class EspeakEngine final : public SpeechEngine {
 public:
  static constexpr const char* kVoice = "ja";
  // Lines without any Japanese script (the English lines of a script) get this voice.
  static constexpr const char* kLatinVoice = "en";

  // Null when the voice or the dictionary is missing.
  static std::unique_ptr<EspeakEngine> create(const QString& audioSink = {});
  // True when espeak-ng's data holds the Japanese voice.
  static bool voiceFound();
  // The variant names espeak-ng offers.
  static QStringList variants();

  ~EspeakEngine() override;

  bool speak(const QString& text) override;
  // Speaks text into samples (mono, 16-bit, at sampleRate()) instead of the sound output, as
  // speak() would say it. False when the engine failed.
  bool synthesize(const QString& text, std::vector<int16_t>& samples);
  // The synthesizer's rate; 0 before the first line.
  int sampleRate() const { return m_sampleRate; }
  void stop() override;
  int status() override;
  void adjust(QWidget* owner, const QString& title) override;

  VoiceSettings voiceSettings() const { return m_voice; }
  // Applies at once when the engine is loaded, else at the first line.
  void setVoiceSettings(const VoiceSettings& voice);
  // True when text holds kana or kanji.
  static bool isJapanese(const QString& text);
  // What the last speak sent to the synthesizer and how many samples came back.
  QString lastReading() const { return m_lastReading; }
  qint64 lastSampleCount() const { return m_player.pushedSamples(); }
  qint64 firstSampleLatencyMs() const { return m_player.firstSampleLatencyMs(); }
  qint64 firstSampleSteadyNs() const { return m_player.firstSampleSteadyNs(); }
  bool loaded() const { return m_loaded; }
  // The synthesizer's sample callback, routed to the engine that speaks.
  static int onSynth(short* wav, int count);

 private:
  explicit EspeakEngine(const QString& audioSink);
  bool load();
  bool applyVoice(const char* language);
  // Sets the voice for text and runs the synthesizer; its samples go to the player or capture.
  bool synthesizeLine(const QString& text);
  const char* m_language = nullptr;  // the voice set on the synthesizer

  PcmPlayer m_player;
  std::vector<int16_t>* m_capture = nullptr;  // while synthesize() runs
  KanaReading m_kana;
  VoiceSettings m_voice;
  QString m_lastReading;
  int m_sampleRate = 0;
  bool m_loaded = false;
  bool m_failed = false;
};

// The factory main() gives the tape.
SpeechEngineFactory espeakEngineFactory(const QString& audioSink = {});
