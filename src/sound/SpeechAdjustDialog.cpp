// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SpeechAdjustDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// Builds a modal form for a voice's variant, rate, pitch and volume, filled from the settings
// passed in. The controls are the only store of the edited values: voiceSettings() reads them
// afresh for each preview and for the caller, and the original settings are never written back.
QSlider* makeSlider(QWidget* parent, int min, int max, int value) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(min, max);
  s->setValue(value);
  s->setMinimumWidth(200);
  return s;
}

// A slider with its value shown beside it.
QWidget* withValue(QSlider* slider) {
  // Adding the slider to the layout below moves it from its old parent into this row, which then
  // owns both the slider and the label.
  auto* row = new QWidget(slider->parentWidget());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QString::number(slider->value()), row);
  label->setMinimumWidth(32);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The label is the connection's context object, so the lambda is disconnected when the label is
  // destroyed.
  QObject::connect(slider, &QSlider::valueChanged, label,
                   [label](int v) { label->setText(QString::number(v)); });
  layout->addWidget(slider);
  layout->addWidget(label);
  return row;
}

}  // namespace

SpeechAdjustDialog::SpeechAdjustDialog(QWidget* owner, const QString& title, const QStringList& variants,
                                       const VoiceSettings& voice,
                                       std::function<void(const VoiceSettings&)> preview)
    : QDialog(owner) {
  setWindowTitle(title);
  setModal(true);
  auto* form = new QFormLayout(this);

  variantBox = new QComboBox(this);
  variantBox->addItem(tr("標準"), QString());
  for (const QString& v : variants) variantBox->addItem(v, v);
  // findData gives -1 for a variant that is not in the list; the dialog then opens on entry 0 and
  // returns that entry's data.
  const int at = variantBox->findData(voice.variant);
  variantBox->setCurrentIndex(at < 0 ? 0 : at);
  // The slider clamps to its range, so a rate of 500 is shown and returned as 450 even when the
  // user changes nothing.
  rateSlider = makeSlider(this, 80, 450, voice.rate);
  pitchSlider = makeSlider(this, 0, 100, voice.pitch);
  volumeSlider = makeSlider(this, 0, 200, voice.volume);

  form->addRow(tr("声の種類："), variantBox);
  form->addRow(tr("速さ："), withValue(rateSlider));
  form->addRow(tr("高さ："), withValue(pitchSlider));
  form->addRow(tr("音量："), withValue(volumeSlider));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (preview) {
    previewButton = buttons->addButton(tr("試聴"), QDialogButtonBox::ActionRole);
    // The callback is copied into the lambda because the click comes after the constructor's
    // argument is gone. ActionRole neither accepts nor rejects, so the dialog stays open.
    connect(previewButton, &QPushButton::clicked, this, [this, preview] { preview(voiceSettings()); });
  }
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

VoiceSettings SpeechAdjustDialog::voiceSettings() const {
  VoiceSettings v;
  v.variant = variantBox->currentData().toString();
  v.rate = rateSlider->value();
  v.pitch = pitchSlider->value();
  v.volume = volumeSlider->value();
  return v;
}
