// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/Faces.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "scroller/ChimeiCtl_B.h"
#include "scroller/GlyphCell.h"

// Checks that the Windows face names resolve to fonts with Japanese glyphs, and that the dot faces
// and FontMode give the expected pixels. The dot tests print into a 16 x 16 cell and sample it
// into one number per row, in which bit i is column i. The last test goes through ChimeiCtl_B and
// compares pictures of its strip.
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
      EXPECT_GT(lit, 8) << QString(c).toStdString() << " in "
                        << Faces::dotFace(face).description().toStdString();
      // No smoothing: every pixel is black or white.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          // The top byte is alpha, so it is masked off: opaque black 0xFF000000 becomes 0.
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
  // Or-ing all rows tells which columns hold ink: the low byte is the left letter, the high byte
  // the right one.
  uint16_t columns = 0;
  for (uint16_t row : pair) columns |= row;
  EXPECT_TRUE(columns & 0x00FF);
  EXPECT_TRUE(columns & 0xFF00);
  EXPECT_EQ(columns & 0xFF, columns >> 8);  // the same letter 8 pixels on

  face.print(cell, "I", 0, 0, true);
  const GlyphCell::Dots bold = GlyphCell::sample(cell);
  // Bold is the same row printed again one pixel to the right: 0x10 becomes 0x30. The mask keeps
  // only the first letter of the pair.
  for (int j = 0; j < 16; ++j) EXPECT_EQ(bold[j], uint16_t((pair[j] & 0xFF) | (pair[j] & 0xFF) << 1)) << j;
}

TEST(Faces, MinchoShowsOnLettersDigitsAndHalfWidthText) {
  // Cell text and whether FontMode 4 (letters and digits Gothic) draws it as mode 0 or 1.
  struct Case {
    const char16_t* text;
    int16_t mode4Like;
  };
  const Case cases[] = {{u"Ａ", 0}, {u"０", 0}, {u"Ab", 1}, {u"12", 1}, {u"ｶﾀ", 1}, {u"あ", 1}};
  ChimeiCtl_B ctl;
  auto dots = [&](int16_t mode, const QString& text) {
    ctl.setFontMode(mode);
    ctl.SetChimei(text);
    // A name of one cell sits at top 80 of the strip, so these 32 rows hold the whole cell.
    return ctl.strip().copy(0, 80, ctl.strip().width(), 32);
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    // Modes 0 and 1 have to differ first; otherwise matching one of them would prove nothing about
    // mode 4.
    EXPECT_NE(dots(0, text), dots(1, text)) << text.toStdString();
    EXPECT_EQ(dots(4, text), dots(c.mode4Like, text)) << text.toStdString();
  }
}
