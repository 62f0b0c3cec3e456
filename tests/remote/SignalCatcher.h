// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QStringList>

// Collects the StopShown signals a bus connection receives.
class SignalCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList heard;
 public slots:
  void stopShown(int record, const QString& name) { heard << QStringLiteral("%1 %2").arg(record).arg(name); }
};
