// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitFace.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>

#include "QtPrinters.h"
#include "digit/DigitPicture.h"

namespace {

// Tests the seven-segment digit faces from lookup to finished pixels. Styles and names are matched
// to faces, size classes to cell metrics, and characters to segment masks. Two helpers then draw:
// one fills the glyph polygons directly to compare shapes, the other sends an 8 through the full
// picture renderer. The drawing tests run over every face, four size classes and three pixel
// ratios, since rounding differs in each combination.
constexpr DigitFaceId kFaces[] = {DigitFaceId::A, DigitFaceId::B, DigitFaceId::C};
constexpr qreal kRatios[] = {1.0, 1.5, 2.0};
const QString kShowable = "0123456789-AbCdEFHLPU.";

// Coverage of a glyph in a device box, as the sprite renderer draws it.
QImage coverage(DigitFaceId face, uint8_t mask, QSize box) {
  QImage img(box, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (const QPolygonF& poly : glyphPolygons(face, mask, box, true)) p.drawPolygon(poly);
  return img;
}

// Width and height are rounded separately to device pixels. Class 0 at ratio 1.5 has a 13 x 20
// cell, so 19.5 rounds to 20 and the box is 20 x 30.
QSize deviceBox(int16_t sizeClass, qreal dpr) {
  const DigitFaceMetrics m = digitFaceMetrics(digitSizeClass(sizeClass).pointSize);
  return QSize(qRound(m.advance * dpr), qRound(m.height * dpr));
}

TEST(DigitFace, NamesAndStyles) {
  EXPECT_EQ(digitFaceName(digitFaceForStyle(0)), "M_DegitA");
  EXPECT_EQ(digitFaceName(digitFaceForStyle(1)), "M_DegitB");
  EXPECT_EQ(digitFaceName(digitFaceForStyle(2)), "M_DegitC");
  // A style outside the list falls back to the first face.
  EXPECT_EQ(digitFaceName(digitFaceForStyle(-7)), "M_DegitA");
  EXPECT_EQ(digitFaceByName("M_DegitC"), DigitFaceId::C);
  EXPECT_FALSE(digitFaceByName("Arial"));
}

TEST(DigitFace, AdvanceIsTheCellWidthOfEachSizeClass) {
  struct {
    int16_t size;
    int cell, height, points;
  } const classes[] = {{0, 13, 20, 18}, {1, 17, 26, 24}, {2, 19, 29, 27}, {3, 11, 15, 14}, {7, 13, 20, 18}};
  // Class 7 does not exist and must give the same values as class 0.
  for (const auto& c : classes) {
    const DigitSizeClass s = digitSizeClass(c.size);
    EXPECT_EQ(s.pointSize, c.points);
    const DigitFaceMetrics m = digitFaceMetrics(s.pointSize);
    EXPECT_EQ(m.advance, c.cell) << "class " << c.size;
    EXPECT_EQ(m.height, c.height) << "class " << c.size;
    // The cell width has to be exact in twips too, or digits in a row would drift away from their
    // cells.
    EXPECT_EQ(m.advance * kTwipsPerPixel, s.cellTwips);
  }
}

TEST(DigitFace, SegmentTable) {
  EXPECT_EQ(segmentMask(u'8'), kAllSegments);
  EXPECT_EQ(segmentMask(u'-'), kSegMiddle);
  EXPECT_EQ(segmentMask(u' '), 0);
  // A character the segments cannot form gives an empty mask, the same as a blank.
  EXPECT_EQ(segmentMask(u'漢'), 0);
  EXPECT_EQ(segmentMask(u'１'), segmentMask(u'1'));
  // Every showable character lights something, and the digits are all different.
  QSet<uint8_t> digits;
  for (QChar c : kShowable) {
    EXPECT_NE(segmentMask(c), 0) << QString(c).toStdString();
    if (c.isDigit()) digits.insert(segmentMask(c));
  }
  // The set drops duplicates, so ten entries mean that no two digits share a mask.
  EXPECT_EQ(digits.size(), 10);
}

TEST(DigitFace, EightCoversEveryGlyphInsideItsCell) {
  for (DigitFaceId face : kFaces)
    for (int16_t size : {0, 1, 2, 3})
      for (qreal dpr : kRatios) {
        const QSize box = deviceBox(size, dpr);
        const QImage eight = coverage(face, kAllSegments, box);
        for (QChar c : kShowable) {
          const QImage glyph = coverage(face, segmentMask(c), box);
          // Counts pixels where the glyph is more opaque than the 8. Smoothed edges count as well,
          // so a glyph must not stick out even by part of a pixel.
          int outside = 0;
          for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
              outside += qAlpha(glyph.pixel(x, y)) > qAlpha(eight.pixel(x, y));
          EXPECT_EQ(outside, 0) << digitFaceName(face).toStdString() << " size " << size << " dpr " << dpr
                                << " '" << QString(c).toStdString() << "'";
        }
      }
}

// An "8" rendered as a part's surface draws: one cell, glyph box one pixel above the top.
QImage renderEight(DigitFaceId face, int16_t size, qreal dpr) {
  const DigitSizeClass s = digitSizeClass(size);
  const DigitFaceMetrics m = digitFaceMetrics(s.pointSize);
  QImage surface(QSize(qRound(m.advance * dpr), qRound(s.heightTwips / kTwipsPerPixel * dpr)),
                 QImage::Format_RGB32);
  DigitPicture pic;
  // Black behind white makes the grey value a direct measure: 0 is untouched, 255 fully lit, and
  // anything between is a smoothed edge.
  pic.back = 0x000000;
  pic.lit = 0xFFFFFF;
  pic.text = "8";
  pic.face = face;
  pic.pointSize = s.pointSize;
  renderDigitPicture(surface, pic, dpr);
  return surface;
}

TEST(DigitFace, GlyphsFitThePartHeightAndStayCrisp) {
  for (DigitFaceId face : kFaces)
    for (int16_t size : {0, 1, 2, 3})
      for (qreal dpr : kRatios) {
        const QImage img = renderEight(face, size, dpr);
        const std::string where = digitFaceName(face).toStdString() + " size " + std::to_string(size) +
                                  " dpr " + std::to_string(dpr);
        int border = 0, ink = 0;
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x) {
            const bool lit = qGray(img.pixel(x, y)) > 0;
            ink += lit;
            // Ink on the outermost pixels would mean that the glyph touches the edge of the part
            // or is cut off there.
            border += lit && (y == 0 || y == img.height() - 1 || x == 0 || x == img.width() - 1);
          }
        EXPECT_EQ(border, 0) << where;
        // Requires ink on more than an eighth of the surface; an empty image would pass the border
        // check too.
        EXPECT_GT(ink, img.width() * img.height() / 8) << where;
        if (face == DigitFaceId::C) continue;  // slanted edges are smoothed by design
        // Through the upright bars and through the horizontal bars every pixel is on or off.
        auto crisp = [&](QPoint from, QPoint step, int n) {
          int soft = 0;
          for (int i = 0; i < n; ++i, from += step) {
            const int g = qGray(img.pixel(from));
            soft += g != 0 && g != 255;
          }
          return soft;
        };
        // Three tenths down, the row crosses the two upper upright bars between the top and middle
        // bars. The column below runs down the centre through the horizontal bars.
        EXPECT_EQ(crisp(QPoint(0, img.height() * 3 / 10), QPoint(1, 0), img.width()), 0) << where << " row";
        EXPECT_EQ(crisp(QPoint(img.width() / 2, 0), QPoint(0, 1), img.height()), 0) << where << " column";
      }
}

}  // namespace
