// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/BoardSizeControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

// Builds the board size list and the four-digit check box and ties both to an ExtraSettings object
// that the caller owns. bind() must come first: until it supplies the settings, user changes and
// refresh() do nothing. A user's choice is written to the settings and then announced through the
// applied callback.
BoardSizeControls::BoardSizeControls(QWidget* parent, int x, int y, QWidget* digitsParent,
                                     const QRect& digitsAt)
    : QObject(parent) {
  constexpr int kHeight = 22, kLabelWidth = 96, kComboWidth = 130;
  zoomLabel = new QLabel(tr("表示器の大きさ："), parent);
  zoomLabel->setGeometry(x, y, kLabelWidth, kHeight);
  zoom = new QComboBox(parent);
  zoom->setGeometry(x + kLabelWidth, y, kComboWidth, kHeight);
  for (double choice : ExtraSettings::zoomChoices())
    zoom->addItem(ExtraSettings::zoomChoiceText(choice), choice);
  zoomLabel->setBuddy(zoom);
  fourDigits = new QCheckBox(tr("運賃を4桁で表示する（1,000円以上）"), digitsParent);
  fourDigits->setGeometry(digitsAt);

  // activated comes only from the user's choice, not from setCurrentIndex(), so refresh() can move
  // the list without writing back or calling applied.
  connect(zoom, &QComboBox::activated, this, [this](int index) {
    if (!m_settings || index < 0) return;
    m_settings->zoom = zoom->itemData(index).toDouble();
    if (m_applied) m_applied();
  });
  connect(fourDigits, &QCheckBox::clicked, this, [this](bool on) {
    if (!m_settings) return;
    m_settings->fourDigits = on;
    if (m_applied) m_applied();
  });
}

void BoardSizeControls::bind(ExtraSettings* settings, std::function<void()> applied) {
  m_settings = settings;
  m_applied = std::move(applied);
  refresh();
}

void BoardSizeControls::refresh() {
  if (!m_settings) return;
  int index = zoom->findData(m_settings->zoom);
  // The added entry stays in the list, so a later refresh() with the same factor finds it.
  if (index < 0) {
    // A factor given on the command line or in the file: shown as it is.
    zoom->addItem(ExtraSettings::zoomChoiceText(m_settings->zoom), m_settings->zoom);
    index = zoom->count() - 1;
  }
  zoom->setCurrentIndex(index);
  fourDigits->setChecked(m_settings->fourDigits);
}
