// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound track: 48 kHz stereo 16-bit, mixed from clips started on named channels. A clip
// started on a channel ends the one the channel played, as a sound channel cuts its last sound.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class PcmMixer {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  // Interleaved stereo samples at kRate.
  using Clip = std::shared_ptr<const std::vector<int16_t>>;

  // Sample frames of a clip.
  static qint64 frames(const Clip& clip) { return clip ? qint64(clip->size()) / kChannels : 0; }
  static qint64 framesAtMs(qint64 ms) { return ms * (kRate / 1000); }

  // Plays clip on channel from frame at on, ending what the channel played there.
  void start(const QString& channel, qint64 at, Clip clip);
  // Ends what the channel plays at frame at.
  void stop(const QString& channel, qint64 at);
  void stopAll(qint64 at);
  // Mixes frames [from, from + count) into out (count * kChannels samples), clipping at full
  // scale. Calls go forward in time: clips that ended before from are let go.
  void render(qint64 from, int count, int16_t* out);
  // Clips still held (playing or waiting to), for the memory they keep.
  int heldClips() const { return int(m_voices.size()); }

 private:
  struct Voice {
    QString channel;
    qint64 start = 0;
    qint64 end = 0;
    Clip clip;
  };
  std::vector<Voice> m_voices;
};
