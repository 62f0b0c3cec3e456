// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/EspeakEngine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QDir>
#include <QFileInfo>

#include "sound/SpeechAdjustDialog.h"

namespace {

// espeak-ng keeps one synthesizer per process; the engine that speaks owns it meanwhile.
EspeakEngine* g_speaking = nullptr;
// Stays set once espeak_Initialize has succeeded, so later engines reuse the library and the rate
// below.
bool g_espeakInitialised = false;
int g_espeakRate = 0;

// Chunks of this length reach the player while the rest of the line is synthesized.
constexpr int kChunkMs = 60;

// Sets the library's path before asking for it, because voiceFound() needs the answer before
// load() has run espeak_Initialize.
QString dataPath() {
  espeak_ng_InitializePath(nullptr);
  const char* path = nullptr;
  espeak_Info(&path);
  return path ? QString::fromLocal8Bit(path) : QString();
}

// A nonzero return makes espeak-ng abandon the rest of the line.
int synthCallback(short* wav, int count, espeak_EVENT*) { return EspeakEngine::onSynth(wav, count); }

// Looked up once per process, so an English dictionary installed later goes unnoticed until a
// restart.
bool latinVoiceFound() {
  static const bool found = QFileInfo(QDir(dataPath()).filePath("en_dict")).isFile();
  return found;
}

}  // namespace

bool EspeakEngine::voiceFound() {
  const QDir data(dataPath());
  return QFileInfo(data.filePath("ja_dict")).isFile() && QFileInfo(data.filePath("lang/jpx/ja")).isFile() &&
         QFileInfo(data.filePath("phontab")).isFile();
}

// One matching character decides: "7番" is Japanese through U+756A, "Bus 7" is not. Ideographs
// beyond U+FFFF arrive as surrogate pairs, so a surrogate counts as well, and with it an emoji.
bool EspeakEngine::isJapanese(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
        (u >= 0xFF66 && u <= 0xFF9F) || c.isSurrogate())
      return true;
  }
  return false;
}

QStringList EspeakEngine::variants() {
  QDir dir(QDir(dataPath()).filePath("voices/!v"));
  return dir.entryList(QDir::Files, QDir::Name);
}

std::unique_ptr<EspeakEngine> EspeakEngine::create(const QString& audioSink) {
  if (!voiceFound() || !KanaReading::dictionaryFound()) return nullptr;
  return std::unique_ptr<EspeakEngine>(new EspeakEngine(audioSink));
}

SpeechEngineFactory espeakEngineFactory(const QString& audioSink) {
  return [audioSink]() -> std::unique_ptr<SpeechEngine> { return EspeakEngine::create(audioSink); };
}

EspeakEngine::EspeakEngine(const QString& audioSink) : m_player(audioSink) {}

// The global owner is cleared so that a later callback cannot reach a destroyed engine.
EspeakEngine::~EspeakEngine() {
  stop();
  if (g_speaking == this) g_speaking = nullptr;
}

int EspeakEngine::onSynth(short* wav, int count) {
  // espeak-ng passes a null wav when a synthesis is over; there is nothing to queue then.
  if (!g_speaking || !wav) return 0;
  if (g_speaking->m_capture) {
    g_speaking->m_capture->insert(g_speaking->m_capture->end(), wav, wav + count);
    return 0;
  }
  return g_speaking->m_player.push(reinterpret_cast<const int16_t*>(wav), count) ? 0 : 1;
}

// Stages that succeeded are kept: if the dictionary fails to load, the next call tries again
// without initialising espeak-ng a second time.
bool EspeakEngine::load() {
  if (m_loaded) return true;
  if (!g_espeakInitialised) {
    // DONT_EXIT: without its data the library would end the process.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return false;
    g_espeakRate = rate;
    g_espeakInitialised = true;
    espeak_SetSynthCallback(&synthCallback);
  }
  m_sampleRate = g_espeakRate;
  if (!m_kana.load()) return false;
  m_loaded = applyVoice(kVoice);
  return m_loaded;
}

// With language "ja" and variant "f2" the name is "ja+f2"; if espeak-ng rejects that, the plain
// language is tried. m_language changes only on success.
bool EspeakEngine::applyVoice(const char* language) {
  QString name = QString::fromLatin1(language);
  if (!m_voice.variant.isEmpty()) name += '+' + m_voice.variant;
  if (espeak_SetVoiceByName(name.toUtf8().constData()) != EE_OK && espeak_SetVoiceByName(language) != EE_OK)
    return false;
  m_language = language;
  espeak_SetParameter(espeakRATE, m_voice.rate, 0);
  espeak_SetParameter(espeakPITCH, m_voice.pitch, 0);
  espeak_SetParameter(espeakVOLUME, m_voice.volume, 0);
  return true;
}

void EspeakEngine::setVoiceSettings(const VoiceSettings& voice) {
  m_voice = voice;
  // Keeps the language of the last line. Before loading, the settings only wait in m_voice until
  // load() applies them.
  if (m_loaded) applyVoice(m_language ? m_language : kVoice);
}

bool EspeakEngine::synthesizeLine(const QString& text) {
  // Without the English voice every line takes the Japanese path, including the conversion to a
  // reading.
  const bool japanese = isJapanese(text) || !latinVoiceFound();
  const char* language = japanese ? kVoice : kLatinVoice;
  m_lastReading = japanese ? m_kana.reading(text) : text;
  // Another engine may have set its own voice meanwhile.
  if (g_speaking != this || m_language != language) {
    if (!applyVoice(language)) return false;
  }
  g_speaking = this;
  const QByteArray utf8 = m_lastReading.toUtf8();
  // The size counts the terminating zero. In synchronous mode the call returns only after the
  // callback has received the samples.
  return espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                      nullptr) == EE_OK;
}

// Returns when the line has been synthesized, not when it has been heard; status() follows the
// playback from there.
bool EspeakEngine::speak(const QString& text) {
  m_failed = false;
  if (!load() || !m_player.start(m_sampleRate)) {
    m_failed = true;
    return false;
  }
  const bool spoken = synthesizeLine(text);
  // Needed after a failed synthesis too, so that the stream gets its end and does not wait for
  // more samples.
  m_player.finish();
  m_failed = !spoken;
  return spoken;
}

bool EspeakEngine::synthesize(const QString& text, std::vector<int16_t>& samples) {
  samples.clear();
  if (!load()) return false;
  // Redirects onSynth() into the caller's vector. The pointer must be cleared before returning, or
  // the next speak() would write there instead of to the player.
  m_capture = &samples;
  const bool spoken = synthesizeLine(text);
  m_capture = nullptr;
  return spoken;
}

void EspeakEngine::stop() { m_player.stop(); }

// A failure of the last speak() outranks the player's state and outlasts stop(). Idle and Ended
// both count as kIdle.
int EspeakEngine::status() {
  if (m_failed) return kFailed;
  switch (m_player.state()) {
    case PcmPlayer::State::Playing:
      return kSpeaking;
    case PcmPlayer::State::Failed:
      return kFailed;
    default:
      return kIdle;
  }
}

void EspeakEngine::adjust(QWidget* owner, const QString& title) {
  // Trials in the dialog change the live engine, so the old settings are kept for a cancelled
  // dialog.
  const VoiceSettings before = m_voice;
  SpeechAdjustDialog dialog(owner, title, variants(), m_voice, [this](const VoiceSettings& trial) {
    setVoiceSettings(trial);
    speak(QStringLiteral("次は、市役所前です。"));
  });
  const bool accepted = dialog.exec() == QDialog::Accepted;
  stop();
  setVoiceSettings(accepted ? dialog.voiceSettings() : before);
}
