// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SeirikenNum.h"

#include <gtest/gtest.h>

namespace {

// Checks the numbering rules as plain data, without a board or labels. Each row gives a style and
// zero-pad flag with the expected look of label 1 and the captions of labels 1, 2, 10 and 32.
// Styles 0 and 1 number label 1 as well; from 2 to 11 label 1 has a text of its own, and the
// others show n - 1 for even styles and n for odd ones.
struct Case {
  int16_t style;
  int16_t zeroPad;
  double label1Points;
  int label1Top;
  const char* label1;  // nullptr: label 1 unchanged
  const char* label2;
  const char* label10;
  const char* label32;
};

// One row per numbering style, plus the zero-pad variants and the styles outside the list.
const Case kCases[] = {
    {0, 0, 17, 18, "１", "２", "１０", "３２"},
    {0, 1, 17, 18, "０１", "０２", "１０", "３２"},
    {1, 0, 17, 18, "０", "１", "９", "３１"},
    {1, 1, 17, 18, "００", "０１", "０９", "３１"},
    {2, 0, 13, 20, "な し", "１", "９", "３１"},
    {3, 0, 13, 20, "な し", "２", "１０", "３２"},
    {4, 0, 13, 20, "無 券", "１", "９", "３１"},
    {5, 1, 13, 20, "無 券", "０２", "１０", "３２"},
    {6, 0, 13, 20, "券なし", "１", "９", "３１"},
    {7, 0, 13, 20, "券なし", "２", "１０", "３２"},
    {8, 1, 13, 20, "券無し", "０１", "０９", "３１"},
    {9, 0, 13, 20, "券無し", "２", "１０", "３２"},
    {10, 0, 13, 20, "", "１", "９", "３１"},
    {11, 0, 13, 20, "", "２", "１０", "３２"},
    {-1, 0, 17, 18, nullptr, nullptr, nullptr, nullptr},
    {12, 0, 13, 20, "", nullptr, nullptr, nullptr},
};

// Keeps two outcomes apart: a null pointer becomes no value, meaning the caption is left alone,
// while "" is a real, empty caption that clears the label.
std::optional<QString> expected(const char* s) {
  return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

TEST(SeirikenNum, EveryStyleNumbersTheLabels) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " zeroPad " << c.zeroPad);
    const SeirikenNum::Numbering n = SeirikenNum::numbering(c.style, c.zeroPad);
    EXPECT_EQ(n.label1.pointSize, c.label1Points);
    EXPECT_EQ(n.label1.top, c.label1Top);
    // Captions are indexed by label number, starting at 1.
    EXPECT_EQ(n.captions[1], expected(c.label1));
    EXPECT_EQ(n.captions[2], expected(c.label2));
    EXPECT_EQ(n.captions[10], expected(c.label10));
    EXPECT_EQ(n.captions[32], expected(c.label32));
  }
}

TEST(SeirikenNum, NumbersRunWithoutGapsAcrossAllLabels) {
  // Style 3: label n shows n from label 2 on; style 2: n - 1.
  for (int16_t style : {int16_t(2), int16_t(3)}) {
    const SeirikenNum::Numbering n = SeirikenNum::numbering(style, 0);
    // The table samples only a few labels; this walks them all. Label 32 shows 31 in style 2 and
    // 32 in style 3.
    for (int k = 2; k <= 32; ++k)
      EXPECT_EQ(n.captions[k], SeirikenNum::numberText(style == 3 ? k : k - 1, false)) << k;
  }
}

TEST(SeirikenNum, NumberTextIsFullWidth) {
  EXPECT_EQ(SeirikenNum::numberText(7, true), QStringLiteral("０７"));
  EXPECT_EQ(SeirikenNum::numberText(7, false), QStringLiteral("７"));
  // Padding fills up to two digits, so 12 is the same with or without it.
  EXPECT_EQ(SeirikenNum::numberText(12, true), QStringLiteral("１２"));
  EXPECT_EQ(SeirikenNum::numberText(0, false), QStringLiteral("０"));
  // The blank inside the two-character texts is one half-width blank.
  EXPECT_EQ(SeirikenNum::label1Text(2).at(1), QChar(' '));
}

}  // namespace
