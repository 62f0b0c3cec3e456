#include "support/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {

QString decode(const QByteArray& bytes) {
  // Opening the converter costs far more than decoding a stop name: keep one per thread.
  thread_local QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
  if (bytes.isEmpty()) return {};
  QString text = decoder.decode(bytes);
  decoder.resetState();
  return text;
}

QByteArray encode(const QString& text, bool* ok) {
  if (text.isEmpty()) {
    if (ok) *ok = true;
    return {};
  }
  {
    // Fast path: the whole text at once. The converter marks substitutions as errors, and a
    // '?' it wrote for an unmappable character shows as an extra '?'.
    QStringEncoder whole("Shift_JIS", QStringConverter::Flag::Stateless);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError() && bytes.count('?') == text.count(u'?')) {
      if (ok) *ok = true;
      return bytes;
    }
  }
  // Some character has no CP932 form: encode one by one and substitute '?' ourselves, so
  // the result length stays predictable.
  QByteArray out;
  bool allOk = true;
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
    if (one.hasError() || bytes.isEmpty() || bytes == "?") {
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
