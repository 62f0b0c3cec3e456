// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Form1.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "BoardFakes.h"
#include "board/PanelArt.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/OptionSettings.h"
#include "widgets/MessageBox.h"

namespace {

// Tests the fare board window without real dialogs or the real time. Each fixture test gets a
// fresh board wired to a fake support object, which stands in for the formatting box, and a fake
// clock; both are declared before the board, so they outlive it. The plain widget registered as
// control panel lets tests see when the board disables and re-enables it. Most checks act on the
// public parts, numbered from 1 to 32, and read back geometry, text or pixels. Screen placement
// and the built-in picture are static functions and are tested without a board.
class Form1Test : public testing::Test {
 protected:
  FakeSupport support;
  FakeClock clock;
  Form1 board{support, clock};
  QWidget panel;

  void SetUp() override { board.setControlPanel(&panel); }
};

TEST_F(Form1Test, PartsStandOnTheGridWithEachLabelAboveItsPart) {
  EXPECT_EQ(board.size(), QSize(643, 240));
  EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);

  // Corners of the grid, from the twip table at 15 twips per pixel.
  EXPECT_EQ(board.Degit[1]->geometry(), QRect(124, 40, 57, 29));
  // Part 12 is the fourth in row two. Three column steps cover 312 - 124 = 188 px, so a step is
  // not a whole number of pixels: 63 px steps would end at 313. Positions have to be converted
  // from the table one by one, not added up in pixels.
  EXPECT_EQ(board.Degit[12]->pos(), QPoint(312, 91));
  EXPECT_EQ(board.Degit[32]->pos(), QPoint(564, 194));
  EXPECT_EQ(board.lblSeiriNum[1]->geometry(), QRect(125, 18, 54, 21));
  EXPECT_EQ(board.lblSeiriNum[32]->pos(), QPoint(565, 172));
  EXPECT_EQ(board.ChimeiCtl->geometry(), QRect(34, 23, 35, 192));

  for (int n = 1; n <= 32; ++n) {
    SCOPED_TRACE(n);
    const QRect part = board.Degit[n]->geometry();
    const QRect label = board.lblSeiriNum[n]->geometry();
    EXPECT_EQ(part.size(), QSize(57, 29));
    EXPECT_EQ(board.Degit[n]->Keta(), 3);
    EXPECT_EQ(board.Degit[n]->DegitStyle(), 1);
    // QRect::bottom() is the last row inside the rectangle. For label 1 it is 18 + 21 - 1 = 38
    // against a part top of 40, within the allowed 37 to 40.
    EXPECT_LE(label.bottom(), part.top());
    EXPECT_GE(label.bottom(), part.top() - 3);
    EXPECT_LE(qAbs(label.center().x() - part.center().x()), 2);
    EXPECT_TRUE(board.rect().contains(part));
    // Rows hold eight parts, so 8, 16, 24 and 32 have no neighbour to their right; the next number
    // starts a new row.
    if (n % 8 != 0) EXPECT_LT(part.right(), board.Degit[n + 1]->x());
    // Parts 25 to 32 form the bottom row and have no label beneath them.
    if (n <= 24) EXPECT_LT(part.bottom(), board.lblSeiriNum[n + 8]->y());
  }

  for (M_Degit* t : board.TimeDegit) {
    EXPECT_TRUE(t->isHidden());
    EXPECT_EQ(t->Keta(), 2);
    EXPECT_EQ(t->size(), QSize(26, 20));
  }
  EXPECT_TRUE(board.lblSeiriNum[0]->isHidden());
  EXPECT_FALSE(board.Timer1->isActive());
  EXPECT_EQ(board.Timer1->interval(), 1000);
}

TEST_F(Form1Test, FareDegitSetLeavesOnlyUnlitSegments) {
  // Gives every part lit digits first, so that the empty text below can only come from
  // FareDegitSet.
  for (int n = 1; n <= 32; ++n) board.Degit[n]->setValue(120);
  board.FareDegitSet();
  for (int n = 1; n <= 32; ++n) {
    EXPECT_EQ(board.Degit[n]->shownText(), QString()) << n;
    EXPECT_EQ(board.Degit[n]->DegitStyle(), 1);
  }
}

TEST_F(Form1Test, PanelDefaultSetWritesTheModelDefaultsAndAppliesThem) {
  OptionSettings settings;
  // Starts away from the default, so that the 1 seen inside the callback proves the value was
  // written before the callback ran.
  settings.Check1 = 0;
  settings.Command5 = {1, 2, 3};
  int applied = 0;
  board.PanelDefaultSet(settings, [&] {
    ++applied;
    // Applied after the defaults are in place.
    EXPECT_EQ(settings.Check1, 1);
    EXPECT_FALSE(board.Picture().isNull());
  });
  // The callback has to run during the call, and exactly once; a late or skipped call would also
  // skip the checks inside it.
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.Command5, (std::array<Colour, 3>{0xFFFFFF, 0xC0FFC0, 0x80C0FF}));
  EXPECT_EQ(board.Picture().size(), QSize(643, 240));
  // Equal cache keys mean the pixmaps share the same pixel data: every backlight mode has one
  // common built-in picture, not equal copies.
  for (const QPixmap& p : board.imgRes) EXPECT_EQ(p.cacheKey(), board.imgRes[0].cacheKey());
}

TEST_F(Form1Test, SeirikenNumSetMovesLabelOneAndRestoresIt) {
  // Style 3 puts words on label 1, which needs the smaller 13 point font and a top 2 px lower. The
  // other labels stay at 18.
  board.SeirikenNumSet(3, 0);
  EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("な し"));
  EXPECT_EQ(board.lblSeiriNum[1]->font().pointSizeF(), 13);
  EXPECT_EQ(board.lblSeiriNum[1]->y(), 20);
  EXPECT_EQ(board.lblSeiriNum[2]->y(), 18);
  EXPECT_EQ(board.lblSeiriNum[2]->text(), QStringLiteral("２"));
  EXPECT_EQ(board.lblSeiriNum[1]->x(), 125);

  // Style 0 has to undo the font and the top as well as the text, because label 1 still carries
  // the look of style 3.
  board.SeirikenNumSet(0, 1);
  EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("０１"));
  EXPECT_EQ(board.lblSeiriNum[1]->font().pointSizeF(), 17);
  EXPECT_EQ(board.lblSeiriNum[1]->y(), 18);

  // No list entry chosen: label 1 gets the plain look, no caption changes.
  board.SeirikenNumSet(-1, 0);
  EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("０１"));
  EXPECT_EQ(board.lblSeiriNum[32]->text(), QStringLiteral("３２"));
}

TEST_F(Form1Test, SeirikenNumSetFailureKeepsTheRestAndSaysWhere) {
  std::vector<MessageBox::Shown> shown;
  // Takes the place of the real message box, which would wait for a user, and answers as if OK had
  // been pressed.
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    shown.push_back(s);
    return QMessageBox::Ok;
  });
  QLabel* missing = board.lblSeiriNum[5];
  // A null entry in the middle provokes the failure. The pointer is kept and put back afterwards
  // so that the board is whole again.
  board.lblSeiriNum[5] = nullptr;
  board.SeirikenNumSet(0, 0);
  board.lblSeiriNum[5] = missing;
  // The hook refers to the local list, so it must be removed before this test returns.
  MessageBox::setHook(nullptr);

  EXPECT_EQ(board.lblSeiriNum[4]->text(), QStringLiteral("４"));
  EXPECT_EQ(board.lblSeiriNum[6]->text(), QStringLiteral("10"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, QStringLiteral("エラー！"));
  EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
  // Only the start and the end of the message are fixed here; the description between them is left
  // open.
  EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("エラーです！\r\n\r\nコード：9\r\n\r\n内容：")));
  EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")));
}

TEST_F(Form1Test, DoubleClickAppliesTheChosenFormattingToAllFareParts) {
  // A different value in each part shows up any mix-up in which the clicked part's value is copied
  // along with its formatting.
  for (int n = 1; n <= 32; ++n) board.Degit[n]->setValue(n * 10);
  // Starts as true so that the check for false fails if the box never opens.
  bool panelEnabledDuringBox = true;
  // Plays the user: fills in the three settings through the references and returns 1, the answer
  // that spreads them to all fare parts.
  support.dlg100 = [&](int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    EXPECT_EQ(keta, 3);
    panelEnabledDuringBox = panel.isEnabled();
    zeroMode = 1;
    shift = 1;
    fillZero = 2;
    return 1;
  };
  QTest::mouseDClick(board.Degit[5], Qt::LeftButton);

  EXPECT_EQ(support.dlg100Calls, 1);
  EXPECT_FALSE(panelEnabledDuringBox);
  EXPECT_TRUE(panel.isEnabled());
  for (int n = 1; n <= 32; ++n) {
    SCOPED_TRACE(n);
    const M_Degit* d = board.Degit[n];
    EXPECT_EQ(d->ZeroMode(), 1);
    EXPECT_EQ(d->Shift(), 1);
    EXPECT_EQ(d->FillZero(), 2);
    EXPECT_EQ(d->Value(), DigitValue(n * 10));
    // Redrawn with the new formatting: one blank cell at the right.
    EXPECT_EQ(d->shownText(), QString::number(n * 10).right(2) + ' ');
  }
  // The hour and minute parts are of the same type but must not follow the fare formatting.
  for (const M_Degit* t : board.TimeDegit) EXPECT_EQ(t->ZeroMode(), 0);
}

TEST_F(Form1Test, DoubleClickCancelledChangesOnlyThePartTheBoxHandedBack) {
  for (int n = 1; n <= 32; ++n) board.Degit[n]->setValue(7);
  // Returns 2 instead of 1 but still changes the referenced settings. The clicked part takes them
  // over; the others must not.
  support.dlg100 = [](int16_t, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    zeroMode = 1;
    shift = 0;
    fillZero = 3;
    return 2;
  };
  QTest::mouseDClick(board.Degit[3], Qt::LeftButton);
  EXPECT_EQ(board.Degit[3]->FillZero(), 3);
  // Three cells filled with zeros show 7 as 007, while the untouched parts show a bare 7.
  EXPECT_EQ(board.Degit[3]->shownText(), QStringLiteral("007"));
  for (int n : {1, 2, 4, 32}) {
    EXPECT_EQ(board.Degit[n]->FillZero(), 0) << n;
    EXPECT_EQ(board.Degit[n]->shownText(), QStringLiteral("7")) << n;
  }
  EXPECT_TRUE(panel.isEnabled());
}

TEST_F(Form1Test, DoubleClickOnAPartNotOpenToTheUserDoesNothing) {
  board.Degit[9]->setUserSet(false);
  QTest::mouseDClick(board.Degit[9], Qt::LeftButton);
  EXPECT_EQ(support.dlg100Calls, 0);
  EXPECT_TRUE(panel.isEnabled());
}

TEST_F(Form1Test, FormInfoIsTheBoardPositionInTwips) {
  // At 15 twips per pixel, 1500 is 100 px and 3015 is 201 px, left before top.
  board.SetFormInfo({1500, 3015});
  EXPECT_EQ(board.pos(), QPoint(100, 201));
  EXPECT_EQ(board.GetFormInfo(), (mdlIniIo::FormInfo{1500, 3015}));
  // A position saved on another machine need not be a whole number of pixels.
  board.SetFormInfo({1507, -22});
  EXPECT_EQ(board.pos(), QPoint(100, -1));
  // The remainder is lost on the way back: 1507 becomes 100 px and then 1500, and -22 becomes -1
  // px and then -15. Rounding down would have given -2 px.
  EXPECT_EQ(board.GetFormInfo(), (mdlIniIo::FormInfo{1500, -15}));
}

TEST(Form1Placement, ASavedPlaceOffEveryScreenReturnsToTheFirstScreen) {
  // The second screen spans x 1280 to 3199, so a board at 3300 touches neither. At -600 the 643 px
  // wide board still shows 43 px; at y 1000 it shows 24 rows of the 1024 high screen.
  const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
  const QSize board(643, 240);
  struct Case {
    QPoint wanted, expected;
  };
  const Case cases[] = {
      {{100, 200}, {100, 200}},    // on the first screen
      {{2000, 500}, {2000, 500}},  // on the second screen
      {{-600, 10}, {-600, 10}},    // mostly off, a grip still in view
      {{-630, 10}, {0, 0}},        // 13 px in view: too little to take hold of
      {{3300, 100}, {0, 0}},       // a monitor that is gone
      {{100, 1000}, {100, 1000}},  // 24 px above the bottom edge: just enough
      {{100, 5000}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Form1::keptOnScreen(QRect(c.wanted, board), screens), c.expected)
        << c.wanted.x() << "," << c.wanted.y();
}

TEST_F(Form1Test, ShapeRoundsOnlyTheFourCornerPixels) {
  board.applyShape();
  const QRegion mask = board.mask();
  for (QPoint corner : {QPoint(0, 0), QPoint(642, 0), QPoint(0, 239), QPoint(642, 239)})
    EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
  // The first four points are direct neighbours of the corners, so a larger rounding would fail
  // here.
  for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(641, 0), QPoint(642, 238), QPoint(321, 120)})
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
  EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 643, 240));
}

TEST_F(Form1Test, OnlyALeftPressOnTheBareSurfaceMovesTheBoard) {
  int moves = 0;
  board.systemMove = [&] {
    ++moves;
    return true;
  };
  board.show();
  // Left of the part at x 34 and of the first fare column at x 124, so no child covers this point.
  const QPoint bare(5, 120);
  QTest::mousePress(&board, Qt::RightButton, {}, bare);
  QTest::mouseRelease(&board, Qt::RightButton, {}, bare);
  EXPECT_EQ(moves, 0);
  // Sent to the board itself, at a point that label 4 covers; this must not start a move.
  QTest::mousePress(&board, Qt::LeftButton, {}, board.lblSeiriNum[4]->geometry().center());
  QTest::mouseRelease(&board, Qt::LeftButton, {}, board.lblSeiriNum[4]->geometry().center());
  EXPECT_EQ(moves, 0);
  QTest::mousePress(&board, Qt::LeftButton, {}, bare);
  QTest::mouseRelease(&board, Qt::LeftButton, {}, bare);
  EXPECT_EQ(moves, 1);
}

TEST_F(Form1Test, DragFollowsTheMouseWhenTheWindowSystemCannotMoveIt) {
  // Answering false makes the board do the dragging itself.
  board.systemMove = [] { return false; };
  board.move(40, 50);
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  // Read after the window is on screen, because a window manager may place it somewhere other than
  // the requested point.
  const QPoint start = board.pos();
  QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(5, 120));
  // From (5, 120) to (25, 130) is 20 px right and 10 px down, the shift expected below.
  QTest::mouseMove(&board, QPoint(25, 130));
  QTest::mouseRelease(&board, Qt::LeftButton, {}, QPoint(25, 130));
  EXPECT_EQ(board.pos(), start + QPoint(20, 10));
}

TEST_F(Form1Test, ClockTickShowsHourAndMinute) {
  // With 59 seconds the minute must still be 7: seconds are dropped, not rounded up.
  clock.fixed.setTime(QTime(23, 7, 59));
  // Called directly, so the test neither starts the timer nor waits a second for it.
  board.Timer1_Timer();
  EXPECT_EQ(board.TimeDegit[0]->Value(), DigitValue(23));
  EXPECT_EQ(board.TimeDegit[1]->Value(), DigitValue(7));
}

TEST_F(Form1Test, FareBoardReachesThePartsAndIgnoresPositionsOffTheBoard) {
  board.setDegitValue(17, 250);
  EXPECT_EQ(board.Degit[17]->shownText(), QStringLiteral("250"));
  board.resetDegit(17, true);
  // A reset with true lights all segments in all three cells.
  EXPECT_EQ(board.Degit[17]->shownText(), QStringLiteral("888"));
  // Positions 0 and 33 lie just outside 1 to 32. There is nothing to compare; the calls only have
  // to return without harm.
  board.setDegitValue(0, 1);
  board.setDegitValue(33, 1);
  board.resetDegit(33, true);
}

TEST(PanelPicture, TheShippedPictureIsWhatTheArtworkCodeDraws) {
  // Fails when the drawing changed without running tools/panelart again. Faces may render a
  // little differently elsewhere, so a few pixels of text may differ.
  const QImage shipped = Form1::packedPanelPicture();
  const QImage drawn = drawPanelArt(1.0).convertToFormat(QImage::Format_RGB32);
  // Both sizes are asserted first because the loops below read fixed coordinates from both images.
  ASSERT_EQ(shipped.size(), QSize(643, 240));
  ASSERT_EQ(drawn.size(), shipped.size());
  int differing = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 643; ++x) {
      const QColor a(shipped.pixel(x, y)), b(drawn.pixel(x, y));
      // Sums the differences of the three channels, out of a possible 765, so faint smoothing
      // differences do not count.
      if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 96) ++differing;
    }
  // 643 * 240 / 100 is 1543 in whole numbers, so fewer than one pixel in a hundred may differ.
  EXPECT_LT(differing, 643 * 240 / 100);
  // The cells are where the grid puts the fare parts: their digit fields are grey.
  EXPECT_EQ(QColor(shipped.pixel(125, 41)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(shipped.pixel(3, 120)).lightness() < 40, true);
}

TEST(PanelPicture, HighDensityScreensGetASharpDrawing) {
  const QPixmap sharp = Form1::builtInPanelPicture(2.0);
  EXPECT_EQ(sharp.size(), QSize(1286, 480));
  // The pixmap carries its ratio, so twice the pixels still take up the same 643 x 240 in layout.
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(643, 240));
  EXPECT_EQ(Form1::builtInPanelPicture(1.0).size(), QSize(643, 240));
}

TEST_F(Form1Test, PictureIsDrawnUnscaledOverTheButtonFace) {
  QPixmap small(320, 120);
  small.fill(Qt::red);
  board.setPicture(small);
  // Labels would cover sampled points, (330, 130) among them. The fare parts may stay: (309, 119)
  // lies in the gap left of part 12, which starts at x 312.
  for (int n = 1; n <= 32; ++n) board.lblSeiriNum[n]->hide();
  const QImage shot = board.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::red));
  // Row 119 is the last one of the 120 px high picture, so this also shows that it starts at the
  // top and is not shrunk.
  EXPECT_EQ(QColor(shot.pixel(309, 119)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(330, 130)), board.palette().color(QPalette::Button));
}

}  // namespace
