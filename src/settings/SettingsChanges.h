// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One signal for every view of the settings record: whoever changed it (the options dialog's
// "OK", the settings file read at start-up, the model's defaults) announces it once, and each
// view that shows settings follows.
#include <QObject>

class SettingsChanges : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void announce();

 signals:
  void changed();
};
