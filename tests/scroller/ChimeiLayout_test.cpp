// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ChimeiLayout.h"
#include "support/ByteString.h"

#include <gtest/gtest.h>

using ChimeiLayout::cellTexts;
using ChimeiLayout::placementFor;
using ChimeiLayout::stripHeight;

TEST(ChimeiLayout, CellTopsForEveryCount) {
  struct Case {
    int cells;
    int16_t mode;
    std::vector<int> tops;
  };
  const Case cases[] = {
      {0, 2, {0}},
      {1, 2, {80}},
      {2, 2, {48, 112}},
      {2, 0, {32, 128}},
      {2, 1, {32, 128}},
      {3, 2, {16, 80, 144}},
      {4, 0, {8, 56, 104, 152}},
      {5, 2, {4, 42, 80, 118, 156}},
      {6, 2, {0, 32, 64, 96, 128, 160}},
      {7, 0, {0, 32, 64, 96, 128, 160, 192}},
      {9, 2, {0, 32, 64, 96, 128, 160, 192, 224, 256}},
  };
  for (const Case& c : cases) {
    const auto p = placementFor(c.cells, c.mode);
    for (size_t k = 0; k < c.tops.size(); ++k)
      EXPECT_EQ(ChimeiLayout::cellTop(p, int(k)), c.tops[k]) << c.cells << " cells, mode " << c.mode << ", cell " << k;
  }
}

TEST(ChimeiLayout, StripIsTheWindowUntilTheNameScrolls) {
  EXPECT_EQ(stripHeight(0), 192);
  EXPECT_EQ(stripHeight(6), 192);
  EXPECT_EQ(stripHeight(7), 224);
  EXPECT_EQ(stripHeight(20), 640);
  EXPECT_FALSE(ChimeiLayout::scrolls(6));
  EXPECT_TRUE(ChimeiLayout::scrolls(7));
}

TEST(ChimeiLayout, CellsAreBytePairsOfTheCp932Form) {
  EXPECT_EQ(cellTexts(""), QStringList{});
  EXPECT_EQ(cellTexts("A"), QStringList{"A"});
  EXPECT_EQ(cellTexts(u"駅前"_qs), (QStringList{u"駅"_qs, u"前"_qs}));
  // An odd length leaves a single byte as an extra cell.
  EXPECT_EQ(cellTexts(u"駅A"_qs), (QStringList{u"駅"_qs, "A"}));
  EXPECT_EQ(cellTexts("AB1"), (QStringList{"AB", "1"}));
  // A half-width character first splits the full-width one after it over two cells.
  const QStringList split = cellTexts(u"A駅"_qs);
  ASSERT_EQ(split.size(), 2);
  EXPECT_TRUE(split[0].startsWith('A'));
  EXPECT_EQ(split[1], "w");  // the trail byte of 0x8977
}

TEST(ChimeiLayout, OverlongNamesAreCutAtACharacterBoundary) {
  const QString shortName = QStringLiteral("市役所前");
  EXPECT_EQ(ChimeiLayout::clippedName(shortName), shortName);
  // 300 two-byte characters and a half-width tail: cut to 256 whole characters.
  const QString longName = QString(300, QChar(u'駅')) + QStringLiteral("ｱ");
  const QString cut = ChimeiLayout::clippedName(longName);
  EXPECT_EQ(cut, QString(256, QChar(u'駅')));
  // An odd boundary: one half-width character first leaves room for 255 more kanji only.
  const QString odd = QStringLiteral("ｱ") + QString(300, QChar(u'駅'));
  EXPECT_EQ(ChimeiLayout::clippedName(odd).size(), 256);
  EXPECT_LE(ByteString::LenB_ASCII(ChimeiLayout::clippedName(odd)), ChimeiLayout::kMaxNameBytes);
}
