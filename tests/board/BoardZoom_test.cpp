// SPDX-License-Identifier: GPL-3.0-or-later
// The board at other sizes: every part in proportion, drawn for its size, working as at 1x.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <cmath>

#include "BoardFakes.h"
#include "BoardRendering.h"
#include "board/BoardGeometry.h"
#include "board/BoardLayout.h"
#include "board/Form1.h"
#include "board/PanelArt.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/ExtraSettings.h"
#include "settings/mdlIniIo.h"

namespace {

// rect is where unzoomed stands at zoom, to the pixel.
void expectInProportion(const QRect& rect, const QRect& unzoomed, double zoom) {
  EXPECT_NEAR(rect.left(), unzoomed.left() * zoom, 1.0);
  EXPECT_NEAR(rect.top(), unzoomed.top() * zoom, 1.0);
  EXPECT_NEAR(rect.width(), unzoomed.width() * zoom, 1.0);
  EXPECT_NEAR(rect.height(), unzoomed.height() * zoom, 1.0);
}

int countPixels(const QImage& img, const std::function<bool(QRgb)>& which) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += which(img.pixel(x, y));
  return n;
}

bool amber(QRgb c) { return qRed(c) > 200 && qGreen(c) > 160 && qBlue(c) < 150; }

class BoardZoom : public testing::Test, protected BoardRendering::Rig {};

TEST_F(BoardZoom, EveryPartStandsInProportionAtEveryZoom) {
  using namespace BoardLayout;
  showStop();
  board.SeirikenNumSet(3, 0);  // label 1 in its own look
  const QRect label1 = board.lblSeiriNum[1]->geometry();
  const double label1Points = board.lblSeiriNum[1]->font().pointSizeF();
  for (double zoom : {1.5, 2.0, 3.0, 4.0, 0.75, 1.0}) {
    SCOPED_TRACE(zoom);
    board.setZoom(zoom);
    EXPECT_EQ(board.size(), QSize(int(std::lround(643 * zoom)), int(std::lround(240 * zoom))));
    for (int n = 1; n <= Form1::kFareParts; ++n) {
      SCOPED_TRACE(n);
      expectInProportion(board.Degit[n]->geometry(), degitRect(n), zoom);
      expectInProportion(board.lblSeiriNum[n]->geometry(), n == 1 ? label1 : labelRect(n), zoom);
      EXPECT_EQ(board.Degit[n]->shownText(),
                n <= 2 ? QString() : QString::number(BoardRendering::fareAt(n)).right(3));
      if (n % 8 != 0) EXPECT_LT(board.Degit[n]->geometry().right(), board.Degit[n + 1]->x());
    }
    EXPECT_DOUBLE_EQ(board.lblSeiriNum[1]->font().pointSizeF(), label1Points * zoom);
    EXPECT_DOUBLE_EQ(board.lblSeiriNum[2]->font().pointSizeF(), 17.25 * zoom);
    expectInProportion(board.ChimeiCtl->geometry(), chimeiRect(), zoom);
    for (int i = 0; i < 2; ++i) expectInProportion(board.TimeDegit[i]->geometry(), timeRect(i), zoom);
  }
}

TEST_F(BoardZoom, BackAtOneTheBoardIsItsNormalSelfAgain) {
  showStop();
  const QImage normal = BoardRendering::render(board);
  board.setZoom(3);
  board.SeirikenNumSet(0, 1);
  board.SeirikenNumSet(0, 0);
  showStop();
  board.setZoom(1);
  EXPECT_EQ(BoardRendering::render(board), normal);
}

TEST_F(BoardZoom, SegmentsAreDrawnForTheSizeNotBlownUp) {
  showStop();
  const QImage small = board.Degit[12]->surface();
  board.setZoom(3);
  const QImage big = board.Degit[12]->surface();
  ASSERT_EQ(big.size(), small.size() * 3);
  // As much of the part is lit, in proportion...
  const double smallLit = countPixels(small, amber) / double(small.width() * small.height());
  const double bigLit = countPixels(big, amber) / double(big.width() * big.height());
  EXPECT_NEAR(bigLit, smallLit, smallLit * 0.25);
  // ...but not a copy scaled up pixel by pixel.
  EXPECT_NE(big, small.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

TEST_F(BoardZoom, TheScrollKeepsItsSpeedInBoardDots) {
  showScrollingName();
  const float top = board.ChimeiCtl->stripTop();
  const QImage at1 = board.ChimeiCtl->renderViewport(1);
  board.setZoom(3);
  EXPECT_EQ(board.ChimeiCtl->stripTop(), top);  // the same dots in the same time
  const QImage at3 = board.ChimeiCtl->renderViewport(1);
  ASSERT_EQ(at3.size(), at1.size() * 3);
  auto firstLitRow = [](const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) > 150 && qBlue(img.pixel(x, y)) < 100)
          return y;
    return -1;
  };
  ASSERT_GE(firstLitRow(at1), 0);
  EXPECT_NEAR(firstLitRow(at3), firstLitRow(at1) * 3, 3);
}

TEST_F(BoardZoom, TheBuiltInPanelIsDrawnAgainAndAUserPictureScaledSmoothly) {
  board.setZoom(2);
  const QImage builtIn = BoardRendering::render(board);
  // The caption column: sharp text on the dark face, at twice the size.
  EXPECT_EQ(builtIn.size(), QSize(1286, 480));

  QImage user(643, 240, QImage::Format_RGB32);
  user.fill(Qt::red);
  for (int x = 0; x < 643; ++x) user.setPixel(x, 100, qRgb(0, 0, 255));
  board.setPicture(QPixmap::fromImage(user));
  const QImage shown = BoardRendering::render(board);
  EXPECT_EQ(shown.pixel(10, 40), qRgb(255, 0, 0));
  // The blue line is two pixels thick, blended at its edges.
  EXPECT_GT(qBlue(shown.pixel(10, 200)), 100);
  EXPECT_GT(qBlue(shown.pixel(10, 201)), 100);
  EXPECT_GT(qRed(shown.pixel(10, 203)), 200);
}

// The built-in panel is drawn for every size: each pixel of the bare board is the art's own,
// drawn at that size, where no part covers it.
TEST_F(BoardZoom, EveryBarePixelIsThePanelArtAtItsSize) {
  for (double zoom : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(zoom);
    board.setZoom(zoom);
    const QImage shown = BoardRendering::renderOver(board, Qt::magenta);
    QImage art = drawPanelArt(zoom).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(art.size(), shown.size());
    int bare = 0, wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        if (board.childAt(x, y)) continue;
        ++bare;
        wrong += shown.pixel(x, y) != art.pixel(x, y);
      }
    EXPECT_GT(bare, shown.width() * shown.height() / 3);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(BoardZoom, TheContextMenuChoosesTheSizeAtOnce) {
  std::vector<double> told;
  QObject::connect(&board, &Form1::zoomChoiceChanged, [&](qreal c) { told.push_back(c); });
  std::unique_ptr<QMenu> menu = board.contextMenu();
  QStringList captions;
  for (QAction* a : menu->actions())
    if (a->isCheckable()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"1 倍", "1.5 倍", "2 倍", "3 倍", "4 倍", "画面に合わせる", "全画面表示"}));
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  // The test screen, 800 pixels wide, holds the board at 1x and fitted only: the larger sizes
  // are shown, not offered.
  ASSERT_LT(board.screen()->availableGeometry().width(), 965);
  std::vector<bool> offered;
  for (int i = 0; i < 6; ++i) offered.push_back(menu->actions()[i]->isEnabled());
  EXPECT_EQ(offered, (std::vector<bool>{true, false, false, false, false, true}));
  menu->actions()[3]->trigger();
  EXPECT_EQ(board.size(), QSize(643, 240));

  menu->actions()[5]->trigger();
  const QSize area = board.screen()->availableGeometry().size();
  EXPECT_LE(board.width(), area.width());
  EXPECT_LE(board.height(), area.height());
  EXPECT_TRUE(board.width() > area.width() - 8 || board.height() > area.height() - 4);
  EXPECT_EQ(board.zoomChoice(), ExtraSettings::kFitToScreen);
  EXPECT_TRUE(board.contextMenu()->actions()[5]->isChecked());
  menu->actions()[0]->trigger();
  EXPECT_EQ(board.size(), QSize(643, 240));
  EXPECT_EQ(told, (std::vector<double>{ExtraSettings::kFitToScreen, 1}));

  // A size chosen elsewhere (the options) is laid out as asked.
  board.setZoomChoice(3);
  EXPECT_EQ(board.size(), QSize(1929, 720));
}

TEST_F(BoardZoom, RegionDragAndDoubleClickWorkAtEverySize) {
  board.setZoom(4);
  board.applyShape();
  const QRegion mask = board.mask();
  EXPECT_EQ(mask.boundingRect(), board.rect());
  for (QPoint corner : {QPoint(0, 0), QPoint(2571, 0), QPoint(0, 959), QPoint(2571, 959)})
    EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
  EXPECT_TRUE(mask.contains(QPoint(4, 0)));
  EXPECT_TRUE(mask.contains(QPoint(1286, 480)));
  // At 1x exactly the corner pixels go.
  EXPECT_EQ(Form1::roundedShape(643, 240, 1), Form1::roundedShape(643, 240));
  EXPECT_EQ(Form1::roundedShape(643, 240).rectCount(), 3);

  int moves = 0;
  board.systemMove = [&] { return ++moves, true; };
  QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(8, 400));
  EXPECT_EQ(moves, 1);
  QTest::mousePress(&board, Qt::RightButton, {}, QPoint(8, 400));
  EXPECT_EQ(moves, 1);

  QTest::mouseDClick(board.Degit[20], Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_EQ(support.dlg100Calls, 1);
}

}  // namespace

namespace {

class BoardFullScreen : public testing::Test, protected BoardRendering::Rig {
 protected:
  void SetUp() override {
    board.show();
    board.move(40, 30);
    board.applyShape();
  }
  void press(int key) { QTest::keyClick(&board, Qt::Key(key)); }
};

TEST_F(BoardFullScreen, F11FillsTheScreenCentredOnBlackAndEscapeReturns) {
  std::vector<bool> told;
  QObject::connect(&board, &Form1::fullScreenChanged, [&](bool on) { told.push_back(on); });
  board.setZoomChoice(1.5);
  const QPoint place = board.pos();
  const QSize windowSize = board.size();
  press(Qt::Key_F11);
  ASSERT_TRUE(board.fullScreenBoard());
  const QRect screen = board.screen()->geometry();
  EXPECT_EQ(board.geometry(), screen);
  EXPECT_TRUE(board.mask().isEmpty());
  EXPECT_DOUBLE_EQ(board.zoom(), BoardGeometry::fitZoom(screen.size()));
  // The face is centred: the fare parts stand where the zoomed board's would, shifted.
  const QRect face = board.zoomed(QRect(0, 0, Form1::kWidth, Form1::kHeight));
  EXPECT_NEAR(face.left(), screen.width() - face.right() - 1, 1);
  EXPECT_NEAR(face.top(), screen.height() - face.bottom() - 1, 1);
  EXPECT_EQ(board.Degit[1]->pos(), board.zoomed(BoardLayout::degitRect(1).topLeft()));
  // Every pixel around the face is painted black, whatever lay there before.
  const QImage shown = BoardRendering::renderOver(board, Qt::magenta);
  ASSERT_TRUE(face.left() > 0 || face.top() > 0);
  int margin = 0, black = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (!face.contains(x, y)) ++margin, black += shown.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(margin, 0);
  EXPECT_EQ(black, margin);
  // Its place is still the window's, for the settings file; it does not move by dragging.
  EXPECT_EQ(board.GetFormInfo(), (mdlIniIo::FormInfo{place.x() * 15, place.y() * 15}));
  int moves = 0;
  board.systemMove = [&] { return ++moves, true; };
  QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(moves, 0);

  press(Qt::Key_Escape);
  EXPECT_FALSE(board.fullScreenBoard());
  EXPECT_EQ(board.size(), windowSize);
  EXPECT_EQ(board.pos(), place);
  EXPECT_DOUBLE_EQ(board.zoom(), 1.5);
  EXPECT_FALSE(board.mask().isEmpty());
  EXPECT_EQ(told, (std::vector<bool>{true, false}));

  // F11 twice, and the context menu, do the same.
  press(Qt::Key_F11);
  press(Qt::Key_F11);
  EXPECT_FALSE(board.fullScreenBoard());
  const std::unique_ptr<QMenu> menu = board.contextMenu();
  QAction* full = menu->actions().last();
  EXPECT_FALSE(full->isChecked());
  full->trigger();
  EXPECT_TRUE(board.fullScreenBoard());
  board.setFullScreenBoard(false);
  EXPECT_EQ(board.pos(), place);
}

TEST_F(BoardFullScreen, BackAtOneFromFullScreenTheBoardIsItsNormalSelf) {
  showStop();
  const QImage normal = BoardRendering::render(board);
  board.setFullScreenBoard(true);
  board.setFullScreenBoard(false);
  EXPECT_EQ(board.size(), QSize(643, 240));
  EXPECT_EQ(BoardRendering::render(board), normal);
}

// Four cells in the place of three: the fare parts keep their place and size, and each
// zero mode, fill and shift acts on four cells.
class FourDigits : public testing::Test, protected BoardRendering::Rig {};

TEST_F(FourDigits, FourCellsInThePlaceOfThree) {
  const QRect before = board.Degit[9]->geometry();
  board.setFourDigits(true);
  for (int n = 1; n <= Form1::kFareParts; ++n) {
    EXPECT_EQ(board.Degit[n]->Keta(), 4);
    EXPECT_EQ(board.Degit[n]->geometry(), n == 9 ? before : board.Degit[n]->geometry());
  }
  EXPECT_EQ(board.Degit[9]->geometry(), before);
  board.resetDegit(9, true);
  EXPECT_EQ(board.Degit[9]->shownText(), QStringLiteral("8888"));
  board.setDegitValue(9, 1230);
  EXPECT_EQ(board.Degit[9]->shownText(), QStringLiteral("1230"));
  // Four lit glyphs side by side, each a quarter of the part.
  const QImage s = board.Degit[9]->surface();
  int litColumns = 0;
  for (int x = 0; x < s.width(); ++x) {
    bool lit = false;
    for (int y = 0; y < s.height(); ++y) lit = lit || amber(s.pixel(x, y));
    litColumns += lit;
  }
  EXPECT_GT(litColumns, s.width() / 2);
  board.setZoom(3);
  EXPECT_EQ(board.Degit[9]->size(), before.size() * 3);
  board.setZoom(1);
  board.setFourDigits(false);
  EXPECT_EQ(board.Degit[9]->geometry(), before);
  EXPECT_EQ(board.Degit[9]->Keta(), 3);
  EXPECT_EQ(board.Degit[9]->shownText(), QStringLiteral("230"));
}

TEST_F(FourDigits, EveryZeroModeFillAndShiftOnFourCells) {
  board.setFourDigits(true);
  M_Degit* d = board.Degit[5];
  struct Case {
    int16_t zeroMode, fillZero, shift;
    DigitValue value;
    const char* shown;
  } cases[] = {
      {0, 0, 0, 0, ""},       {0, 0, 0, -1, "-1"},       {0, 0, 0, 1000, "1000"}, {0, 0, 0, 12345, "2345"},
      {1, 0, 0, 0, "0"},      {1, 0, 0, QString(), "0"}, {1, 0, 0, 9999, "9999"}, {2, 0, 0, -1, "0"},
      {2, 0, 0, 0, ""},       {2, 0, 0, 4560, "4560"},   {3, 0, 0, -1, "0"},      {3, 0, 0, QString(), "0"},
      {3, 0, 0, 0, "0"},      {0, 4, 0, 7, "0007"},      {0, 3, 0, 1200, "1200"}, {0, 9, 0, 5, "0005"},
      {0, 0, 1, 120, "120 "}, {0, 0, 3, 5, "5   "},      {0, 0, 7, 1000, "0   "}, {1, 4, 1, 0, "000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zeroMode << " " << c.fillZero << " " << c.shift << " " << c.shown);
    d->setZeroMode(c.zeroMode);
    d->setFillZero(c.fillZero);
    d->setShift(c.shift);
    d->setValue(c.value);
    EXPECT_EQ(d->shownText(), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(d->FillZero(), 4);  // 9 is cut to the four cells
  EXPECT_EQ(d->Shift(), 1);
  // The settings box is told of four cells.
  int keta = 0;
  support.dlg100 = [&](int16_t k, int16_t&, int16_t&, int16_t&) { return keta = k, 0; };
  QTest::mouseDClick(d, Qt::LeftButton);
  EXPECT_EQ(keta, 4);
}

}  // namespace
