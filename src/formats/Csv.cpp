// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Csv.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace Gtfs {

namespace {

// Line of the first byte that is not UTF-8, or 0.
int firstBadUtf8Line(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  int line = 1;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n') {
      const QString decoded = decoder.decode(QByteArrayView(bytes.constData() + start, i - start));
      if (decoder.hasError()) return line;
      ++line;
      start = i + 1;
    }
  }
  return 0;
}

}  // namespace

CsvResult readCsv(const QByteArray& raw) {
  CsvResult result;
  QByteArrayView bytes(raw);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    result.error = CsvError{firstBadUtf8Line(bytes.toByteArray()), 1,
                            QCoreApplication::translate("Gtfs", "UTF-8 ではない文字があります")};
    return result;
  }

  const QChar* s = text.constData();
  const qsizetype n = text.size();
  qsizetype i = 0;
  int line = 1;
  bool haveHeader = false;
  QStringList fields;
  while (i < n) {
    // One record.
    fields.clear();
    const int recordLine = line;
    bool quoted = false;
    for (;;) {
      QString field;
      if (i < n && s[i] == u'"') {
        const int quoteLine = line;
        quoted = true;
        ++i;
        for (;;) {
          if (i >= n) {
            result.error = CsvError{quoteLine, int(fields.size()) + 1,
                                    QCoreApplication::translate("Gtfs", "引用符が閉じていません")};
            return result;
          }
          const qsizetype runStart = i;
          while (i < n && s[i] != u'"') {
            if (s[i] == u'\n' || (s[i] == u'\r' && (i + 1 >= n || s[i + 1] != u'\n'))) ++line;
            ++i;
          }
          field.append(s + runStart, i - runStart);
          if (i >= n) continue;
          if (i + 1 < n && s[i + 1] == u'"') {  // "" inside quotes
            field.append(u'"');
            i += 2;
            continue;
          }
          ++i;  // closing quote
          break;
        }
        if (i < n && s[i] != u',' && s[i] != u'\r' && s[i] != u'\n') {
          result.error = CsvError{line, int(fields.size()) + 1,
                                  QCoreApplication::translate("Gtfs", "閉じた引用符の後に文字があります")};
          return result;
        }
      } else {
        const qsizetype start = i;
        // A quote inside an unquoted field is kept as it stands, as most writers mean it.
        while (i < n && s[i] != u',' && s[i] != u'\r' && s[i] != u'\n') ++i;
        field = QString(s + start, i - start);
      }
      fields.append(field);
      if (i < n && s[i] == u',') {
        ++i;
        continue;
      }
      break;
    }
    // The record's line end.
    if (i < n && s[i] == u'\r') ++i;
    if (i < n && s[i] == u'\n') ++i;
    ++line;
    if (fields.size() == 1 && fields[0].isEmpty() && !quoted) continue;  // an empty line
    if (!haveHeader) {
      for (QString& name : fields) name = name.trimmed();
      result.table.header = fields;
      haveHeader = true;
      continue;
    }
    const qsizetype width = result.table.header.size();
    if (fields.size() > width) fields.resize(width);
    while (fields.size() < width) fields.append(QString());
    result.table.rows.push_back(fields);
    result.table.rowLines.push_back(recordLine);
  }
  return result;
}

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
    return text;
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace Gtfs
