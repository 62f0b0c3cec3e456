// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a digit part turns its value into the text it lights: zero substitution, zero fill,
// shift, then the rightmost Keta characters. Pure: the stored value is never changed.
#include <QString>
#include <cstdint>
#include <optional>

#include "digit/DigitValue.h"

struct DigitFormatProps {
  int16_t Keta = 4;
  int16_t ZeroMode = 0;
  int16_t Shift = 0;
  int16_t FillZero = 0;
};

// The number a value stands for: a number itself, or a text that reads as one
// (surrounding blanks allowed, optional sign, decimals, exponent).
std::optional<double> digitNumber(const DigitValue& value);

// The value as plain text: a number in decimal, a text as it is.
QString digitValueText(const DigitValue& value);

// The text the part lights, right-aligned in its cells.
QString formatDigitText(const DigitValue& value, const DigitFormatProps& props);
