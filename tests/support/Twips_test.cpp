// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Twips.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <cmath>
#include <limits>

// Each place that converted twips by its own rule gets the same pixels from the shared one.
TEST(Twips, ConversionsKeepTheRoundingsTheLayoutUsed) {
  for (int t = -20000; t <= 20000; ++t) {
    // The panel's controls: Qt's rounding of the quotient.
    ASSERT_EQ(twipsToPixels(t), qRound(double(t) / 15)) << t;
    // The board's layout (positive places only): a half added, then integer division.
    if (t >= 0) ASSERT_EQ(twipsToPixels(t), (t + 7) / 15) << t;
    // The digit cells and the panel's stored place: the fraction dropped.
    ASSERT_EQ(twipsToWholePixels(t), t / 15) << t;
  }
  // A stored window edge may be any 32-bit value.
  constexpr int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(twipsToPixels(most), int(std::llround(most / 15.0)));
  EXPECT_EQ(twipsToPixels(least), int(std::llround(least / 15.0)));
  EXPECT_EQ(twipsToPixels(1882), 125);  // 125.47 px
  EXPECT_EQ(twipsToPixels(-8), -1);
  // Scaled digit cells: the nearest pixel of the scaled length.
  EXPECT_EQ(twipsToPixels(3 * 210 * 1.5), int(std::lround(3 * 210 * 1.5 / 15)));
  EXPECT_EQ(twipsToPixels(22.5), 2);  // 1.5 px rounds away from zero
  EXPECT_EQ(pixelsToTwips(643), 9645);
  EXPECT_EQ(pixelsToTwips(-2), -30);
}
