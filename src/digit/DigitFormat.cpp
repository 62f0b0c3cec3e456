// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitFormat.h"

#include <QLocale>
#include <cmath>

std::optional<double> digitNumber(const DigitValue& value) {
  if (const int* n = std::get_if<int>(&value)) return double(*n);
  const QString text = std::get<QString>(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Letters such as "inf" or "nan" never read as numbers here.
  for (QChar c : text)
    if (!(c.isDigit() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.' && c != u'e' && c != u'E')
      return std::nullopt;
  bool ok = false;
  const double d = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

QString digitValueText(const DigitValue& value) {
  if (const int* n = std::get_if<int>(&value)) return QString::number(*n);
  return std::get<QString>(value);
}

namespace {

bool isEmptyText(const DigitValue& v) {
  const QString* s = std::get_if<QString>(&v);
  return s && s->isEmpty();
}

bool equals(const DigitValue& v, double n) {
  const auto d = digitNumber(v);
  return d && *d == n;
}

DigitValue substituteZero(const DigitValue& v, int16_t zeroMode) {
  const DigitValue zero = 0, blank = QString();
  switch (zeroMode) {
    case 0:
      return equals(v, 0) || isEmptyText(v) ? blank : v;
    case 1:
      return equals(v, 0) || isEmptyText(v) ? zero : v;
    case 2:
      if (equals(v, -1)) return zero;
      return equals(v, 0) ? blank : v;
    case 3:
      return equals(v, -1) || equals(v, 0) || isEmptyText(v) ? zero : v;
    default:
      return v;
  }
}

// At least `digits` digits, padded on the left with zeros; a fraction is rounded half away
// from zero, as a pattern of zero placeholders does.
QString zeroFilled(double n, int digits) {
  const double r = std::round(n);
  const QString magnitude = QString::number(std::fabs(r), 'f', 0).rightJustified(digits, u'0');
  return r < 0 ? u'-' + magnitude : magnitude;
}

}  // namespace

QString formatDigitText(const DigitValue& value, const DigitFormatProps& props) {
  const DigitValue v = substituteZero(value, props.ZeroMode);
  QString text;
  // A negative FillZero has no pattern to fill with; the value is shown as it is.
  const auto n = props.FillZero > 0 ? digitNumber(v) : std::nullopt;
  text = n ? zeroFilled(*n, props.FillZero) : digitValueText(v);
  if (props.Shift >= 1) text += QString(props.Shift, u' ');
  return props.Keta > 0 ? text.right(props.Keta) : QString();
}
