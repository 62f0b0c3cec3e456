// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hy3Check.h"

#include <QCoreApplication>
#include <QtEndian>

#include "support/Cp932.h"

namespace Hy3Check {

// Decides whether the bytes of a fare file are usable and words the answer. read checks the count,
// lets DataIo::parseHy3 take the records apart, then walks the bytes again for the stop names; the
// first fault becomes the Problem that text formats. summary needs a result without a problem,
// because it takes the first and last records.
QString Problem::text() const {
  const QString where =
      record > 0
          ? QCoreApplication::translate("zir4tool", "オフセット %1 (停留所 %2)").arg(offset).arg(record)
          : QCoreApplication::translate("zir4tool", "オフセット %1 (件数)").arg(offset);
  return where + QStringLiteral(": ") + reason;
}

Result read(const QByteArray& bytes) {
  Result result;
  auto refuse = [&](qsizetype offset, int record, const QString& reason) {
    result.records.clear();
    result.problem = Problem{offset, record, reason};
    return result;
  };
  if (bytes.size() < 2)
    return refuse(
        0, 0,
        QCoreApplication::translate("zir4tool", "件数の 2 バイトがありません (ファイルは %1 バイト)")
            .arg(bytes.size()));
  // Held as signed 16 bits, so a stored FF FF is -1 and is refused as not positive.
  const int16_t count = DataIo::hy3Count(bytes);
  if (count <= 0)
    return refuse(0, 0,
                  QCoreApplication::translate("zir4tool", "停留所の件数が %1 です (1〜%2 のはずです)")
                      .arg(count)
                      .arg(DataIo::kMaxStops));

  DataIo::Hy3File parsed = DataIo::parseHy3(bytes);
  if (parsed.error) return refuse(parsed.error->offset, parsed.error->record, parsed.error->reason);

  // The reader already knows every record fits; walk the offsets again to look at the names.
  qsizetype pos = 2;
  for (int rec = 1; rec <= count; ++rec) {
    // A record starts with its name's length in bytes, then the name. kRecordFixedBytes includes
    // these 2 length bytes, so a 4-byte name in the first record, at 2, starts at 4 and the next
    // record at 2 + kRecordFixedBytes + 4.
    const quint16 len = qFromLittleEndian<quint16>(bytes.constData() + pos);
    const QByteArray name = bytes.mid(pos + 2, len);
    if (const qsizetype bad = Cp932::firstInvalid(name); bad >= 0)
      return refuse(pos + 2 + bad, rec,
                    QCoreApplication::translate("zir4tool",
                                                "停留所名に Shift_JIS の文字として読めないバイトがあります"));
    // Some characters have two codes in code page 932 and encoding picks one, so a readable name
    // can still change its bytes.
    const QString text = Cp932::decode(name);
    if (Cp932::encode(text) != name)
      return refuse(pos + 2, rec,
                    QCoreApplication::translate("zir4tool",
                                                "停留所名「%1」の文字コードは書き戻すと別のバイトになります")
                        .arg(text));
    pos += DataIo::kRecordFixedBytes + len;
  }
  result.records = std::move(parsed.records);
  // pos now stands just past the last record.
  result.trailingBytes = bytes.size() - pos;
  return result;
}

QString summary(const Result& result) {
  const int n = int(result.records.size());
  QString line = QCoreApplication::translate("zir4tool", "運賃表、停留所 %1 件 (「%2」〜「%3」)")
                     .arg(n)
                     .arg(result.records.front().Chimei, result.records.back().Chimei);
  // A reset refuses a section that leaves no stop to step to, and clamps it to 300.
  const int lastSection = std::min(n - 1, 300);
  // 2 stops give sections 1 to 1 and 301 stops give 1 to 300; a single stop gives 0 and the other
  // wording.
  line += lastSection >= 1
              ? QCoreApplication::translate("zir4tool", "、区間 1〜%1 で使えます").arg(lastSection)
              : QCoreApplication::translate("zir4tool", "、停留所が 1 件なので使える区間がありません");
  if (result.trailingBytes > 0)
    line +=
        QCoreApplication::translate("zir4tool", "、末尾の %1 バイトは読まれません").arg(result.trailingBytes);
  return line;
}

}  // namespace Hy3Check
