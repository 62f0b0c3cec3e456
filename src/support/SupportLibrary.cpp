// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SupportLibrary.h"

#include <QStringList>

#include "support/ByteString.h"
#include "support/Cp932.h"

int SupportLibrary::LenB_ASCII(const QString& text) { return ByteString::LenB_ASCII(text); }

QString SupportLibrary::MidB_ASCII(const QString& text, int start, int count) {
  return ByteString::MidB_ASCII(text, start, count);
}

QString qtFilterFromNulList(const QByteArray& filter) {
  const QList<QByteArray> parts = filter.split('\0');
  QStringList entries;
  // Entries are taken in pairs up to the empty pair that the closing nulls leave; a label without
  // a pattern at the end is dropped. "Text\0*.txt;*.csv\0\0" becomes "Text (*.txt *.csv)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
    QString label = Cp932::decode(parts[i]);
    QString patterns = Cp932::decode(parts[i + 1]).replace(';', ' ');
    // A label that already shows its patterns is kept as it is, so they don't appear twice.
    if (label.contains(patterns)) entries << label;
    else entries << QStringLiteral("%1 (%2)").arg(label, patterns);
  }
  return entries.join(";;");
}
