// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value of a digit part: a number or a text, whichever the caller assigned.
#include <QString>
#include <variant>

using DigitValue = std::variant<int, QString>;
