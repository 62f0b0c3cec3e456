// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlM_Tape.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "sound/SoundChannels.h"
#include "support/ReadPrefix.h"
#include "support/SupportLibrary.h"

namespace mdlM_Tape {

// Steps through a loaded announcement script and hands one line at a time to a speech engine,
// after the sound chosen for that line. InitTape creates the engine and settles whether the tape
// is usable, so it belongs before LoadTape, which enables the frame only for a usable tape.
// NextTape and BackTape move the position, then call playAnnouncementSound and SpeakTape.
// Positions count from 1, and 0 is the rewound state before the first line. The service pointers
// are borrowed and checked for null before use.
Tape::Tape(TapeServices services) : m_services(std::move(services)) {}
Tape::~Tape() = default;

bool Tape::noSpeechSystem() const {
  // Without a support library the answer is no, so an engine is still tried.
  return m_services.support && m_services.support->GetOsInfo() == QLatin1String(kNoSpeechSystem);
}

void Tape::InitTape() {
  if (!noSpeechSystem() && m_services.createEngine) g_objSpeech = m_services.createEngine();
  g_bTapeUsable = g_objSpeech != nullptr;
  if (!m_services.panel) return;
  if (g_bTapeUsable) {
    m_services.panel->setTapeFrameEnabled(true);
    m_services.panel->setTapeCaption(QCoreApplication::translate("mdlM_Tape", kCaptionUsable));
  } else {
    m_services.panel->setTapeCaption(QCoreApplication::translate("mdlM_Tape", kCaptionUnusable));
    m_services.panel->setTapeFrameEnabled(false);
  }
}

void Tape::LoadTape(const QString& folder, const QString& route) {
  if (noSpeechSystem()) return;
  // A failure before the script is parsed changes only the message and the frame; the previous
  // lines, count and position stay loaded. A parse error comes later, when the new lines have
  // already replaced them.
  auto disableFrame = [&](const QString& why) {
    m_lastLoadError = why;
    if (m_services.panel) m_services.panel->setTapeFrameEnabled(false);
  };
  // No separator is added, so folder must end with one: "/data/" and "12" give "/data/12tp.csv".
  const QString path = folder + route + QStringLiteral("tp.csv");
  // A pipe or a device would never end (or never open): only ordinary files are read.
  if (const QFileInfo info(path); info.exists() && !info.isFile())
    return disableFrame(QStringLiteral("%1: not an ordinary file").arg(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return disableFrame(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // A script is a few lines of text; a file beyond this is read no further.
  constexpr qint64 kLargestScript = qint64(16) << 20;
  const QByteArray bytes = readPrefix(file, kLargestScript);
  const bool readFailed = file.error() != QFileDevice::NoError;
  file.close();
  if (readFailed) return disableFrame(QStringLiteral("%1: %2").arg(path, file.errorString()));

  ScriptReadResult script = readScript(bytes);
  g_nTapeCount = script.count;
  g_nTapePos = 0;
  // A failure while reading keeps what was read, as the stream left it.
  g_TapeLines = std::move(script.lines);
  if (script.error) return disableFrame(QStringLiteral("%1: %2").arg(path, script.error->message()));

  m_lastLoadError.clear();
  if (g_bTapeUsable && m_services.panel) {
    m_services.panel->setTapeFrameEnabled(true);
    m_services.panel->setTapeButtonsEnabled(true);
  }
  g_nTapePos = 0;
}

// With honourAlways and the option set, entry 3 plays whatever the line's flag. Otherwise flags 1
// to 3 pick entries 4 to 6, so flag 2 plays entry 5, and other flags play nothing.
void Tape::playAnnouncementSound(int16_t soundFlag, bool honourAlways, const QString& channel) {
  if (!m_services.settings || !m_services.sound) return;
  QString file;
  if (honourAlways && m_services.settings->alwaysAnnouncementSound())
    file = m_services.settings->selectSound(3);
  else if (soundFlag >= 1 && soundFlag <= 3)
    file = m_services.settings->selectSound(3 + soundFlag);
  else
    return;
  // A waited sound holds back the SpeakTape call that follows in NextTape and BackTape; otherwise
  // speech may start while the sound is still playing.
  m_services.sound->PlaySnd(file, channel, m_services.settings->waitAnnouncementSound(), 0);
}

void Tape::NextTape() {
  g_nTapePos += 1;
  // At the end the position is put back and nothing is played: with 5 lines, position 5 becomes 6
  // and then 5 again.
  if (g_nTapePos > g_nTapeCount) {
    g_nTapePos = g_nTapeCount;
    return;
  }
  playAnnouncementSound(GetTapeSoundFlag(g_nTapePos), true, QStringLiteral("S3"));
  SpeakTape(g_nTapePos);
}

void Tape::BackTape() {
  g_nTapePos -= 1;
  if (g_nTapePos < 1) {
    g_nTapePos = 1;
    return;
  }
  playAnnouncementSound(GetTapeSoundFlag(g_nTapePos), false, QStringLiteral("S2"));
  SpeakTape(g_nTapePos);
}

void Tape::SpeakTape(int position) {
  // Speaking a given line does not move the tape position. An out-of-range position returns before
  // stop(), so speech in progress goes on.
  if (!g_objSpeech || position < 1 || position > int(g_TapeLines.size())) return;
  g_objSpeech->stop();
  // A line the engine could not speak leaves nothing half-spoken behind.
  const bool spoken = g_objSpeech->speak(g_TapeLines[size_t(position - 1)].Text);
  if (!spoken || g_objSpeech->status() == SpeechEngine::kFailed) g_objSpeech->stop();
}

void Tape::StopTape() {
  if (g_objSpeech) g_objSpeech->stop();
}

void Tape::AdjustTape() {
  if (g_objSpeech)
    g_objSpeech->adjust(m_services.panel ? m_services.panel->tapeOwner() : nullptr,
                        QCoreApplication::translate("mdlM_Tape", kAdjustTitle));
}

int Tape::GetTapeStepFlag(int position) const {
  // The count and the lines are set separately from the script result, so a position must fit both
  // before it indexes the vector. Outside them the flag is 0, which playAnnouncementSound treats
  // as no sound of its own.
  if (position < 1 || position > g_nTapeCount || position > int(g_TapeLines.size())) return 0;
  return g_TapeLines[size_t(position - 1)].StepFlag;
}

int Tape::GetTapeSoundFlag(int position) const {
  if (position < 1 || position > g_nTapeCount || position > int(g_TapeLines.size())) return 0;
  return g_TapeLines[size_t(position - 1)].SoundFlag;
}

// With the engine gone, SpeakTape, StopTape and AdjustTape do nothing, and speaking() is false.
void Tape::EndTape() { g_objSpeech.reset(); }

}  // namespace mdlM_Tape
