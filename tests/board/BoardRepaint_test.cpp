// SPDX-License-Identifier: GPL-3.0-or-later
// What the board hands the window system when it paints itself again: in full screen its own
// rectangle only, the black around it painted when the window system shows or uncovers the
// window; and a new picture reaches the labels, which keep what they drew.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QPainter>
#include <QTest>
#include <functional>

#include "BoardRendering.h"
#include "board/Form1.h"

namespace {

using BoardRendering::Rig;

// What a window hands the window system.
QImage& shownBy(QWidget& window) {
  QPaintDevice* device = window.backingStore()->paintDevice();
  EXPECT_EQ(device->devType(), QInternal::Image);
  return *static_cast<QImage*>(device);
}

class FullScreenRepaint : public testing::Test, protected Rig {
 protected:
  void SetUp() override {
    showStop();
    board.show();
    board.setFullScreenBoard(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QCoreApplication::processEvents();
    face = board.faceRect();
    ASSERT_GT(QRegion(board.rect()).subtracted(face).rectCount(), 0);
  }

  QImage& shown() { return shownBy(board); }

  // Marks the bars in what was handed over, as if another colour lay there.
  void markBars() {
    QPainter p(&shown());
    for (const QRect& r : QRegion(board.rect()).subtracted(face)) p.fillRect(r, Qt::magenta);
  }

  // Pixels around the face of the given colour, and how many there are.
  std::pair<int, int> bars(QRgb colour) {
    const QImage img = shown().convertToFormat(QImage::Format_RGB32);
    int n = 0, of = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (!face.contains(x, y)) ++of, n += img.pixel(x, y) == colour;
    return {n, of};
  }

  QImage shownFace() { return shown().copy(face).convertToFormat(QImage::Format_RGB32); }
  QImage renderedFace() { return BoardRendering::render(board).copy(face); }

  QRect face;
};

TEST_F(FullScreenRepaint, BoardWideChangesRepaintTheFaceAndLeaveTheBars) {
  QPixmap user(Form1::kWidth / 2, Form1::kHeight / 2);
  user.fill(QColor(0x20, 0x60, 0xA0));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a stop's fares and name", [&] {
         for (int n = 1; n <= Form1::kFareParts; ++n) board.setDegitValue(n, 200 + n);
         board.setChimei(QStringLiteral("中央病院"));
       }},
      {"a user's picture", [&] { board.setPicture(user); }},
      {"the built-in picture", [&] { board.setPicture(board.imgRes[0]); }},
      {"backlight ON1", [&] { SetProp(settings, board, {false, true, false}); }},
      {"another numbering and colours", [&] {
         settings.Combo2 = 3;
         settings.Command8 = {0x00202020, 0x00404040, 0x0000FFFF};
         SetProp(settings, board, {false, false, true});
       }},
      {"the whole board", [&] { board.updateBoard(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    markBars();
    change();
    QCoreApplication::processEvents();
    const auto [magenta, around] = bars(qRgb(255, 0, 255));
    EXPECT_EQ(magenta, around);
    EXPECT_EQ(shownFace(), renderedFace());
  }

  // Shown again, as the window system does when the window is uncovered: the bars too.
  markBars();
  board.hide();
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  QCoreApplication::processEvents();
  const auto [black, around] = bars(qRgb(0, 0, 0));
  EXPECT_EQ(black, around);
  EXPECT_EQ(shownFace(), renderedFace());
}

// The labels keep what they drew, and are not painted again with the board: a new picture
// under them must reach them too, at the normal size as in full screen.
TEST(BoardRepaint, ANewPictureReachesTheLabelsInTheWindow) {
  Rig r;
  r.showStop();
  r.board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.board));
  QCoreApplication::processEvents();
  QPixmap user(Form1::kWidth, Form1::kHeight);
  user.fill(QColor(0x20, 0x60, 0xA0));
  r.board.setPicture(user);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownBy(r.board).convertToFormat(QImage::Format_RGB32), BoardRendering::render(r.board));
}

}  // namespace
