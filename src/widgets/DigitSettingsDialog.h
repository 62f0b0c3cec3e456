// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digit settings box of a fare part: shift, zero display and zero fill.
#include <QDialog>

class QComboBox;

class DigitSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  DigitSettingsDialog(QWidget* parent, int keta, int zeroMode, int shift, int fillZero);
  int zeroMode() const;
  int shift() const;
  int fillZero() const;

  QComboBox* shiftBox;
  QComboBox* zeroModeBox;
  QComboBox* fillZeroBox;
};
