// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OptionRecord.h"

#include <QDate>

#include "support/Clock.h"

namespace OptionRecord {

// Resets four fields of the settings record and formats dates as text for it; other fields, such
// as Combo3, keep their values.
void loadRecord(OptionSettings& settings, Clock* clock) {
  for (int i = 0; i < 5; ++i) settings.Combo4[i] = 0;
  settings.Combo1 = 0;
  settings.Combo2 = 0;
  const QDate today = clock ? clock->wallTime().date() : QDate::currentDate();
  settings.Label10 = today.toString(QStringLiteral("yyyy/MM/dd"));
}

QString dateText(const SystemTime& time) {
  // Only month and day are zero-padded: 2024, 3, 7 gives "2024/03/07".
  return QStringLiteral("%1/%2/%3")
      .arg(time.wYear)
      .arg(time.wMonth, 2, 10, QChar(u'0'))
      .arg(time.wDay, 2, 10, QChar(u'0'));
}

}  // namespace OptionRecord
