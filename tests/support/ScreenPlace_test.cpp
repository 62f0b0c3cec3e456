// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping windows on their screens: in reach, inside an area, beside other windows.
#include "support/ScreenPlace.h"

#include <gtest/gtest.h>

namespace {

const QList<QRect> kTwoScreens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};

std::string text(const QPoint& p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

}  // namespace

TEST(ScreenPlace, AGripInReachNeedsAPieceOfItOnOneScreen) {
  const QSize board(643, 240);
  struct Case {
    QRect grip;
    bool reach;
  } cases[] = {
      {{QPoint(100, 200), board}, true},    // on the first screen
      {{QPoint(2000, 500), board}, true},   // on the second
      {{QPoint(-600, 10), board}, true},    // mostly off, 43 px in view
      {{QPoint(-630, 10), board}, false},   // 13 px in view: too little to take hold of
      {{QPoint(3300, 100), board}, false},  // a monitor that is gone
      {{QPoint(100, 1000), board}, true},   // 24 px above the bottom edge: just enough
      {{QPoint(100, 1001), board}, false},
      {{QPoint(100, 5000), board}, false},
      {{QPoint(1268, 500), board}, true},   // astride two screens, 12 px on the first, the rest on the second
      {{QPoint(1268, 1060), board}, false}, // 20 px high on the second, below the first: too little
      // A title bar 20 px high: all of its height counts.
      {{100, 1004, 355, 20}, true},
      {{100, 1005, 355, 20}, false},
      {{-340, 300, 355, 20}, false},        // 15 px of it in view
      {{-331, 300, 355, 20}, true},
      {{0, 0, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenPlace::withinReach(c.grip, kTwoScreens), c.reach) << text(c.grip.topLeft());
  EXPECT_FALSE(ScreenPlace::withinReach({0, 0, 100, 100}, {}));
}

TEST(ScreenPlace, KeptInsideMovesByTheLeast) {
  const QRect area(1280, 0, 1920, 1050);
  struct Case {
    QRect frame;
    QPoint expected;
  } cases[] = {
      {{1500, 7, 600, 100}, {1500, 7}},      // inside: stays
      {{2900, 7, 600, 100}, {2600, 7}},      // over the right edge: moved left by the overhang
      {{1000, 7, 600, 100}, {1280, 7}},      // over the left edge
      {{1500, 1000, 600, 100}, {1500, 950}}, // over the bottom
      {{1500, -40, 600, 100}, {1500, 0}},    // over the top
      {{1500, 7, 2500, 100}, {1280, 7}},     // wider than the area: its left edge
      {{1500, 7, 600, 2000}, {1500, 0}},     // taller: its top edge
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenPlace::keptInside(c.frame, area), c.expected) << text(c.frame.topLeft());
  EXPECT_EQ(ScreenPlace::bottomRight(QRect(0, 0, 1920, 1080), QSize(355, 194)), QPoint(1565, 886));
  EXPECT_EQ(ScreenPlace::bottomRight(QRect(1280, 24, 1920, 1056), QSize(355, 194)), QPoint(2845, 886));
}

TEST(ScreenPlace, TheAreaOfAFrameIsTheScreenHoldingMostOfIt) {
  EXPECT_EQ(ScreenPlace::areaOf({1200, 10, 400, 100}, kTwoScreens), kTwoScreens[1]);
  EXPECT_EQ(ScreenPlace::areaOf({1000, 10, 400, 100}, kTwoScreens), kTwoScreens[0]);
  EXPECT_EQ(ScreenPlace::areaOf({9000, 10, 400, 100}, kTwoScreens), kTwoScreens[0]);
  EXPECT_EQ(ScreenPlace::areaOf({0, 0, 10, 10}, {}), QRect());
}

TEST(ScreenPlace, BesideCoversNoneOfTheWindowsAndStaysInside) {
  const QRect screen(0, 0, 1920, 1080);
  const QRect panel(1565, 886, 355, 194), board(0, 0, 643, 240);
  const QSize trip(420, 300);
  struct Case {
    const char* what;
    QList<QRect> avoid;
    QRect area;
    QPoint expected;
  } cases[] = {
      {"above the panel, right edges together", {panel, board}, screen, {1500, 586}},
      // A board grown over the place above the panel: left of the panel, bottoms together.
      {"left of the panel", {panel, QRect(0, 0, 1929, 720)}, screen, {1145, 780}},
      // The panel at the top: left of it, tops together; in the top-left corner: below it.
      {"left of the panel", {QRect(1565, 0, 355, 194), board}, screen, {1145, 0}},
      {"below the panel", {QRect(0, 0, 355, 194), QRect(1277, 840, 643, 240)}, screen, {0, 194}},
      // A panel overhanging the screen's corner by a pixel still has its place above.
      {"above an overhanging panel", {QRect(1566, 887, 355, 194), board}, screen, {1500, 587}},
      // A screen too small for a free place: the place covering the least.
      {"least covered", {QRect(0, 0, 400, 300), QRect(400, 0, 400, 300)}, QRect(0, 0, 800, 400), {0, 100}},
  };
  for (const Case& c : cases) {
    const QPoint at = ScreenPlace::beside(trip, c.avoid, c.area);
    EXPECT_EQ(at, c.expected) << c.what << ": " << text(at);
    EXPECT_TRUE(c.area.contains(QRect(at, trip))) << c.what;
  }
}
