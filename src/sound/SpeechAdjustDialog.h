// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "音声の調節": voice variant, rate, pitch and volume of the speech engine.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "sound/EspeakEngine.h"

class QComboBox;
class QPushButton;
class QSlider;

class SpeechAdjustDialog final : public QDialog {
  Q_OBJECT
 public:
  // preview, when given, speaks a sample with the values shown ("試聴").
  SpeechAdjustDialog(QWidget* owner, const QString& title, const QStringList& variants,
                     const VoiceSettings& voice, std::function<void(const VoiceSettings&)> preview = {});
  VoiceSettings voiceSettings() const;

  QComboBox* variantBox = nullptr;  // first entry: the plain voice
  QSlider* rateSlider = nullptr;
  QSlider* pitchSlider = nullptr;
  QSlider* volumeSlider = nullptr;
  QPushButton* previewButton = nullptr;  // null without a preview
};
