// SPDX-License-Identifier: GPL-3.0-or-later
// A trip keyed on the control panel of the whole program, read off the real board.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <set>

#include "app/Metrica.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "formats/DataIo.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "widgets/MessageBox.h"

namespace {

// Drives the whole program with mouse clicks and key presses and checks what arrives at the board
// window. Each test builds a fresh TripRig, which starts a Metrica on fake services and parses
// sample route 12 on its own, so expected fares come from the file and not from the board. A trip
// is keyed with CommandButton1, set to its first stop with Command1[1] and moved on with
// Command2[1]. Order matters: the folder must be set before a route is keyed. For the painting
// test, BoardPaints records paint events while PumpingClock lets them run inside the program's own
// waits.
int litDots(const QImage& strip) {
  int n = 0;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) n += qAlpha(strip.pixel(x, y)) != 0;
  return n;
}

struct TripRig {
  Metrica m;
  std::vector<DataIo::StopRecord> route12;

  // The clock moves into the program, so a test that wants to steer its own clock has to keep a
  // reference before handing it over.
  explicit TripRig(std::unique_ptr<Clock> clock = std::make_unique<FakeClock>())
      : m([&] {
          Metrica::Services s;
          s.support = std::make_unique<FakeSupport>();
          s.clock = std::move(clock);
          s.sound = std::make_unique<SilentSoundChannels>();
          return s;
        }()) {
    // Both hooks are emptied before start(), so the result does not depend on a settings file left
    // by an earlier run.
    m.loadIni = [] {};
    m.saveIni = [] {};
    m.start();
    m.settings.Text2[0] = QStringLiteral(ZIR4_DATA_DIR "/samples");
    QFile f(m.settings.Text2[0] + "/12.hy3");
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor. After a failure route12 may be empty, so check its size before indexing.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    DataIo::Hy3File parsed = DataIo::parseHy3(f.readAll());
    EXPECT_FALSE(parsed.error);
    route12 = std::move(parsed.records);
  }
  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  // The fare of position i at stop n (1-based) as the board was given it.
  DigitValue fare(int stop, int position) const {
    // Both arguments count from 1 and the arrays from 0: fare(3, 1) reads route12[2].Data[0].
    // Nothing checks the range here.
    return int(route12[size_t(stop - 1)].Data[size_t(position - 1)]);
  }
};

TEST(PanelTrip, KeyedRouteLightsTheRealBoardAndStepsTwice) {
  TripRig rig;
  frmCtl& panel = rig.m.panel();
  Form1& board = rig.m.board();
  ASSERT_GE(rig.route12.size(), 3u);

  // Key 10 starts the route entry, 1 and 2 make route 12, key 11 switches to the stop entry and 1
  // is the stop.
  for (int key : {10, 1, 2, 11, 1}) rig.click(panel.CommandButton1[size_t(key)]);
  rig.click(panel.Command1[1]);
  rig.click(panel.Command2[1]);
  rig.click(panel.Command2[1]);

  // g_nCurStop counts from 0 and fare() from 1: two steps from the first stop give 2 here and stop
  // 3 below.
  EXPECT_EQ(rig.m.route.g_nCurStop, 2);
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(board.Degit[i]->Value(), rig.fare(3, i)) << i;
  // The sample's third stop, 市民会館前, charges 200, 180, 180 under labels 1 to 3.
  const QStringList lit{"200", "180", "180"};
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(board.Degit[i]->shownText().trimmed(), lit[i - 1]) << i;
  EXPECT_GT(litDots(board.ChimeiCtl->strip()), 0);

  // Clearing blanks every part and the name; releasing shows the stop again.
  rig.click(panel.Check1);
  // Compared untrimmed: a cleared part shows an empty text, not padding spaces.
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(board.Degit[i]->shownText(), QString()) << i;
  EXPECT_EQ(litDots(board.ChimeiCtl->strip()), 0);
  EXPECT_FALSE(board.Timer1->isActive());
  rig.click(panel.Check1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(board.Degit[i]->shownText().trimmed(), lit[i - 1]) << i;
  EXPECT_GT(litDots(board.ChimeiCtl->strip()), 0);
}

TEST(PanelTrip, KeysPressedOnTheBoardDriveThePanel) {
  TripRig rig;
  Form1& board = rig.m.board();
  // The same sequence as the clicks: K and S stand for keys 10 and 11, Return for the reset and
  // Right for one step. With a single step the board ends on stop 2.
  for (int key : {Qt::Key_K, Qt::Key_1, Qt::Key_2, Qt::Key_S, Qt::Key_1, Qt::Key_Return, Qt::Key_Right})
    QTest::keyClick(&board, Qt::Key(key));
  EXPECT_EQ(rig.m.route.g_strRoute, "12");
  EXPECT_EQ(rig.m.route.g_nCurStop, 1);
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(board.Degit[i]->Value(), rig.fare(2, i)) << i;
}

// Counts the board window's paint passes: each sync of its backing store that paints
// something is one paint-and-flush of the screen.
struct BoardPaints : QObject {
  QWidget* board;
  int passes = 0;
  bool fresh = false;  // an update request came and has painted nothing yet
  std::set<QWidget*> painted;
  // Installed on the application, since a filter on the board alone would not see the paint events
  // sent to its child widgets.
  explicit BoardPaints(QWidget* w) : board(w) { qApp->installEventFilter(this); }
  ~BoardPaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::UpdateRequest && o == board) fresh = true;
    auto* w = qobject_cast<QWidget*>(o);
    // The window test keeps out paints of the control panel. Only the first paint after an update
    // request counts: one request followed by 33 painted widgets adds 1, a request that paints
    // nothing adds 0.
    if (e->type() == QEvent::Paint && w && w->window() == board) {
      painted.insert(w);
      if (fresh) ++passes;
      fresh = false;
    }
    // False passes the event on; true would swallow the paint being observed.
    return false;
  }
};

// Really lets events through (paints included) and checks what was painted before each wait.
struct PumpingClock : FakeClock {
  std::function<void()> beforeSleep;
  void processEvents() override { QCoreApplication::processEvents(); }
  void sleep(int) override {
    // Returns without waiting, so the callback sees exactly what had been painted when the program
    // began its wait.
    if (beforeSleep) beforeSleep();
  }
};

TEST(PanelTrip, TheLampTestIsPaintedBeforeTheWaitAndEachStepPaintsTheBoardOnce) {
  auto owned = std::make_unique<PumpingClock>();
  PumpingClock& clock = *owned;
  TripRig rig(std::move(owned));
  frmCtl& panel = rig.m.panel();
  Form1& board = rig.m.board();
  for (int key : {10, 1, 2, 11, 1}) rig.click(panel.CommandButton1[size_t(key)]);
  // Drains the paints still pending from the start and the keying, so they are not credited to the
  // reset.
  QCoreApplication::processEvents();

  BoardPaints paints(&board);
  bool lampsShown = false;
  clock.beforeSleep = [&] {
    // Evaluated at each wait. The painted set is not cleared during the reset, so once the name
    // and all 32 parts are in it the result stays true.
    lampsShown = paints.painted.count(board.ChimeiCtl) == 1;
    for (int i = 1; i <= 32; ++i) lampsShown = lampsShown && paints.painted.count(board.Degit[i]) == 1;
  };
  rig.click(panel.Command1[1]);
  EXPECT_TRUE(lampsShown);

  for (int step = 2; step <= 4; ++step) {
    paints.passes = 0;
    paints.painted.clear();
    rig.click(panel.Command2[1]);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.m.route.g_nCurStop + 1, step);
    // All changed parts and the name must share one pass; an extra flush halfway through a step
    // would make this 2.
    EXPECT_EQ(paints.passes, 1) << "step to stop " << step;
    EXPECT_EQ(paints.painted.count(board.ChimeiCtl), 1u);
  }
}

QString accessible(QObject* o, QAccessible::Text t) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  // The marker tells a missing interface from an empty text, so the check for an empty value also
  // proves that the interface exists.
  return iface ? iface->text(t) : QStringLiteral("<none>");
}

TEST(PanelTrip, AssistiveTechnologyReadsTicketNumbersFaresStopNamesAndCaptions) {
  TripRig rig;
  Form1& board = rig.m.board();
  frmCtl& panel = rig.m.panel();
  // The values are read as they are now: each check follows a change.
  EXPECT_EQ(accessible(board.ChimeiCtl, QAccessible::Value), QString());
  for (int key : {10, 1, 2, 11, 1}) rig.click(panel.CommandButton1[size_t(key)]);
  rig.click(panel.Command1[1]);
  EXPECT_EQ(accessible(board.Degit[1], QAccessible::Value), QString::number(std::get<int>(rig.fare(1, 1))));
  rig.click(panel.Command2[1]);

  // The labels' full-width digits are reported as plain ones.
  EXPECT_EQ(board.lblSeiriNum[32]->text(), QStringLiteral("３２"));
  EXPECT_EQ(accessible(board.Degit[1], QAccessible::Name), QStringLiteral("整理券番号 1"));
  EXPECT_EQ(accessible(board.Degit[32], QAccessible::Name), QStringLiteral("整理券番号 32"));
  EXPECT_EQ(accessible(board.Degit[1], QAccessible::Value), QString::number(std::get<int>(rig.fare(2, 1))));
  EXPECT_EQ(accessible(board.ChimeiCtl, QAccessible::Name), QStringLiteral("停留所名"));
  EXPECT_EQ(accessible(board.ChimeiCtl, QAccessible::Value), rig.route12[1].Chimei);
  // A numbering from 0 renames the parts.
  board.SeirikenNumSet(1, 0);
  ASSERT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("０"));
  EXPECT_EQ(accessible(board.Degit[1], QAccessible::Name), QStringLiteral("整理券番号 0"));

  // Buttons: the caption, unbroken, and the keys in the description.
  EXPECT_EQ(accessible(panel.Command2[1], QAccessible::Name), QStringLiteral("データ送り"));
  EXPECT_EQ(accessible(panel.Command2[1], QAccessible::Description), panel.Command2[1]->toolTip());
  EXPECT_EQ(accessible(panel.CommandButton1[10], QAccessible::Name), QStringLiteral("系統"));
  EXPECT_EQ(accessible(panel.Command1[1], QAccessible::Name), QStringLiteral("リセット"));
  EXPECT_EQ(accessible(panel.cmdTapeStop, QAccessible::Name), QStringLiteral("■"));
}

TEST(PanelTrip, SlidersReachTheRealStopNameDisplay) {
  TripRig rig;
  mdlIniIo::CtrlDataInfo info = rig.m.panel().GetCtrlDataInfo();
  // Only this pair of the data read from the panel is replaced: 40 arrives as the speed, 1500 as
  // the wait before scrolling.
  info.HScroll1 = {40, 1500};
  rig.m.panel().SetCtrlDataInfo(info);
  EXPECT_EQ(rig.m.board().ChimeiCtl->Speed(), 40);
  EXPECT_EQ(rig.m.board().ChimeiCtl->ScrollStartWait(), 1500);
}

}  // namespace
