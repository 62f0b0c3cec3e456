// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved layout of a digit part: one field per saved key, with the part's defaults.
// The key map leaves out values equal to their default and takes the default for a key
// that is missing, as a form's property bag does.
#include <QString>
#include <QVariantMap>
#include <cstdint>

#include "digit/DigitValue.h"

struct DigitLayout {
  uint32_t BaseForeColor = 0x969696;   // grey 150: unlit segments
  uint32_t DegitForeColor = 0x72D2F8;  // amber: lit segments
  int16_t FillZero = 0;
  int16_t ZeroMode = 0;
  int16_t Shift = 0;
  int16_t Keta = 4;
  int16_t DegitSize = 0;
  int16_t DegitStyle = 0;
  DigitValue Value = 0;
  bool UserSet = true;
  uint32_t BackColor = 0x808080;  // grey 128

  // Keys "BaseForeColor", "DegitForeColor", ... "BackColor"; defaults left out.
  QVariantMap toProperties() const;
  static DigitLayout fromProperties(const QVariantMap& properties);

  bool operator==(const DigitLayout&) const = default;
};
