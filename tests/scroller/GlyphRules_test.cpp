// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/GlyphRules.h"

#include <gtest/gtest.h>

using GlyphRules::faceFor;
using GlyphRules::planFor;
using GlyphRules::signedCode;

TEST(GlyphRules, SignedCp932CodeOfTheFirstCharacter) {
  EXPECT_EQ(signedCode(u"　"_qs), -32448);  // 0x8140
  EXPECT_EQ(signedCode(u"亜"_qs), -30561);  // 0x889F, the first kanji
  EXPECT_EQ(signedCode(u"駅前"_qs), int16_t(0x8977));
  EXPECT_EQ(signedCode("AB"), 65);
  EXPECT_EQ(signedCode(u"ｱ"_qs), 0xB1);  // half-width katakana is a single byte
  EXPECT_EQ(signedCode(""), 0);
}

TEST(GlyphRules, FaceChoicePerFontMode) {
  const auto G = GlyphFace::Gothic, M = GlyphFace::Mincho;
  struct Case {
    const char16_t* text;
    GlyphFace modes[6];  // FontMode 0, 1, 2, 3, 4 and one outside 0..4
  };
  const Case cases[] = {
      {u"駅", {G, M, G, M, M, G}},   // kanji
      {u"え", {G, M, M, G, M, G}},   // kana
      {u"１", {G, M, M, G, G, G}},   // full-width digit
      {u"Ｚ", {G, M, M, G, G, G}},   // last of the full-width Latin letters
      {u"ｚ", {G, M, M, G, G, G}},
      {u"1", {G, M, G, M, M, G}},    // half-width counts as kanji in modes 2 and 3
      {u"AB", {G, M, G, M, M, G}},   // a half-width pair goes by its first letter
      {u"ｱ", {G, M, G, M, M, G}},
      {u"亜", {G, M, G, M, M, G}},   // the boundary 0x889F is a kanji
      {u"ー", {G, M, M, G, M, G}},
  };
  const int16_t modes[6] = {0, 1, 2, 3, 4, 9};
  for (const Case& c : cases)
    for (int m = 0; m < 6; ++m)
      EXPECT_EQ(faceFor(modes[m], QString::fromUtf16(c.text)), c.modes[m])
          << QString::fromUtf16(c.text).toStdString() << " in FontMode " << modes[m];
}

TEST(GlyphRules, VerticalFormsAndOffsets) {
  struct Case {
    const char16_t* text;
    int16_t fontMode;
    const char16_t* printed;
    int ox, oy;
    bool transposed;
  };
  const Case cases[] = {
      {u"ー", 0, u"丨", 0, 0, false},  {u"山", 0, u"山", 1, 0, false}, {u"申", 2, u"申", 1, 0, false},
      {u"山", 1, u"山", 0, 0, false},  {u"山", 3, u"山", 0, 0, false}, {u"山", 7, u"山", 0, 0, false},
      {u"。", 1, u"。", 10, -10, false}, {u"、", 0, u"、", 10, -10, false},
      {u"（", 0, u"（", 0, 0, true},   {u"→", 3, u"→", 0, 0, true},   {u"～", 0, u"～", 0, 0, true},
      {u"⇔", 0, u"⇔", 0, 0, true},   {u"〜", 0, u"〜", 0, 0, false},  // the wave dash is not in the list
      {u"(", 0, u"(", 0, 0, false},    {u"（）", 0, u"（）", 0, 0, false},  // only a cell of exactly one
      {u"駅", 0, u"駅", 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto plan = planFor(QString::fromUtf16(c.text), c.fontMode);
    const std::string what = QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(plan.text, QString::fromUtf16(c.printed)) << what;
    EXPECT_EQ(plan.ox, c.ox) << what;
    EXPECT_EQ(plan.oy, c.oy) << what;
    EXPECT_EQ(plan.transposed, c.transposed) << what;
  }
  const char16_t all[] = u"（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔";
  for (int i = 0; i < 26; ++i) EXPECT_TRUE(GlyphRules::isTransposed(QString(QChar(all[i])))) << i;
}
