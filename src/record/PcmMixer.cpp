// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/PcmMixer.h"

#include <algorithm>

// Keeps clips as voices with a start and an end frame on one time line and sums those that
// overlap. start cuts the channel's earlier voice before adding its own; stop and stopAll only
// pull ends back. render drops finished voices, adds the others up in 32 bits and clamps the sums
// to 16.
void PcmMixer::start(const QString& channel, qint64 at, Clip clip) {
  stop(channel, at);
  if (frames(clip) > 0) m_voices.push_back({channel, at, at + frames(clip), std::move(clip)});
}

void PcmMixer::stop(const QString& channel, qint64 at) {
  for (Voice& v : m_voices)
    if (v.channel == channel && v.end > at) v.end = std::max(v.start, at);
}

void PcmMixer::stopAll(qint64 at) {
  for (Voice& v : m_voices)
    if (v.end > at) v.end = std::max(v.start, at);
}

void PcmMixer::render(qint64 from, int count, int16_t* out) {
  std::erase_if(m_voices, [from](const Voice& v) { return v.end <= from; });
  std::vector<int32_t> sum(size_t(count) * kChannels, 0);
  const qint64 to = from + count;
  for (const Voice& v : m_voices) {
    // For a voice from 100 to 300 and a call with from 200 and count 512, frames 200 to 299 are
    // mixed, read from clip frames 100 to 199.
    const qint64 a = std::max(from, v.start), b = std::min(to, v.end);
    const int16_t* src = v.clip->data();
    for (qint64 f = a; f < b; ++f)
      for (int c = 0; c < kChannels; ++c)
        sum[size_t(f - from) * kChannels + c] += src[size_t(f - v.start) * kChannels + c];
  }
  for (size_t i = 0; i < sum.size(); ++i) out[i] = int16_t(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
}
