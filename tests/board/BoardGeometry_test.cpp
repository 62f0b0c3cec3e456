// SPDX-License-Identifier: GPL-3.0-or-later
// The board's size at a zoom, what fits a screen, and full screen's centred face.
#include "board/BoardGeometry.h"

#include <gtest/gtest.h>

#include "settings/ExtraSettings.h"

// Checks the arithmetic that places a 643 by 240 face on a screen. A screen size gives the largest
// zoom, that zoom gives a whole-pixel face, and the space left over gives the centred origin. All
// expected values are worked by hand, so a change of rounding shows here.
TEST(BoardGeometry, LargestZoomThatFits) {
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(3840, 2160)), 5.97);
  // Width decides: 1920 / 643 is 2.986, cut down to hundredths, since 2.99 would need 1923 pixels.
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(1920, 1080)), 2.98);
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(643, 240)), 1);
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(480, 272)), 0.74);  // a small screen in a model bus
  // Clamped at the lower limit, so on an area this small the face still overhangs.
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(10, 10)), ExtraSettings::kMinZoom);
  EXPECT_DOUBLE_EQ(BoardGeometry::fitZoom(QSize(100000, 100000)), ExtraSettings::kMaxZoom);
}

TEST(BoardGeometry, SizesAndWhetherTheyFit) {
  struct Case {
    qreal zoom;
    QSize face, area;
    // Both width and height must fit; an exact match counts, one pixel less does not.
    bool fits;
  } cases[] = {
      {1, {643, 240}, {643, 240}, true},      {1, {643, 240}, {642, 1000}, false},
      {1.5, {965, 360}, {1920, 1080}, true},  {2, {1286, 480}, {1920, 1080}, true},
      {3, {1929, 720}, {1920, 1080}, false},  // nine pixels too wide
      {4, {2572, 960}, {1920, 1080}, false},  {4, {2572, 960}, {3840, 2160}, true},
      {2.98, {1916, 715}, {1920, 1080}, true}, {0.74, {476, 178}, {480, 272}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(BoardGeometry::faceSize(c.zoom), c.face);
    EXPECT_EQ(BoardGeometry::fits(c.zoom, c.area), c.fits);
  }
  // What fitZoom gives always fits.
  for (QSize area : {QSize(1920, 1080), QSize(1366, 768), QSize(800, 600), QSize(3840, 2160), QSize(643, 240)})
    EXPECT_TRUE(BoardGeometry::fits(BoardGeometry::fitZoom(area), area)) << area.width();
}

TEST(BoardGeometry, ZoomedEdgesTouchAndFullScreenIsCentred) {
  const BoardGeometry::Placement at{1.5, QPoint(10, 20)};
  // 125 * 1.5 + 10 is 197.5, rounded up to 198.
  EXPECT_EQ(BoardGeometry::zoomed(QPoint(125, 40), at), QPoint(198, 80));
  const QRect left = BoardGeometry::zoomed(QRect(0, 0, 11, 7), at);
  const QRect right = BoardGeometry::zoomed(QRect(11, 0, 11, 7), at);
  // QRect::right() is the last pixel inside, hence the + 1. Both rectangles round the shared edge
  // 26.5 to 27, leaving no gap or overlap.
  EXPECT_EQ(left.right() + 1, right.left());
  EXPECT_EQ(left, QRect(10, 20, 17, 11));  // 16.5 and 10.5 rounded at the edges

  const BoardGeometry::Placement full = BoardGeometry::fullScreen(QSize(1920, 1080));
  EXPECT_DOUBLE_EQ(full.zoom, 2.98);
  // The face is 1916 by 715; half of the spare 365 rows is cut to 182.
  EXPECT_EQ(full.origin, QPoint(2, 182));
  const BoardGeometry::Placement tall = BoardGeometry::fullScreen(QSize(800, 600));
  EXPECT_DOUBLE_EQ(tall.zoom, 1.24);
  EXPECT_EQ(tall.origin, QPoint(1, 151));
}
