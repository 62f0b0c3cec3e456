#include "support/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {

QString decode(const QByteArray& bytes) {
  QStringDecoder decoder("Shift_JIS");
  QString text = decoder.decode(bytes);
  return text;
}

QByteArray encode(const QString& text, bool* ok) {
  // Qt's encoder stops reporting after the first failure, so encode per character and
  // substitute '?' ourselves: the result length stays predictable.
  QByteArray out;
  out.reserve(text.size() * 2);
  bool allOk = true;
  QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QStringView ch = QStringView(text).mid(i, len);
    i += len - 1;
    if (ch.size() == 1 && ch.at(0).unicode() < 0x80) {
      out.append(char(ch.at(0).unicode()));
      continue;
    }
    QStringEncoder one("Shift_JIS", QStringConverter::Flag::Stateless);
    QByteArray bytes = one.encode(ch);
    if (one.hasError() || bytes.isEmpty() || (bytes == "?" && ch != u"?")) {
      allOk = false;
      out.append('?');
    } else {
      out.append(bytes);
    }
  }
  if (ok) *ok = allOk;
  return out;
}

bool canEncode(const QString& text) {
  bool ok = false;
  encode(text, &ok);
  return ok;
}

}  // namespace Cp932
