// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/Faces.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "scroller/GlyphCell.h"

TEST(Faces, WindowsFaceNamesResolveToAJapaneseFace) {
  Faces::installFaceSubstitutions();
  for (const QString& name : {Faces::kGothic, Faces::kMincho, Faces::kPGothic}) {
    const QFont font(name);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'駅'))) << QFontInfo(font).family().toStdString();
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'ｱ'))) << QFontInfo(font).family().toStdString();
  }
}

TEST(Faces, DotFacesInkStopNameKanjiInBothChoices) {
  QImage cell = GlyphCell::makeCell();
  for (GlyphFace face : {GlyphFace::Gothic, GlyphFace::Mincho}) {
    for (QChar c : QStringLiteral("駅前所橋県線丨ｱA")) {
      Faces::dotFace(face).print(cell, QString(c), 0, 0, false);
      const GlyphCell::Dots dots = GlyphCell::sample(cell);
      int lit = 0;
      for (uint16_t row : dots) lit += std::popcount(unsigned(row));
      EXPECT_GT(lit, 8) << QString(c).toStdString() << " in " << Faces::dotFace(face).description().toStdString();
      // No smoothing: every pixel is black or white.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const QRgb p = cell.pixel(x, y) & 0xFFFFFF;
          EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << QString(c).toStdString();
        }
    }
  }
}

TEST(Faces, HalfWidthPairPrintsSideBySideAndBoldOverstrikes) {
  QImage cell = GlyphCell::makeCell();
  const Faces::DotFace& face = Faces::dotFace(GlyphFace::Gothic);
  face.print(cell, "II", 0, 0, false);
  const GlyphCell::Dots pair = GlyphCell::sample(cell);
  uint16_t columns = 0;
  for (uint16_t row : pair) columns |= row;
  EXPECT_TRUE(columns & 0x00FF);
  EXPECT_TRUE(columns & 0xFF00);
  EXPECT_EQ(columns & 0xFF, columns >> 8);  // the same letter 8 pixels on

  face.print(cell, "I", 0, 0, true);
  const GlyphCell::Dots bold = GlyphCell::sample(cell);
  for (int j = 0; j < 16; ++j) EXPECT_EQ(bold[j], uint16_t((pair[j] & 0xFF) | (pair[j] & 0xFF) << 1)) << j;
}
