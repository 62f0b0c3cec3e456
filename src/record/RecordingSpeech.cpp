// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordingSpeech.h"

#include "record/SoundDecoder.h"
#include "sound/EspeakEngine.h"
#include "support/Clock.h"

// Voices the tape within a recording: text is synthesized, turned into a clip and placed on the
// mixer, with time taken from the given clock and not from playback. speak ends the line before,
// then notes in m_endFrame where the new one will end. status compares that frame with the clock,
// so a line stays "speaking" until the clock is moved past it. Clock, mixer and log are borrowed
// and must outlive the object.
std::unique_ptr<RecordingSpeech> RecordingSpeech::create(Clock& clock, PcmMixer& mixer, std::vector<TrackEvent>* log) {
  // The engine's player is never started: its samples are only taken.
  std::unique_ptr<EspeakEngine> engine = EspeakEngine::create(QStringLiteral("fakesink sync=false"));
  if (!engine) return nullptr;
  return std::unique_ptr<RecordingSpeech>(new RecordingSpeech(std::move(engine), clock, mixer, log));
}

SpeechEngineFactory recordingSpeechFactory(Clock& clock, PcmMixer& mixer, std::vector<TrackEvent>* log) {
  // The clock and mixer are captured by reference, so they must still exist whenever the factory
  // is called.
  return [&clock, &mixer, log]() -> std::unique_ptr<SpeechEngine> { return RecordingSpeech::create(clock, mixer, log); };
}

RecordingSpeech::RecordingSpeech(std::unique_ptr<EspeakEngine> engine, Clock& clock, PcmMixer& mixer,
                                 std::vector<TrackEvent>* log)
    : m_engine(std::move(engine)), m_clock(clock), m_mixer(mixer), m_log(log) {}

RecordingSpeech::~RecordingSpeech() = default;

qint64 RecordingSpeech::nowFrame() const { return m_clock.nowUs() * PcmMixer::kRate / 1000000; }

bool RecordingSpeech::speak(const QString& text) {
  // Comes before synthesis, so the earlier line is cut even when the new one fails.
  stop();
  std::vector<int16_t> samples;
  m_failed = !m_engine->synthesize(text, samples);
  if (m_failed) return false;
  const PcmMixer::Clip clip =
      SoundDecoder::convert(samples.data(), qint64(samples.size()), m_engine->sampleRate(), 1);
  if (!clip) return true;  // a line of no sound is spoken at once
  m_mixer.start(QString::fromLatin1(kChannel), nowFrame(), clip);
  m_endFrame = nowFrame() + PcmMixer::frames(clip);
  if (m_log) m_log->push_back({m_clock.nowMs(), QString::fromLatin1(kChannel), text,
                               PcmMixer::frames(clip) * 1000 / PcmMixer::kRate});
  return true;
}

void RecordingSpeech::stop() {
  m_mixer.stop(QString::fromLatin1(kChannel), nowFrame());
  // Taking the smaller value keeps a stop long after the line's end from moving that end forward.
  m_endFrame = std::min(m_endFrame, nowFrame());
}

int RecordingSpeech::status() {
  if (m_failed) return kFailed;
  return nowFrame() < m_endFrame ? kSpeaking : kIdle;
}
