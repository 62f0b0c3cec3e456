// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordingSoundChannels.h"

#include "sound/mdlSndAPI.h"
#include "support/ApiLib.h"
#include "support/Clock.h"

RecordingSoundChannels::RecordingSoundChannels(Clock& clock, PcmMixer& mixer, SoundDecoder& decoder,
                                               std::vector<TrackEvent>* log)
    : m_clock(clock), m_mixer(mixer), m_decoder(decoder), m_log(log) {}

qint64 RecordingSoundChannels::nowFrame() const {
  return m_clock.nowUs() * PcmMixer::kRate / 1000000;
}

void RecordingSoundChannels::PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) {
  // The same rules as the live channels: a missing file leaves the channel as it was; any
  // other file ends what the channel played, and one that cannot be played stays silent.
  if (file.isEmpty() || !ApiLib::FileExists(file)) return;
  m_mixer.stop(channel, nowFrame());
  if (mdlSndAPI::deviceTypeOf(file) == mdlSndAPI::DeviceType::None) return;
  const PcmMixer::Clip clip = m_decoder.decode(file);
  if (!clip) return;
  const qint64 lengthMs = PcmMixer::frames(clip) * 1000 / PcmMixer::kRate;
  m_mixer.start(channel, nowFrame(), clip);
  if (m_log) m_log->push_back({m_clock.nowMs(), channel, file, lengthMs});
  if (wait) m_clock.sleep(int(lengthMs) + std::max(0, pauseMs));
}

void RecordingSoundChannels::CloseAllSnd() {
  // Speech is not a channel: the tape stops it itself.
  for (const char* channel : {"S1", "S2", "S3", "S4"}) m_mixer.stop(QString::fromLatin1(channel), nowFrame());
}
