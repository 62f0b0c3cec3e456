// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's row for the board's size and the fare parts' four digits. What it shows lives in the
// second settings file (ExtraSettings), not in the dialog's record, and acts at once.
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

#include "settings/ExtraSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

class BoardSizeControls : public QObject {
  Q_OBJECT
 public:
  // The size row is built on parent at (x, y), the four-digit box on digitsParent.
  BoardSizeControls(QWidget* parent, int x, int y, QWidget* digitsParent, const QRect& digitsAt);

  // The settings shown and edited; applied is called after every change the user makes.
  void bind(ExtraSettings* settings, std::function<void()> applied);
  // The widgets follow the settings.
  void refresh();

  QLabel* zoomLabel = nullptr;
  QComboBox* zoom = nullptr;
  QCheckBox* fourDigits = nullptr;

 private:
  ExtraSettings* m_settings = nullptr;
  std::function<void()> m_applied;
};
