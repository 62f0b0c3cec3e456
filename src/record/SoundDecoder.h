// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes a sound file (wav, mp3, mid) into the sound track's samples through GStreamer:
// uridecodebin → audioconvert → audioresample → appsink; MIDI through fluidsynth with the
// soundfont the sound channels use. Each file is decoded once per run.
#include <QDateTime>
#include <QString>
#include <map>

#include "record/PcmMixer.h"

class SoundDecoder {
 public:
  explicit SoundDecoder(QString soundFont);

  // The file's samples; null when it cannot be decoded.
  PcmMixer::Clip decode(const QString& file);
  // Samples pushed from memory: mono or stereo 16-bit at any rate, as the track wants them.
  static PcmMixer::Clip convert(const int16_t* samples, qint64 frames, int rate, int channels);

 private:
  struct Cached {
    QDateTime modified;
    qint64 size = -1;
    PcmMixer::Clip clip;
  };
  QString m_soundFont;
  std::map<QString, Cached> m_cache;
};
