// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four sound channels of a recording: each sound is decoded and put on the sound track
// at the moment it starts, a new sound on a channel ending the one before. A waited sound
// lasts its length on the recording's clock, as it would in real time.
#include <QString>
#include <vector>

#include "record/PcmMixer.h"
#include "record/SoundDecoder.h"
#include "sound/SoundChannels.h"

class Clock;

// What started on the track, and when (simulated milliseconds).
struct TrackEvent {
  qint64 atMs = 0;
  QString channel;  // "S1".."S4", or "tape" for speech
  QString what;     // the file, or the spoken line
  qint64 lengthMs = 0;
};

class RecordingSoundChannels final : public SoundChannels {
 public:
  RecordingSoundChannels(Clock& clock, PcmMixer& mixer, SoundDecoder& decoder, std::vector<TrackEvent>* log = nullptr);

  void PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) override;
  void CloseAllSnd() override;

 private:
  qint64 nowFrame() const;

  Clock& m_clock;
  PcmMixer& m_mixer;
  SoundDecoder& m_decoder;
  std::vector<TrackEvent>* m_log;
};
