// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four sound channels "S1" to "S4" over GStreamer: one playbin per open channel, named
// by the executable's base name and the channel. A new sound on a channel closes the old one.
#include <QString>
#include <map>

#include "sound/GstSupport.h"
#include "sound/SoundChannels.h"

class Clock;

namespace mdlSndAPI {

enum class DeviceType { None, WaveAudio, MpegVideo, Sequencer };

// The device type by the last three characters of the name, upper-cased and trimmed.
DeviceType deviceTypeOf(const QString& file);

// The executable's file name without its extension.
QString exeBaseName();

// The small General MIDI soundfont when installed, else empty (the decoder picks its own).
QString defaultSoundFont();

struct ChannelOptions {
  QString audioSink;                  // gst-launch description; empty: the run's sink
  QString aliasBase = exeBaseName();  // prefix of every channel's pipeline name
  QString soundFont = defaultSoundFont();
  Clock* clock = nullptr;  // times the pause after a waited sound; null: the steady clock
};

class GstSoundChannels final : public SoundChannels {
 public:
  enum class State { Closed, Playing, Ended };

  explicit GstSoundChannels(ChannelOptions options = {});
  ~GstSoundChannels() override;
  GstSoundChannels(const GstSoundChannels&) = delete;
  GstSoundChannels& operator=(const GstSoundChannels&) = delete;

  void PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) override;
  void CloseAllSnd() override;

  // What a channel is doing now: no pipeline, playing, or played to its end (or failed).
  State state(const QString& channel);
  // The file the channel has open, empty when closed.
  QString openFile(const QString& channel) const;
  // The pipeline's name for channel (alias base + channel).
  QString alias(const QString& channel) const { return m_options.aliasBase + channel; }

 private:
  struct Channel {
    GstSupport::Pipeline pipeline;
    QString file;
    bool ended = false;
  };
  void close(const QString& channel);
  // With prerolled, returns only when the file is ready to play (null when it cannot be).
  GstElement* open(const QString& file, const QString& channel, bool prerolled);

  ChannelOptions m_options;
  std::map<QString, Channel> m_channels;
};

}  // namespace mdlSndAPI
