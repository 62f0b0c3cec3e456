// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Metrica.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "AppFakes.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "board/SeirikenNum.h"
#include "digit/M_Degit.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"
#include "trip/frmTrip.h"
#include "widgets/MessageBox.h"

namespace {

// Takes the screen's available area, which leaves out space reserved by the desktop such as a
// taskbar, so the position checks below hold on a screen of whatever size.
QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(Metrica, FirstStartPutsTheBoardTopLeftAndThePanelBottomRight) {
  Metrica m(fakeServices());
  bool loaded = false;
  m.loadIni = [&] {
    // The settings file is read last, with both windows already placed.
    loaded = true;
    EXPECT_TRUE(m.panel().isVisible());
    EXPECT_FALSE(m.board().isVisible());
    EXPECT_EQ(m.board().pos(), screenArea().topLeft());
  };
  m.start();
  // Without this check the expectations inside the hook could be skipped unnoticed, as they run
  // only if start() calls it.
  ASSERT_TRUE(loaded);

  Form1& board = m.board();
  EXPECT_TRUE(board.isVisible());
  EXPECT_EQ(board.pos(), screenArea().topLeft());
  // frameGeometry() counts the title bar and borders, so it is the whole window, not just its
  // contents, that must end in the corner.
  EXPECT_EQ(m.panel().frameGeometry().bottomRight(), screenArea().bottomRight());
  EXPECT_FALSE(board.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("メトリカシステム - 型番:")));

  // The model defaults reached the board: numbered, white labels over the built-in panel.
  for (int n = 1; n <= 32; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(board.lblSeiriNum[n]->isHidden());
    EXPECT_EQ(board.lblSeiriNum[n]->text(), SeirikenNum::numberText(n, false));
    EXPECT_EQ(board.lblSeiriNum[n]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(board.Degit[n]->shownText(), QString());
  }
  // The loop compares the labels with numberText() itself; these two literals pin the full-width
  // digits independently of that function.
  EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("１"));
  EXPECT_EQ(board.lblSeiriNum[32]->text(), QStringLiteral("３２"));
  EXPECT_EQ(board.Picture().size(), QSize(643, 240));
  EXPECT_EQ(m.settings.Check1, 1);
}

TEST(Metrica, EveryWindowCarriesTheProgramsIcon) {
  // The icon belongs to the application and outlives a single Metrica. Clearing it first means the
  // wait below can only be satisfied by an icon set during this start.
  QApplication::setWindowIcon(QIcon());
  Metrica m(fakeServices());
  m.loadIni = [] {};
  m.start();
  // Given once the board is on screen.
  ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
  const QImage drawn = Metrica::programIcon().pixmap(32, 32).toImage();
  ASSERT_FALSE(drawn.isNull());
  int opaque = 0;
  // Counts the fully opaque pixels, each comparison adding 0 or 1; more than 512 of the 1024 must
  // be opaque.
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) opaque += qAlpha(drawn.pixel(x, y)) == 255;
  EXPECT_GT(opaque, 32 * 32 / 2);  // the board's face fills most of it
  for (QWidget* w : std::initializer_list<QWidget*>{&m.board(), &m.panel(), &m.options()})
    EXPECT_EQ(w->windowIcon().pixmap(32, 32).toImage(), drawn) << w->metaObject()->className();
}

TEST(Metrica, SavedPositionsWinOverTheStartPlaces) {
  Metrica m(fakeServices());
  m.loadIni = [&] {
    // Saved places are in units of 15 to the pixel: 3000 and 1500 come out as (200, 100), and the
    // panel's 4500 and 3000 as (300, 200).
    m.board().SetFormInfo({3000, 1500});
    // Reads the panel's present values first, so that only the position changes and the other
    // fields go back as they were.
    mdlIniIo::CtrlDataInfo ctrl = m.panel().GetCtrlDataInfo();
    ctrl.left = 4500;
    ctrl.top = 3000;
    m.panel().SetCtrlDataInfo(ctrl);
  };
  m.start();
  EXPECT_EQ(m.board().pos(), QPoint(200, 100));
  EXPECT_EQ(m.panel().pos(), QPoint(300, 200));
}

// T opens the 運行 window from the board as from the panel, like the panel's other keys.
TEST(Metrica, TheTripKeyWorksOnTheBoardAsOnThePanel) {
  for (bool onBoard : {true, false}) {
    SCOPED_TRACE(onBoard ? "board" : "panel");
    std::unique_ptr<Metrica> m = startedProgram(fakeServices());
    QWidget* active = onBoard ? static_cast<QWidget*>(&m->board()) : &m->panel();
    QApplication::setActiveWindow(active);
    // Activation arrives through the event loop, so the key is sent only once the window is really
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(active));
    QTest::keyClick(active, Qt::Key_T);
    EXPECT_TRUE(m->tripWindow().isVisible());
  }
}

TEST(Metrica, ConfirmedQuitSavesAndEndsWhileNoKeepsRunning) {
  Metrica m(fakeServices());
  int saves = 0;
  m.saveIni = [&] { ++saves; };
  m.start();

  std::vector<QString> asked;
  // The hook answers in place of the dialog, so no modal box blocks the test, and it records each
  // question asked.
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    asked.push_back(s.text);
    return QMessageBox::No;
  });
  m.panel().close();
  // Closing the board asks the same question as closing the panel.
  m.board().close();
  // Exactly two entries: one question for each close, with neither window asking on the other's
  // behalf.
  EXPECT_EQ(asked, (std::vector<QString>(2, QStringLiteral("メトリカを終了しますか？"))));
  EXPECT_TRUE(m.panel().isVisible());
  EXPECT_TRUE(m.board().isVisible());
  EXPECT_EQ(saves, 0);

  MessageBox::setHook([](const MessageBox::Shown&) { return QMessageBox::Yes; });
  m.panel().close();
  MessageBox::setHook(nullptr);
  // One close with Yes takes both windows down but saves once; a second save on the board's way
  // out would make this 2.
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(m.panel().isVisible());
  EXPECT_FALSE(m.board().isVisible());
}

}  // namespace
