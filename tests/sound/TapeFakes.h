// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes the tape runs against: they record what the tape asked for.
#include <QStringList>
#include <memory>
#include <vector>

#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "sound/SpeechEngine.h"
#include "sound/TapeSettings.h"
#include "NullSupportLibrary.h"
#include "support/SupportLibrary.h"

struct PlayCall {
  QString file, channel;
  bool wait = false;
  bool operator==(const PlayCall&) const = default;
};

class RecordingSound final : public SoundChannels {
 public:
  void PlaySnd(const QString& file, const QString& channel, bool wait, int) override {
    // The last argument is dropped, so equal call lists say nothing about it.
    calls.push_back({file, channel, wait});
  }
  void CloseAllSnd() override {}
  std::vector<PlayCall> calls;
};

struct EngineLog {
  QStringList spoken;
  int stops = 0;
  int adjusts = 0;
  QString adjustTitle;
  int statusValue = SpeechEngine::kSpeaking;
  bool failSpeak = false;
  bool released = false;
};

class FakeEngine final : public SpeechEngine {
 public:
  explicit FakeEngine(EngineLog& log) : m_log(log) {}
  ~FakeEngine() override { m_log.released = true; }
  bool speak(const QString& text) override {
    // A refused text leaves no entry, so spoken holds accepted texts only.
    if (m_log.failSpeak) return false;
    m_log.spoken << text;
    return true;
  }
  void stop() override { ++m_log.stops; }
  int status() override { return m_log.statusValue; }
  void adjust(QWidget*, const QString& title) override {
    ++m_log.adjusts;
    m_log.adjustTitle = title;
  }

 private:
  EngineLog& m_log;
};

class FakePanel final : public TapePanel {
 public:
  void setTapeCaption(const QString& c) override { caption = c; }
  void setTapeFrameEnabled(bool e) override { frameEnabled = e; }
  void setTapeButtonsEnabled(bool e) override { buttonsEnabled = e; }
  QWidget* tapeOwner() override { return nullptr; }
  QString caption = QStringLiteral("音合使用不可");
  bool frameEnabled = false;
  bool buttonsEnabled = false;
};

class FakeTapeSettings final : public TapeSettings {
 public:
  bool alwaysAnnouncementSound() const override { return always; }
  // The index shows in the name: selectSound(4) gives snd4.wav.
  QString selectSound(int index) const override { return QStringLiteral("snd%1.wav").arg(index); }
  bool waitAnnouncementSound() const override { return wait; }
  bool always = false;
  bool wait = true;
};

class FakeSupport final : public NullSupportLibrary {
 public:
  QString GetOsInfo() override { return os; }
  QString os = QStringLiteral("Linux");
};
