// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitLayout.h"

#include <limits>

namespace {

// T is deduced from both arguments, so the value and its default must have the same type; the
// variant then holds that exact type, such as a 16-bit number for Keta.
template <typename T>
void putIfChanged(QVariantMap& map, const char* key, const T& value, const T& byDefault) {
  if (value != byDefault) map.insert(QString::fromLatin1(key), QVariant::fromValue(value));
}

// A stored number that does not fit its field keeps the default, like a damaged entry.
template <typename T>
T takeNumber(const QVariantMap& map, const char* key, T byDefault) {
  const auto it = map.constFind(QString::fromLatin1(key));
  if (it == map.constEnd()) return byDefault;
  bool ok = false;
  const qlonglong n = it->toLongLong(&ok);
  // Compared in 64 bits, before any narrowing: 40000 for an int16_t exceeds 32767 and gives the
  // default instead of wrapping to -25536, and -1 is refused for a uint32_t colour.
  if (!ok || n < qlonglong(std::numeric_limits<T>::min()) || n > qlonglong(std::numeric_limits<T>::max()))
    return byDefault;
  return T(n);
}

}  // namespace

QVariantMap DigitLayout::toProperties() const {
  // A default-built layout is the reference here and the starting point in fromProperties, so
  // changing a default in the struct also changes what maps lacking that key read back as.
  const DigitLayout d;
  QVariantMap map;
  putIfChanged(map, "BaseForeColor", BaseForeColor, d.BaseForeColor);
  putIfChanged(map, "DegitForeColor", DegitForeColor, d.DegitForeColor);
  putIfChanged(map, "FillZero", FillZero, d.FillZero);
  putIfChanged(map, "ZeroMode", ZeroMode, d.ZeroMode);
  putIfChanged(map, "Shift", Shift, d.Shift);
  putIfChanged(map, "Keta", Keta, d.Keta);
  putIfChanged(map, "DegitSize", DegitSize, d.DegitSize);
  putIfChanged(map, "DegitStyle", DegitStyle, d.DegitStyle);
  // Unwrapped by hand so the map holds a plain int or QString, not the variant type. The
  // comparison includes the type: the text "0" differs from the number 0 and is stored.
  if (Value != d.Value) {
    if (const int* n = std::get_if<int>(&Value))
      map.insert(QStringLiteral("Value"), *n);
    else
      map.insert(QStringLiteral("Value"), std::get<QString>(Value));
  }
  putIfChanged(map, "UserSet", UserSet, d.UserSet);
  putIfChanged(map, "BackColor", BackColor, d.BackColor);
  return map;
}

DigitLayout DigitLayout::fromProperties(const QVariantMap& map) {
  DigitLayout l;
  l.BaseForeColor = takeNumber<uint32_t>(map, "BaseForeColor", l.BaseForeColor);
  l.DegitForeColor = takeNumber<uint32_t>(map, "DegitForeColor", l.DegitForeColor);
  l.FillZero = takeNumber<int16_t>(map, "FillZero", l.FillZero);
  l.ZeroMode = takeNumber<int16_t>(map, "ZeroMode", l.ZeroMode);
  l.Shift = takeNumber<int16_t>(map, "Shift", l.Shift);
  l.Keta = takeNumber<int16_t>(map, "Keta", l.Keta);
  l.DegitSize = takeNumber<int16_t>(map, "DegitSize", l.DegitSize);
  l.DegitStyle = takeNumber<int16_t>(map, "DegitStyle", l.DegitStyle);
  if (const auto it = map.constFind(QStringLiteral("Value")); it != map.constEnd()) {
    // A number stays a number and a text stays a text, whatever it reads as.
    if (it->typeId() == QMetaType::QString)
      l.Value = it->toString();
    else {
      // Anything but a QString must convert to a whole number within int; otherwise Value keeps
      // its default, the number 0.
      bool ok = false;
      const qlonglong n = it->toLongLong(&ok);
      if (ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        l.Value = int(n);
    }
  }
  if (const auto it = map.constFind(QStringLiteral("UserSet")); it != map.constEnd())
    l.UserSet = it->toBool();
  l.BackColor = takeNumber<uint32_t>(map, "BackColor", l.BackColor);
  return l;
}
