// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A speech engine that starts its audio pipeline when it first speaks: the tape creates its
// engine while the program starts, and GStreamer's start-up is not needed before the first
// announcement.
#include <memory>

#include "sound/SpeechEngine.h"

class LazySpeechEngine final : public SpeechEngine {
 public:
  explicit LazySpeechEngine(SpeechEngineFactory create) : m_create(std::move(create)) {}

  bool speak(const QString& text) override { return real() && m_real->speak(text); }
  void stop() override {
    if (m_real) m_real->stop();
  }
  int status() override {
    if (m_real) return m_real->status();
    return m_createFailed ? kFailed : kIdle;
  }
  void adjust(QWidget* owner, const QString& title) override {
    if (real()) m_real->adjust(owner, title);
  }

  // A factory for the tape: a lazy engine when usable() says an engine can exist, else none.
  static SpeechEngineFactory factory(std::function<bool()> usable, SpeechEngineFactory create) {
    return [usable = std::move(usable), create = std::move(create)]() -> std::unique_ptr<SpeechEngine> {
      if (!usable()) return nullptr;
      return std::make_unique<LazySpeechEngine>(create);
    };
  }

 private:
  SpeechEngine* real() {
    if (!m_real && !m_createFailed) {
      m_real = m_create();
      m_createFailed = !m_real;
    }
    return m_real.get();
  }
  SpeechEngineFactory m_create;
  std::unique_ptr<SpeechEngine> m_real;
  bool m_createFailed = false;
};
