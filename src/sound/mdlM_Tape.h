// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The announcement tape: the loaded script, the position on it, and the speech engine.
// "送り" speaks the next line after its announcement sound on "S3"; "戻し" the previous one
// with its sound on "S2". Every failure is silent; the frame shows whether speech is usable.
#include <QtGlobal>
#include <memory>
#include <vector>

#include "formats/TapeScript.h"
#include "sound/AnnouncementTape.h"
#include "sound/SpeechEngine.h"
#include "sound/TapeSettings.h"

class SoundChannels;
class SupportLibrary;

namespace mdlM_Tape {

// Source texts of the tape frame's captions and the adjustment dialog's title (context "mdlM_Tape").
inline constexpr const char* kCaptionUsable = QT_TRANSLATE_NOOP("mdlM_Tape", "音合使用可");
inline constexpr const char* kCaptionUnusable = QT_TRANSLATE_NOOP("mdlM_Tape", "音合使用不可");
inline constexpr const char* kAdjustTitle = QT_TRANSLATE_NOOP("mdlM_Tape", "音声の調節");
// The one system named as having no speech.
inline constexpr const char* kNoSpeechSystem = "Windows Vista";

struct TapeServices {
  SupportLibrary* support = nullptr;  // GetOsInfo
  SoundChannels* sound = nullptr;
  const TapeSettings* settings = nullptr;
  TapePanel* panel = nullptr;  // also set by setPanel
  SpeechEngineFactory createEngine;
};

class Tape final : public AnnouncementTape {
 public:
  explicit Tape(TapeServices services);
  ~Tape() override;

  void InitTape() override;
  void LoadTape(const QString& folder, const QString& route) override;
  void NextTape() override;
  void BackTape() override;
  void SpeakTape(int position) override;
  void StopTape() override;
  void AdjustTape() override;
  int GetTapePos() const override { return g_nTapePos; }
  int GetTapeCount() const override { return g_nTapeCount; }
  int GetTapeStepFlag(int position) const override;
  int GetTapeSoundFlag(int position) const override;
  void EndTape() override;
  bool tapeUsable() const override { return g_bTapeUsable; }
  bool speaking() const override { return g_objSpeech && g_objSpeech->status() == SpeechEngine::kSpeaking; }
  void setPanel(TapePanel* panel) override { m_services.panel = panel; }

  bool g_bTapeUsable = false;
  // The engine, for a look at it; null before InitTape, after EndTape or when none is usable.
  SpeechEngine* engine() const { return g_objSpeech.get(); }
  // What the last load reported; empty after a good load.
  QString lastLoadError() const { return m_lastLoadError; }

 private:
  bool noSpeechSystem() const;
  void playAnnouncementSound(int16_t soundFlag, bool honourAlways, const QString& channel);

  TapeServices m_services;
  std::vector<TapeLine> g_TapeLines;  // index 0 is line 1
  int g_nTapeCount = 0;
  int g_nTapePos = 0;
  std::unique_ptr<SpeechEngine> g_objSpeech;
  QString m_lastLoadError;
};

}  // namespace mdlM_Tape
