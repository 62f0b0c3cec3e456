// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours are 0x00BBGGRR, red in the lowest byte.
#include <QColor>
#include <cstdint>

inline QColor colourFromBgr(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline uint32_t bgrFromColour(const QColor& c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}
