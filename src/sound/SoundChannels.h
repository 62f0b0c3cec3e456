// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four named sound channels "S1" to "S4".
#include <QString>

class SoundChannels {
 public:
  virtual ~SoundChannels() = default;
  // Plays file on channel, cutting off what the channel played. With wait, returns when the
  // sound has ended and then sleeps pauseMs. Every failure is silent.
  virtual void PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) = 0;
  virtual void CloseAllSnd() = 0;
};

class SilentSoundChannels final : public SoundChannels {
 public:
  void PlaySnd(const QString&, const QString&, bool, int) override {}
  void CloseAllSnd() override {}
};
