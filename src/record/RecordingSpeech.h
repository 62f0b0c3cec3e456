// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tape's voice in a recording: each line is synthesized by espeak-ng as the tape speaks
// it and put on the sound track at the moment it is spoken; it is "speaking" for the line's
// length on the recording's clock, and a new line or a stop ends it there.
#include <memory>
#include <vector>

#include "record/PcmMixer.h"
#include "record/RecordingSoundChannels.h"
#include "sound/SpeechEngine.h"

class Clock;
class EspeakEngine;

class RecordingSpeech final : public SpeechEngine {
 public:
  static constexpr const char* kChannel = "tape";

  // Null when espeak-ng's Japanese voice or the dictionary is missing.
  static std::unique_ptr<RecordingSpeech> create(Clock& clock, PcmMixer& mixer, std::vector<TrackEvent>* log);
  ~RecordingSpeech() override;

  bool speak(const QString& text) override;
  void stop() override;
  int status() override;
  void adjust(QWidget*, const QString&) override {}

 private:
  RecordingSpeech(std::unique_ptr<EspeakEngine> engine, Clock& clock, PcmMixer& mixer, std::vector<TrackEvent>* log);
  qint64 nowFrame() const;

  std::unique_ptr<EspeakEngine> m_engine;
  Clock& m_clock;
  PcmMixer& m_mixer;
  std::vector<TrackEvent>* m_log;
  qint64 m_endFrame = 0;
  bool m_failed = false;
};

// The factory the tape is given in a recording.
SpeechEngineFactory recordingSpeechFactory(Clock& clock, PcmMixer& mixer, std::vector<TrackEvent>* log);
