// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text-to-speech engine as the announcement tape uses it.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

class SpeechEngine {
 public:
  // status() values.
  static constexpr int kIdle = 0;
  static constexpr int kSpeaking = 1;
  static constexpr int kFailed = -1;

  virtual ~SpeechEngine() = default;
  // Starts speaking text and returns while it is spoken. False when the engine failed.
  virtual bool speak(const QString& text) = 0;
  // Stops any speech in progress; harmless when nothing is spoken.
  virtual void stop() = 0;
  // kSpeaking, kIdle, or kFailed when the last speech failed.
  virtual int status() = 0;
  // The engine's own settings dialog, modal over owner, with the given title.
  virtual void adjust(QWidget* owner, const QString& title) = 0;
};

// Creates an engine, or returns null when none is usable. Must be cheap: it runs at start-up.
using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;
