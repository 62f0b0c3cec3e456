// SPDX-License-Identifier: GPL-3.0-or-later
#include "FareCsv.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include "support/Cp932.h"

namespace FareCsv {

// Converts fare tables between UTF-8 CSV text and stop records. Reading runs in stages that rely
// on each other: the UTF-8 check, the split into rows, the header check, then one record per row.
// The first failure ends it and comes back as a Problem with its place and no records. Writing
// quotes names so that commas, quotes and line ends in them survive splitRows. The header written
// and the header expected both come from columnName, so they stay in step.
QString Problem::text() const {
  QString where = QCoreApplication::translate("zir4tool", "行 %1").arg(line);
  if (column > 0)
    where += QCoreApplication::translate("zir4tool", ", 列 %1 (「%2」)").arg(column).arg(columnName(column));
  return where + QStringLiteral(": ") + reason;
}

// The CSV's own header words: data, never translated.
QString columnName(int column) {
  if (column == 1) return QStringLiteral("停留所名");
  if (column == 2) return QStringLiteral("整理券番号");
  // Two columns come before the data, so column 3 is captioned 1 and column 152 is captioned 150.
  return QString::number(column - 2);
}

QByteArray header() {
  QStringList names;
  for (int c = 1; c <= kColumns; ++c) names << columnName(c);
  return names.join(',').toUtf8() + '\n';
}

namespace {

QByteArray quoted(const QString& field) {
  const bool needs = field.contains(',') || field.contains('"') || field.contains('\n') ||
                     field.contains('\r') ||
                     (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
  if (!needs) return field.toUtf8();
  QString q = field;
  // Inner quotes are doubled before the outer pair goes on: A"B is written as "A""B".
  q.replace('"', QStringLiteral("\"\""));
  return '"' + q.toUtf8() + '"';
}

struct Row {
  int line = 0;  // line on which the row starts
  QStringList fields;
};

// Splits CSV text into rows: fields by commas, rows by CR LF, LF or CR; a quoted field may
// hold commas, line ends and doubled quotes. Rows that are entirely empty are dropped.
std::optional<Problem> splitRows(const QString& text, std::vector<Row>& rows) {
  int line = 1;
  qsizetype i = 0;
  const qsizetype n = text.size();
  Row row{line, {}};
  auto endRow = [&] {
    // A blank line gives one empty field and is dropped; a lone comma gives two and is kept, to
    // fail the column count in read.
    if (!(row.fields.size() == 1 && row.fields.front().isEmpty())) rows.push_back(row);
  };
  // The pass with i == n is needed for text ending in a comma: "a," must give two fields, the
  // second empty. Empty text gives no rows at all.
  while (i <= n) {
    QString field;
    // A quote opens a quoted field only as its first character; in a"b it is plain text.
    if (i < n && text[i] == '"') {
      // line moves on inside the field, so an unclosed quote is reported where it opened, not at
      // the end of the text.
      const int startLine = line;
      ++i;
      for (;;) {
        if (i >= n)
          return Problem{startLine, int(row.fields.size()) + 1,
                         QCoreApplication::translate("zir4tool", "引用符 \" が閉じられていません")};
        const QChar c = text[i];
        if (c == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // CR LF is counted once, at its LF, though both characters go into the field.
        if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n'))) ++line;
        field += c;
        ++i;
      }
      if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
        return Problem{line, int(row.fields.size()) + 1,
                       QCoreApplication::translate("zir4tool", "閉じた引用符の後に文字があります")};
    } else {
      while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
    }
    row.fields << field;
    if (i >= n) {
      endRow();
      break;
    }
    const QChar sep = text[i++];
    if (sep == ',') continue;
    // Takes CR LF as one line end; a LF left behind would count as a further line and put later
    // line numbers out.
    if (sep == '\r' && i < n && text[i] == '\n') ++i;
    endRow();
    ++line;
    row = Row{line, {}};
    if (i >= n) break;
  }
  return std::nullopt;
}

// The first line of bytes that is not UTF-8, or 0.
int firstBadUtf8Line(const QByteArray& bytes) {
  // Splitting at the LF byte cannot cut a character, as UTF-8 has no such byte inside a longer
  // sequence.
  const QList<QByteArray> lines = bytes.split('\n');
  for (qsizetype k = 0; k < lines.size(); ++k) {
    // Stateless makes a sequence cut short at the end of its line an error instead of holding it
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString ignored = decoder.decode(lines[k]);
    if (decoder.hasError()) return int(k) + 1;
  }
  return 0;
}

std::optional<int16_t> parseNumber(const QString& field, QString* reason) {
  // Only ASCII digits pass, so full-width digits are refused as no integer.
  static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
  const QString t = field.trimmed();
  if (t.isEmpty()) {
    *reason = QCoreApplication::translate("zir4tool", "値がありません");
    return std::nullopt;
  }
  if (!integer.match(t).hasMatch()) {
    *reason = QCoreApplication::translate("zir4tool", "「%1」は整数ではありません").arg(field);
    return std::nullopt;
  }
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // Digits too many for qlonglong leave ok false, so they too are reported as out of range.
  if (!ok || v < -32768 || v > 32767) {
    *reason = QCoreApplication::translate("zir4tool", "%1 は 16 ビットの範囲 (-32768〜32767) を超えています")
                  .arg(t);
    return std::nullopt;
  }
  return int16_t(v);
}

// Called once the whole name has failed to encode, to find the first character at fault.
QString unencodable(const QString& name) {
  for (qsizetype k = 0; k < name.size(); ++k) {
    // A surrogate pair is tested as one character, so the message shows its full code point and
    // not half of it.
    const qsizetype len = (name[k].isHighSurrogate() && k + 1 < name.size()) ? 2 : 1;
    const QString ch = name.mid(k, len);
    if (!Cp932::canEncode(ch))
      return QCoreApplication::translate("zir4tool", "「%1」(U+%2) は Shift_JIS で書けない文字です")
          .arg(ch, QString::number(ch.toUcs4().value(0), 16).toUpper().rightJustified(4, '0'));
    k += len - 1;
  }
  // Reached when each character encodes by itself although the whole name did not.
  return QCoreApplication::translate("zir4tool", "Shift_JIS で書けない文字があります");
}

}  // namespace

QByteArray write(const std::vector<DataIo::StopRecord>& records) {
  QByteArray out = header();
  for (const DataIo::StopRecord& r : records) {
    out += quoted(r.Chimei);
    out += ',' + QByteArray::number(r.SeiriNum);
    for (int16_t v : r.Data) out += ',' + QByteArray::number(v);
    out += '\n';
  }
  return out;
}

ReadResult read(const QByteArray& input) {
  ReadResult result;
  // Drops the records read so far: a fault at the 200th stop returns none of the 199 before it.
  auto refuse = [&](Problem p) {
    result.records.clear();
    result.problem = std::move(p);
    return result;
  };
  QByteArray bytes = input;
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  // Must come before fromUtf8, which puts replacement characters in place of bad bytes without
  // reporting them.
  if (int bad = firstBadUtf8Line(bytes))
    return refuse(
        {bad, 0, QCoreApplication::translate("zir4tool", "UTF-8 の文字として読めないバイトがあります")});

  std::vector<Row> rows;
  if (auto p = splitRows(QString::fromUtf8(bytes), rows)) return refuse(*p);
  if (rows.empty()) return refuse({1, 0, QCoreApplication::translate("zir4tool", "見出しの行がありません")});

  const Row& head = rows.front();
  const int headColumns = int(head.fields.size());
  // Names are compared before the count, so a wrong caption is reported with its column. The
  // smaller bound keeps the index inside a short header: with 100 columns those 100 are compared,
  // then the count is refused.
  for (int c = 1; c <= std::min(kColumns, headColumns); ++c) {
    const QString got = head.fields[c - 1].trimmed();
    if (got != columnName(c))
      return refuse({head.line, c,
                     QCoreApplication::translate("zir4tool", "見出しが「%1」です (「%2」のはずです)")
                         .arg(got, columnName(c))});
  }
  if (headColumns != kColumns)
    return refuse({head.line, 0,
                   QCoreApplication::translate("zir4tool", "見出しの列が %1 個あります (%2 個のはずです)")
                       .arg(headColumns)
                       .arg(kColumns)});

  if (rows.size() == 1)
    return refuse(
        {head.line + 1, 0, QCoreApplication::translate("zir4tool", "停留所の行が 1 行もありません")});
  for (size_t k = 1; k < rows.size(); ++k) {
    const Row& row = rows[k];
    // Row 0 is the header, so k is also the stop's number counted from 1.
    const int record = int(k);
    if (record > DataIo::kMaxStops)
      return refuse({row.line, 0,
                     QCoreApplication::translate("zir4tool", "停留所が %1 件を超えています (%2 件目)")
                         .arg(DataIo::kMaxStops)
                         .arg(record)});
    if (row.fields.size() != kColumns)
      return refuse({row.line, 0,
                     QCoreApplication::translate("zir4tool", "列が %1 個あります (%2 個のはずです)")
                         .arg(row.fields.size())
                         .arg(kColumns)});
    DataIo::StopRecord r;
    r.Chimei = row.fields[0];
    bool ok = false;
    const QByteArray name = Cp932::encode(r.Chimei, &ok);
    if (!ok) return refuse({row.line, 1, unencodable(r.Chimei)});
    // The limit is on encoded bytes, not characters: 32767 two-byte characters make 65534 and
    // pass, 32768 make 65536 and are refused.
    if (name.size() > 0xFFFF)
      return refuse({row.line, 1,
                     QCoreApplication::translate(
                         "zir4tool", "停留所名が %1 バイトあり、上限の 65535 バイトを超えています")
                         .arg(name.size())});
    QString reason;
    for (int c = 2; c <= kColumns; ++c) {
      auto v = parseNumber(row.fields[c - 1], &reason);
      if (!v) return refuse({row.line, c, reason});
      // Column 2 is the ticket number; column 3 goes to Data[0] and column 152 to Data[149].
      if (c == 2)
        r.SeiriNum = *v;
      else
        r.Data[size_t(c - 3)] = *v;
    }
    result.records.push_back(std::move(r));
  }
  return result;
}

}  // namespace FareCsv
