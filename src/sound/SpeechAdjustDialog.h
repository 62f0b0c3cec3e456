#pragma once
// "音声の調節": voice variant, rate, pitch and volume of the speech engine.
#include <QDialog>
#include <QStringList>

#include "sound/EspeakEngine.h"

class QComboBox;
class QSlider;

class SpeechAdjustDialog final : public QDialog {
  Q_OBJECT
 public:
  SpeechAdjustDialog(QWidget* owner, const QString& title, const QStringList& variants, const VoiceSettings& voice);
  VoiceSettings voiceSettings() const;

  QComboBox* variantBox = nullptr;  // first entry: the plain voice
  QSlider* rateSlider = nullptr;
  QSlider* pitchSlider = nullptr;
  QSlider* volumeSlider = nullptr;
};
