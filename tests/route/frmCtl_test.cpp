// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel played through its own buttons against a fake board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "PanelFakes.h"
#include "route/DigitList.h"
#include "route/HScrollBar.h"
#include "route/PreviewPicture.h"
#include "route/VbFrame.h"

namespace {
const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kSection =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// Stop i shows fare 100 * i + k in position k.
QString faresOfStop(int stop, int section) {
  QStringList out;
  for (int k = 1; k <= 32; ++k) out << (k < section ? "0" : QString::number(100 * stop + k));
  return out.join(' ');
}
}  // namespace

TEST(PanelKeypad, DigitsGoToTheTargetDisplayUpToItsLimit) {
  struct Case {
    const char* keys;
    const char* route;
    const char* section;
  } cases[] = {
      {"12", "", "12"},           // before any key: the section
      {"R1234567", "12345", ""},  // five route digits kept
      {"S98765", "", "987"},      // three section digits kept
      {"R12S3", "12", "3"},
      {"R12S3R4", "4", "3"},         // "系統" again empties the route only
      {"R00012S01", "00012", "01"},  // leading zeros stay as keyed
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.key(c.keys);
    EXPECT_EQ(rig.panel.Label2[0]->text(), c.route) << c.keys;
    EXPECT_EQ(rig.panel.Label2[2]->text(), c.section) << c.keys;
    // Every key, "系統" and "区間" included, plays the key sound on S1.
    EXPECT_EQ(rig.sound.calls.size(), strlen(c.keys)) << c.keys;
  }
}

TEST(PanelKeypad, EveryKeyPlaysTheKeySoundAndResetThePresetSound) {
  PanelRig rig;
  rig.settings.txtSelectSound[1] = "key.wav";
  rig.settings.txtSelectSound[0] = "set.wav";
  rig.writeRoute(12, makeRoute(5));
  rig.key("R12S1");
  rig.click(rig.panel.Command1[1]);
  ASSERT_EQ(rig.sound.calls.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.sound.calls[size_t(i)].file, "key.wav");
  EXPECT_EQ(rig.sound.calls[5].file, "set.wav");
  for (const auto& call : rig.sound.calls) EXPECT_EQ(call.channel, "S1");
}

TEST(PanelTrip, KeyedRouteResetsAndStepsToBothEnds) {
  PanelRig rig;
  rig.writeRoute(12, makeRoute(10));
  EXPECT_FALSE(rig.panel.Command2[1]->isEnabled());
  EXPECT_FALSE(rig.panel.Check1->isEnabled());
  rig.key("R00012S3");
  rig.click(rig.panel.Command1[1]);

  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_strRoute, "00012");
  EXPECT_EQ(rig.board.names.front(), QStringLiteral("系統選別中"));
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所3"));
  EXPECT_EQ(rig.fares(), faresOfStop(3, 3));
  EXPECT_EQ(rig.clock.slept, 3000);
  EXPECT_TRUE(rig.panel.Command2[0]->isEnabled());
  EXPECT_TRUE(rig.panel.Command2[1]->isEnabled());
  EXPECT_TRUE(rig.panel.Check1->isEnabled());

  for (int i = 0; i < 7; ++i) rig.click(rig.panel.Command2[1]);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所10"));
  EXPECT_EQ(rig.fares(), faresOfStop(10, 3));
  const size_t shown = rig.board.names.size();
  rig.click(rig.panel.Command2[1]);  // past the last stop: nothing at all
  EXPECT_EQ(rig.board.names.size(), shown);
  EXPECT_EQ(rig.state.g_nCurStop, 9);

  for (int i = 0; i < 9; ++i) rig.click(rig.panel.Command2[0]);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所1"));
  EXPECT_EQ(rig.fares(), faresOfStop(1, 3));
  rig.click(rig.panel.Command2[0]);
  EXPECT_EQ(rig.board.names.size(), shown + 9);
  EXPECT_EQ(rig.state.g_nCurStop, 0);
}

TEST(PanelTrip, RefusedResetsTellTheUserAndKeepTheBoard) {
  PanelRig rig;
  rig.writeRoute(7, makeRoute(10));
  rig.key("R7S2");
  rig.click(rig.panel.Command1[1]);
  const QString before = rig.fares();

  rig.key("R8");  // no such file
  rig.click(rig.panel.Command1[1]);
  rig.key("R7S10");  // 10 stops accept sections 1 to 9
  rig.click(rig.panel.Command1[1]);

  ASSERT_EQ(rig.messages.texts.size(), 2u);
  EXPECT_EQ(rig.messages.texts[0], kNoData + "\n探したファイル: " + rig.dir.filePath("8.hy3"));
  EXPECT_EQ(rig.messages.texts[1], kSection);
  EXPECT_EQ(rig.fares(), before);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所2"));
}

TEST(PanelLists, DoubleClickSwitchesFramesAndListsGiveTheNumbers) {
  PanelRig rig;
  rig.settings.txtSelectSound[0] = "section.wav";
  rig.settings.txtSelectSound[1] = "key.wav";
  rig.writeRoute(0, makeRoute(3));
  rig.writeRoute(1203, makeRoute(30));
  EXPECT_EQ(rig.panel.shownFrame(), 1);

  // Double-clicking the bare keypad frame shows the lists; again on the lists frame, the keypad.
  QTest::mouseDClick(rig.panel.Frame1[1], Qt::LeftButton, {}, QPoint(6, 80));
  EXPECT_EQ(rig.panel.shownFrame(), 0);
  EXPECT_EQ(rig.panel.m_nInputFrame, 1);
  QTest::mouseDClick(rig.panel.Frame1[0], Qt::LeftButton, {}, QPoint(6, 80));
  EXPECT_EQ(rig.panel.shownFrame(), 1);
  EXPECT_EQ(rig.panel.m_nInputFrame, 0);
  QTest::mouseDClick(rig.panel.Frame1[1], Qt::LeftButton, {}, QPoint(6, 80));

  // No selection anywhere: the empty route names file 0, section 1.
  rig.click(rig.panel.Command1[0]);
  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_strRoute, "");
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所1"));

  // Unselected lists contribute nothing: route lists 2, 3, 5 give "120" + "3" → "1203".
  rig.sound.calls.clear();
  rig.panel.List2[1]->setCurrentRow(1);
  rig.panel.List2[2]->setCurrentRow(2);
  rig.panel.List2[3]->setCurrentRow(0);
  rig.panel.List2[4]->setCurrentRow(3);
  rig.panel.List3[2]->setCurrentRow(5);
  ASSERT_EQ(rig.sound.calls.size(), 5u);
  EXPECT_EQ(rig.sound.calls[0].file, "key.wav");
  EXPECT_EQ(rig.sound.calls[4].file, "section.wav");
  rig.click(rig.panel.Command1[0]);
  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_strRoute, "1203");
  EXPECT_EQ(rig.state.g_nSection, 5);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所5"));
}

TEST(PanelLists, WheelShowsTheNextDigitAndAClickChoosesIt) {
  PanelRig rig;
  rig.writeRoute(20, makeRoute(3));
  QTest::mouseDClick(rig.panel.Frame1[1], Qt::LeftButton, {}, QPoint(6, 80));
  DigitList* tens = rig.panel.List2[3];
  QWidget* view = tens->viewport();
  auto turn = [&](int delta) {
    QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
  };
  turn(-120);  // one notch down: one digit on
  turn(-60);   // half a notch: nothing yet
  EXPECT_EQ(tens->shownRow(), 1);
  turn(-60);
  turn(-120);
  EXPECT_EQ(tens->shownRow(), 3);
  EXPECT_TRUE(tens->selectedItems().isEmpty());  // turning chooses nothing
  turn(120);
  rig.sound.calls.clear();
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(4, 4));  // the row shown
  ASSERT_EQ(tens->selectedItems().size(), 1);
  EXPECT_EQ(tens->selectedItems().first()->text(), "2");
  // A second click on the chosen digit is a click too: the key sound plays again.
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(rig.sound.calls.size(), 2u);
  rig.panel.List2[4]->setCurrentRow(0);
  rig.click(rig.panel.Command1[0]);
  EXPECT_EQ(rig.state.g_strRoute, "20");
}

TEST(PanelClearDisplay, PressBlanksAndDisablesReleaseRestoresFromTheSection) {
  PanelRig rig;
  rig.writeRoute(12, makeRoute(10));
  rig.key("R12S3");
  rig.click(rig.panel.Command1[1]);
  rig.click(rig.panel.Command2[1]);
  rig.board.calls.clear();

  rig.click(rig.panel.Check1);
  EXPECT_TRUE(rig.panel.Check1->isChecked());
  EXPECT_EQ(rig.fares(), QStringList(32, "_").join(' '));
  EXPECT_EQ(rig.board.names.back(), "");
  EXPECT_EQ(rig.board.calls, (std::vector<QString>{"SetChimei()", "stopClock"}));
  for (QWidget* w :
       {static_cast<QWidget*>(rig.panel.Frame1[0]), static_cast<QWidget*>(rig.panel.Frame1[1]),
        static_cast<QWidget*>(rig.panel.Command2[0]), static_cast<QWidget*>(rig.panel.Command2[1]),
        static_cast<QWidget*>(rig.panel.grpM_Tape), static_cast<QWidget*>(rig.panel.Frame6)})
    EXPECT_FALSE(w->isEnabled());
  // Backlight, preview pane, options and version stay usable.
  EXPECT_TRUE(rig.panel.Frame2->isEnabled());
  EXPECT_TRUE(rig.panel.Check4->isEnabled());
  EXPECT_TRUE(rig.panel.Command4->isEnabled());
  EXPECT_TRUE(rig.panel.Command8->isEnabled());

  rig.click(rig.panel.Check1);
  EXPECT_FALSE(rig.panel.Check1->isChecked());
  // Positions below the section stay blank rather than showing the lamp test's 0.
  QStringList expected = faresOfStop(4, 3).split(' ');
  expected[0] = expected[1] = "_";
  EXPECT_EQ(rig.fares(), expected.join(' '));
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所4"));
  EXPECT_TRUE(rig.panel.Command2[1]->isEnabled());
  EXPECT_TRUE(rig.panel.Frame6->isEnabled());
  EXPECT_TRUE(rig.panel.grpM_Tape->isEnabled());
  EXPECT_EQ(rig.board.calls[2], "startClockIfShown");
}

// Clicks made while the lamp test blocks the thread run when DispData lets events through.
// Whatever they do, the board ends on one stop: its fares, its name and its ticket together.
TEST(PanelLampTest, ClicksQueuedDuringItLeaveTheBoardOnOneStop) {
  enum When { DuringSleep, BeforeSleep };
  struct Case {
    const char* what;
    When when;
    std::vector<int> clicks;  // 1 "データ送り", 0 "データ戻し", -1 "表示消去"
    int stop;                 // stop shown at the end, 0 for a cleared board
  } cases[] = {
      {"two forward steps", DuringSleep, {1, 1}, 3},
      {"forward, back, forward", DuringSleep, {1, 0, 1}, 2},
      {"a clear", DuringSleep, {-1}, 0},
      {"a step, then a clear", DuringSleep, {1, -1}, 0},
      {"a clear before the lamps are out", BeforeSleep, {-1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRig rig;
    rig.settings.chkUseSeiriPrev = 1;  // the fake plug-in draws a bar as long as the stop number
    rig.writeRoute(12, makeRoute(5));
    rig.key("R12S1");
    rig.click(rig.panel.Command1[1]);  // a first reset arms "表示消去"; the second one is watched
    rig.click(rig.panel.Command2[1]);
    for (int click : c.clicks) {
      QWidget* button =
          click < 0 ? static_cast<QWidget*>(rig.panel.Check1) : rig.panel.Command2[size_t(click)];
      auto press = [button] { PanelRig::click(button); };
      if (c.when == DuringSleep)
        rig.clock.duringSleep.push_back(press);
      else
        rig.clock.queued.push_back(press);
    }
    rig.click(rig.panel.Command1[1]);

    EXPECT_TRUE(rig.messages.texts.empty());
    if (c.stop == 0) {
      EXPECT_TRUE(rig.panel.Check1->isChecked());
      EXPECT_EQ(rig.fares(), QStringList(32, "_").join(' '));
      EXPECT_EQ(rig.board.names.back(), QString());
      EXPECT_FALSE(rig.panel.Command2[1]->isEnabled());
      continue;
    }
    EXPECT_EQ(rig.state.g_nCurStop + 1, c.stop);
    EXPECT_EQ(rig.fares(), faresOfStop(c.stop, 1));
    EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所%1").arg(c.stop));
    const QImage ticket = rig.panel.picSeirikenPrev->image();
    int bar = 0;
    while (bar < ticket.width() && ticket.pixel(bar, 0) == qRgb(0, 0, 0)) ++bar;
    EXPECT_EQ(bar, c.stop);
  }
}

TEST(PanelClearDisplay, TapeFrameStaysDisabledWithoutSpeech) {
  PanelRig rig;
  rig.tape.usable = false;
  rig.writeRoute(0, makeRoute(3));
  rig.click(rig.panel.Command1[1]);
  rig.click(rig.panel.Check1);
  rig.click(rig.panel.Check1);
  EXPECT_FALSE(rig.panel.grpM_Tape->isEnabled());
}

TEST(PanelLateNight, DoublesFaresAtTheNextDisplay) {
  PanelRig rig;
  std::vector<DataIo::StopRecord> route = makeRoute(3);
  route[1].Data[0] = 210;
  route[1].Data[1] = -1;
  route[1].Data[2] = 0;
  rig.writeRoute(0, route);
  rig.click(rig.panel.Command1[1]);
  rig.click(rig.panel.Check2);
  EXPECT_EQ(rig.board.fare(1), "101");  // read only at the next display
  rig.click(rig.panel.Command2[1]);
  EXPECT_EQ(rig.board.fare(1), "420");
  EXPECT_EQ(rig.board.fare(2), "-1");
  EXPECT_EQ(rig.board.fare(3), "0");
}

TEST(PanelQuit, NoLeavesEverythingRunningYesRunsTheSequenceInOrder) {
  PanelRig rig;
  std::vector<QString> order;
  int ended = 0;
  QObject::connect(&rig.panel, &frmCtl::saveRequested, [&] { order.push_back("SaveIni"); });
  QObject::connect(&rig.panel, &frmCtl::quitConfirmed, [&] { ++ended; });
  std::vector<MessageBox::Shown> asked;
  QMessageBox::StandardButton answer = QMessageBox::No;
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    asked.push_back(s);
    return answer;
  });

  EXPECT_FALSE(rig.panel.close());
  EXPECT_TRUE(rig.panel.isVisible());
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(rig.board.calls.empty());
  EXPECT_TRUE(rig.tape.calls == std::vector<QString>{"InitTape"});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, QStringLiteral("メトリカを終了しますか？"));
  EXPECT_EQ(asked[0].title, QStringLiteral("メトリカの終了確認"));
  EXPECT_EQ(asked[0].icon, QMessageBox::Question);
  EXPECT_EQ(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);

  answer = QMessageBox::Yes;
  EXPECT_TRUE(rig.panel.close());
  EXPECT_EQ(rig.board.calls, (std::vector<QString>{"SetChimei()", "DeleteRgn"}));
  EXPECT_EQ(rig.tape.calls.back(), "EndTape");
  EXPECT_EQ(order, std::vector<QString>{"SaveIni"});
  EXPECT_EQ(ended, 1);
  MessageBox::setHook({});
}

TEST(PanelPreviewPane, OpensAndClosesKeepingTheLeftEdge) {
  PanelRig rig;
  rig.panel.move(100, 50);
  const QPoint at = rig.panel.pos();
  EXPECT_EQ(rig.panel.width(), 353);  // 5295 twips: the design width hides the pane
  EXPECT_FALSE(rig.panel.rect().intersects(rig.panel.picSeirikenPrev->geometry()));
  rig.click(rig.panel.Check4);
  EXPECT_EQ(rig.panel.width(), (9000 - 90) / 15);
  EXPECT_TRUE(rig.panel.rect().contains(rig.panel.picSeirikenPrev->geometry()));
  EXPECT_TRUE(rig.panel.rect().contains(rig.panel.Combo1->geometry()));
  EXPECT_EQ(rig.panel.Check4->text(), "<<");
  EXPECT_EQ(rig.panel.Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
  EXPECT_EQ(rig.panel.pos(), at);
  rig.click(rig.panel.Check4);
  EXPECT_EQ(rig.panel.width(), (5385 - 90) / 15);
  EXPECT_EQ(rig.panel.Check4->text(), ">>");
  EXPECT_EQ(rig.panel.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
  EXPECT_EQ(rig.panel.pos(), at);
}

// At the first-start place (the screen's bottom-right corner) the opened pane would lie past
// the screen's edge: the panel moves left by what does not fit, by ">>" and by a saved state.
TEST(PanelPreviewPane, OpensOnTheScreenItIsOn) {
  for (bool restored : {false, true}) {
    SCOPED_TRACE(restored ? "saved open pane" : "clicked");
    PanelRig rig;
    const QRect screen = rig.panel.screen()->availableGeometry();
    const QSize frame = rig.panel.frameGeometry().size();
    const QPoint corner(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    rig.panel.move(corner);
    if (restored) {
      mdlIniIo::CtrlDataInfo info = rig.panel.GetCtrlDataInfo();
      info.Check4 = 1;
      rig.panel.SetCtrlDataInfo(info);
    } else {
      rig.click(rig.panel.Check4);
    }
    EXPECT_EQ(rig.panel.width(), (9000 - 90) / 15);
    EXPECT_TRUE(screen.contains(rig.panel.frameGeometry())) << rig.panel.frameGeometry().x();
    EXPECT_EQ(rig.panel.frameGeometry().right(), screen.right());
    EXPECT_EQ(rig.panel.pos().y(), corner.y());
  }
}

TEST(PanelPreviewPane, DrawsTheTicketAndCopiesItFromTheMenu) {
  PanelRig rig;
  rig.settings.chkUseSeiriPrev = 1;
  rig.panel.setPreviewSize(QSize(40, 20));
  rig.writeRoute(0, makeRoute(5));
  rig.key("S4");
  rig.click(rig.panel.Command1[1]);
  // The fake plug-in inks as many pixels of the top row as the stop number.
  const QImage& shown = rig.panel.picSeirikenPrev->image();
  EXPECT_EQ(shown.size(), QSize(40, 20));
  EXPECT_EQ(shown.pixelColor(3, 0), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(4, 0), QColor(Qt::white));

  // Right button pops the copy menu; the left does nothing.
  QTest::mouseClick(rig.panel.picSeirikenPrev, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(rig.panel.MnuHide->isVisible());
  QTest::mousePress(rig.panel.picSeirikenPrev, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(rig.panel.MnuHide->isVisible());
  rig.panel.MnuHide->hide();
  QTest::mouseRelease(rig.panel.picSeirikenPrev, Qt::RightButton, {}, QPoint(5, 5));
  rig.panel.MnuHideCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->image(), shown);

  // Preview off: cleared to white at every display.
  rig.settings.chkUseSeiriPrev = 0;
  rig.click(rig.panel.Command2[1]);
  EXPECT_EQ(rig.panel.picSeirikenPrev->image().pixelColor(0, 0), QColor(Qt::white));
}

TEST(PanelSliders, ShowTheirValuesAndPassBothToTheStopNameDisplay) {
  PanelRig rig;
  // Design values: right ends, labels 1 and 0, the stop-name display untouched.
  EXPECT_EQ(rig.panel.HScroll1[0]->Value(), 1);
  EXPECT_EQ(rig.panel.HScroll1[1]->Value(), 0);
  EXPECT_EQ(rig.panel.Label1[0]->text(), "1");
  EXPECT_EQ(rig.panel.Label1[1]->text(), "0");
  EXPECT_FALSE(rig.board.speed.has_value());

  // The left end is the largest value: the left arrow moves the value up.
  HScrollBar* speed = rig.panel.HScroll1[0];
  QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(3, speed->height() / 2));
  EXPECT_EQ(speed->Value(), 2);
  EXPECT_EQ(rig.panel.Label1[0]->text(), QString::number(speed->Value()));
  EXPECT_EQ(rig.board.speed, speed->Value());
  EXPECT_EQ(rig.board.wait, 0);

  rig.panel.HScroll1[1]->setValue(2500);
  EXPECT_EQ(rig.panel.Label1[1]->text(), "2500");
  EXPECT_EQ(rig.board.wait, 2500);
  EXPECT_EQ(rig.board.speed, speed->Value());
}

TEST(PanelSettingsBlock, RoundTripsAndSurvivesDamagedValues) {
  PanelRig rig;
  mdlIniIo::CtrlDataInfo saved;
  saved.left = 30 * 15;
  saved.top = 40 * 15;
  saved.HScroll1 = {250, 1200};
  saved.nInputFrame = 1;
  saved.Check4 = 1;
  saved.Check2 = 1;
  rig.panel.SetCtrlDataInfo(saved);
  EXPECT_EQ(rig.board.speed, 250);
  EXPECT_EQ(rig.board.wait, 1200);
  EXPECT_EQ(rig.panel.Label1[0]->text(), "250");
  EXPECT_EQ(rig.panel.shownFrame(), 0);  // frame 1 sent to the back
  EXPECT_EQ(rig.panel.width(), (9000 - 90) / 15);
  EXPECT_TRUE(rig.panel.Check2->isChecked());
  EXPECT_EQ(rig.panel.GetCtrlDataInfo(), saved);

  // A damaged block: out-of-range sliders, a frame index that does not exist, a greyed box,
  // a position no screen shows.
  PanelRig other;
  other.panel.move(10, 20);
  const QPoint start = other.panel.pos();
  mdlIniIo::CtrlDataInfo damaged;
  damaged.left = -2000000;
  damaged.top = 2000000;
  damaged.HScroll1 = {99999, -5};
  damaged.nInputFrame = 7;
  damaged.Check4 = 2;
  damaged.Check2 = 2;
  other.panel.SetCtrlDataInfo(damaged);
  EXPECT_EQ(other.panel.pos(), start);
  EXPECT_EQ(other.panel.HScroll1[0]->Value(), 2000);
  EXPECT_EQ(other.panel.HScroll1[1]->Value(), 0);
  EXPECT_EQ(other.panel.m_nInputFrame, 0);
  EXPECT_EQ(other.panel.shownFrame(), 1);
  EXPECT_FALSE(other.panel.Check4->isChecked());
}

TEST(PanelVersion, FiveLinesWithTheCurrentYearShownOverADisabledBoard) {
  PanelRig rig;
  rig.clock.fixed = QDateTime(QDate(2031, 1, 2), QTime(0, 0));
  bool boardEnabledDuring = true;
  rig.support.duringDialog = [&] { boardEnabledDuring = rig.board.window.isEnabled(); };
  rig.click(rig.panel.Command8);
  ASSERT_EQ(rig.support.texts.size(), 1u);
  const QStringList lines = rig.support.texts[0].split("\r\n");
  ASSERT_EQ(lines.size(), 6);  // five lines, each ended by CR LF
  EXPECT_EQ(lines[0], QStringLiteral("型番：") + frmCtl::exeName());
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("バージョン：")));
  EXPECT_EQ(lines[1].mid(6).split('.').size(), 3);
  EXPECT_EQ(lines[2], "");
  EXPECT_FALSE(lines[3].isEmpty());
  EXPECT_TRUE(lines[4].endsWith("2031"));
  EXPECT_EQ(lines[5], "");
  EXPECT_FALSE(boardEnabledDuring);
  EXPECT_TRUE(rig.board.window.isEnabled());
}

TEST(PanelOptions, DisablesBothWindowsThenRedrawsTheStopName) {
  PanelRig rig;
  rig.writeRoute(0, makeRoute(3));
  rig.click(rig.panel.Command1[1]);
  bool panelEnabled = true, boardEnabled = true;
  QObject::connect(&rig.panel, &frmCtl::optionsRequested, [&] {
    panelEnabled = rig.panel.isEnabled();
    boardEnabled = rig.board.window.isEnabled();
  });
  rig.board.names.clear();
  rig.click(rig.panel.Command4);
  EXPECT_FALSE(panelEnabled);
  EXPECT_FALSE(boardEnabled);
  EXPECT_TRUE(rig.panel.isEnabled());
  EXPECT_TRUE(rig.board.window.isEnabled());
  EXPECT_EQ(rig.board.names, (std::vector<QString>{"", QStringLiteral("停留所1")}));

  // With the display cleared the name is not brought back.
  rig.click(rig.panel.Check1);
  rig.board.names.clear();
  rig.click(rig.panel.Command4);
  EXPECT_EQ(rig.board.names, std::vector<QString>{""});
}

TEST(PanelBacklight, ButtonsAreExclusiveAndCallTheReactionWithTheirMode) {
  PanelRig rig;
  std::vector<int> modes;
  QObject::connect(&rig.panel.controller(), &RouteController::backlightChanged, [&](int m) { modes.push_back(m); });
  EXPECT_EQ(rig.panel.selectedBacklight(), 0);
  rig.click(rig.panel.Option4[2]);
  rig.click(rig.panel.Option4[1]);
  rig.click(rig.panel.Option4[1]);
  EXPECT_EQ(modes, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(rig.panel.selectedBacklight(), 1);
  EXPECT_FALSE(rig.panel.Option4[2]->isChecked());
}

TEST(PanelTape, ButtonsStepTheFaresWhenTheLineAsks) {
  PanelRig rig;
  rig.tape.stepFlags = {1, 0, 1};
  rig.writeRoute(0, makeRoute(6));
  rig.click(rig.panel.Command1[1]);
  EXPECT_EQ(rig.panel.grpM_Tape->caption(), QStringLiteral("音合使用可"));
  ASSERT_TRUE(rig.panel.cmdTapeNext->isEnabled());
  rig.click(rig.panel.cmdTapeNext);  // line 1 steps
  rig.click(rig.panel.cmdTapeNext);  // line 2 does not
  rig.click(rig.panel.cmdTapeNext);  // line 3 steps
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  rig.click(rig.panel.cmdTapeNext);  // at the end the last line's flag still applies
  EXPECT_EQ(rig.state.g_nCurStop, 3);
  rig.click(rig.panel.cmdTapeBack);  // back to line 2: no step
  EXPECT_EQ(rig.state.g_nCurStop, 3);
  rig.click(rig.panel.cmdTapeBack);  // line 1 steps back
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  rig.click(rig.panel.cmdTapeStop);
  rig.click(rig.panel.cmdTapeSet);
  EXPECT_EQ(rig.tape.calls, (std::vector<QString>{"InitTape", "StopTape", "AdjustTape"}));
}

TEST(PanelLayout, ControlsSitAtTheirTwipPlacesAndKeysAreRounded) {
  PanelRig rig;
  EXPECT_EQ(rig.panel.windowTitle(), QStringLiteral("集中操作盤"));
  EXPECT_EQ(rig.board.caption, QStringLiteral("メトリカシステム - 型番:") + frmCtl::exeName());
  EXPECT_EQ(rig.panel.Command2[1]->geometry(), QRect(182, 33, 46, 50));
  EXPECT_EQ(rig.panel.Frame1[1]->geometry(), QRect(2, -4, 133, 175));
  EXPECT_EQ(rig.panel.CommandButton1[7]->geometry(), QRect(22, 38, 30, 26));
  EXPECT_EQ(rig.panel.CommandButton1[0]->geometry(), QRect(22, 121, 30, 27));
  EXPECT_EQ(rig.panel.grpM_Tape->geometry(), QRect(139, 84, 86, 85));
  EXPECT_EQ(rig.panel.cmdTapeNext->geometry(), QRect(44, 15, 38, 46));
  // Keys are trimmed to (2, 2)-(28, 25) with their corner pixels cut.
  const QRegion mask = rig.panel.CommandButton1[5]->mask();
  EXPECT_TRUE(mask.contains(QPoint(3, 2)));
  EXPECT_FALSE(mask.contains(QPoint(2, 2)));
  EXPECT_FALSE(mask.contains(QPoint(1, 10)));
  EXPECT_FALSE(mask.contains(QPoint(28, 10)));
  EXPECT_TRUE(mask.contains(QPoint(27, 10)));
  EXPECT_FALSE(mask.contains(QPoint(10, 25)));
  // The route lists overlap to the right: each right-hand neighbour lies above.
  const QObjectList& kids = rig.panel.Frame1[0]->children();
  EXPECT_GT(kids.indexOf(rig.panel.List2[1]), kids.indexOf(rig.panel.List2[0]));
  EXPECT_GT(kids.indexOf(rig.panel.Picture1), kids.indexOf(rig.panel.List2[4]));
}

// The panel is a view of the route state: a driver's commands move its indicators as a click
// would, and only the user's own clicks count as intervening.
TEST(PanelFollowsRouteState, DriversCommandsShowOnThePanelAndOnlyClicksIntervene) {
  PanelRig rig;
  rig.writeRoute(12, makeRoute(6));
  int interventions = 0;
  QObject::connect(&rig.panel, &frmCtl::userIntervened, [&] { ++interventions; });
  RouteController& route = rig.panel.controller();
  route.resetRoute("12", "1");
  EXPECT_EQ(rig.panel.Label2[0]->text(), "12");
  EXPECT_EQ(rig.panel.Label2[2]->text(), "1");
  EXPECT_TRUE(rig.panel.Command2[1]->isEnabled());
  route.setCleared(true);
  EXPECT_TRUE(rig.panel.Check1->isChecked());
  EXPECT_FALSE(rig.panel.Command2[1]->isEnabled());
  EXPECT_FALSE(rig.panel.Frame1[1]->isEnabled());
  route.setCleared(false);
  EXPECT_FALSE(rig.panel.Check1->isChecked());
  EXPECT_TRUE(rig.panel.Command2[1]->isEnabled());
  route.setBacklight(2);
  EXPECT_TRUE(rig.panel.Option4[2]->isChecked());
  route.setLateNight(true);
  EXPECT_TRUE(rig.panel.Check2->isChecked());
  route.step();
  EXPECT_EQ(interventions, 0);
  rig.click(rig.panel.Command2[1]);
  rig.click(rig.panel.Check1);
  EXPECT_EQ(interventions, 2);
  EXPECT_TRUE(route.isCleared());
  // The late-night box drives the state as well, once the display is back.
  rig.click(rig.panel.Check2);
  EXPECT_TRUE(route.lateNight());
  rig.click(rig.panel.Check1);
  rig.click(rig.panel.Check2);
  EXPECT_FALSE(route.lateNight());
}
