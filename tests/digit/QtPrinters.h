// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable failure messages for Qt values in this folder's tests.
#include <QString>
#include <ostream>

#include "digit/DigitValue.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const DigitValue& v, std::ostream* os) {
  if (const int* n = std::get_if<int>(&v))
    *os << "number " << *n;
  else
    *os << "text \"" << std::get<QString>(v).toStdString() << '"';
}
