// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound channels created on first use: starting GStreamer costs the first start about
// ten milliseconds that nothing needs before the user presses a key.
#include <functional>
#include <memory>

#include "sound/SoundChannels.h"

class LazySoundChannels final : public SoundChannels {
 public:
  using Factory = std::function<std::unique_ptr<SoundChannels>()>;
  explicit LazySoundChannels(Factory factory) : m_factory(std::move(factory)) {}

  void PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) override {
    real().PlaySnd(file, channel, wait, pauseMs);
  }
  // Nothing was ever opened when nothing was ever played.
  void CloseAllSnd() override {
    if (m_real) m_real->CloseAllSnd();
  }
  bool created() const { return m_real != nullptr; }

 private:
  SoundChannels& real() {
    if (!m_real) m_real = m_factory();
    return *m_real;
  }
  Factory m_factory;
  std::unique_ptr<SoundChannels> m_real;
};
