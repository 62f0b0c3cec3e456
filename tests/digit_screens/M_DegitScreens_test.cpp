// SPDX-License-Identifier: GPL-3.0-or-later
// Run on two offscreen screens of different pixel ratios (two_screens.json).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "digit/DigitPicture.h"
#include "digit/M_Degit.h"

namespace {

QScreen* screenWithRatio(qreal dpr) {
  for (QScreen* s : QApplication::screens())
    if (s->devicePixelRatio() == dpr) return s;
  return nullptr;
}

}  // namespace

// A part moved to a screen of another pixel ratio draws its picture again in that screen's
// device pixels, instead of showing the old surface scaled up.
TEST(M_DegitScreens, MovedToADenserScreenItRedrawsAtItsRatio) {
  QScreen* normal = screenWithRatio(1);
  QScreen* dense = screenWithRatio(2);
  if (!normal || !dense) GTEST_SKIP() << "needs the two screens of two_screens.json";
  M_Degit d;
  d.setKeta(3);
  d.setDegitSize(2);
  d.setBackColor(0x000000);
  d.setDegitForeColor(0x0000FF);
  d.setValue(187);
  d.setScreen(normal);
  d.show();
  QApplication::processEvents();
  ASSERT_EQ(d.surface().size(), d.size());

  d.setScreen(dense);
  d.move(dense->geometry().topLeft());
  QApplication::processEvents();
  d.repaint();
  ASSERT_EQ(d.devicePixelRatioF(), 2);
  EXPECT_EQ(d.surface().size(), d.size() * 2);
  QImage expected(d.size() * 2, QImage::Format_RGB32);
  renderDigitPicture(expected, d.picture(), 2);
  QImage shown = d.surface();
  shown.setDevicePixelRatio(1);
  EXPECT_TRUE(shown == expected);
  EXPECT_EQ(d.shownText(), "187");
}
