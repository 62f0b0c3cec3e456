// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout's unit. Places and sizes of the windows are kept in twips, as the settings file
// stores a window's edges; the layout was drawn at 15 twips a pixel.
#include <cmath>
#include <cstdint>

inline constexpr int kTwipsPerPixel = 15;

// The nearest pixel. A length of 15ths is never halfway; rounding goes away from zero, in 64
// bits so that any stored 32-bit value converts.
constexpr int twipsToPixels(int32_t twips) {
  const int64_t half = twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2;
  return int((int64_t(twips) + half) / kTwipsPerPixel);
}
// A scaled length (twips times a factor) to the nearest pixel.
inline int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
// Whole pixels with the fraction dropped (towards zero), where the layout always truncated.
constexpr int twipsToWholePixels(int32_t twips) { return twips / kTwipsPerPixel; }
constexpr int32_t pixelsToTwips(int32_t pixels) { return pixels * kTwipsPerPixel; }
