// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as the route logic drives it. Form1 implements it; route tests use a fake.
#include <QString>

#include "digit/DigitValue.h"

class FareBoard {
 public:
  virtual ~FareBoard() = default;
  virtual void setDegitValue(int position, const DigitValue& value) = 0;  // Form1.Degit(position).Value
  virtual void resetDegit(int position, bool light) = 0;                  // Form1.Degit(position).ResetDegit
  virtual void setChimei(const QString& name) = 0;                        // Form1.ChimeiCtl.SetChimei
  // The digits of a fare part: a larger fare shows without its higher digits.
  virtual int fareDigits() const { return 4; }
};
