// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel driven from the keyboard: each key clicks its button, and nothing else.
#include "route/PanelKeys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

#include "PanelFakes.h"
#include "route/DigitList.h"

namespace {

// Counts the clicks of every button of the panel.
struct ClickLog {
  std::vector<QAbstractButton*> buttons;
  std::vector<std::unique_ptr<QSignalSpy>> spies;

  explicit ClickLog(frmCtl& panel) {
    for (QAbstractButton* b : panel.findChildren<QAbstractButton*>()) {
      buttons.push_back(b);
      spies.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    }
  }
  // The buttons clicked since the last call, and forget them.
  std::vector<QAbstractButton*> take() {
    std::vector<QAbstractButton*> clicked;
    for (size_t i = 0; i < buttons.size(); ++i) {
      for (int n = 0; n < spies[i]->count(); ++n) clicked.push_back(buttons[i]);
      spies[i]->clear();
    }
    return clicked;
  }
};

// A key as the window system delivers it: to the focused control, else to the panel.
void press(frmCtl& panel, int key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* to = panel.focusWidget() ? panel.focusWidget() : &panel;
  QTest::keyClick(to, Qt::Key(key), modifiers);
}

// A route of five stops keyed and reset with the mouse, so every button is enabled.
void arm(PanelRig& rig) {
  rig.writeRoute(12, makeRoute(5));
  rig.key("R12S1");
  rig.click(rig.panel.Command1[1]);
  ASSERT_TRUE(rig.panel.Command2[1]->isEnabled());
  ASSERT_TRUE(rig.panel.cmdTapeNext->isEnabled());
}

}  // namespace

TEST(PanelKeys, EachKeyClicksExactlyItsButton) {
  PanelRig rig;
  rig.tape.stepFlags = {0, 0, 0};
  arm(rig);
  frmCtl& p = rig.panel;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QAbstractButton* button;  // null: no button at all
  } cases[] = {
      {Qt::Key_0, {}, p.CommandButton1[0]},
      {Qt::Key_9, {}, p.CommandButton1[9]},
      {Qt::Key_4, pad, p.CommandButton1[4]},
      {Qt::Key_K, {}, p.CommandButton1[10]},
      {Qt::Key_K, Qt::ShiftModifier, p.CommandButton1[10]},
      {Qt::Key_Slash, pad, p.CommandButton1[10]},
      {Qt::Key_S, {}, p.CommandButton1[11]},
      {Qt::Key_Asterisk, pad, p.CommandButton1[11]},
      {Qt::Key_Return, {}, p.Command1[1]},
      {Qt::Key_Enter, pad, p.Command1[1]},
      {Qt::Key_Enter, {}, p.Command1[1]},  // a keypad Enter not marked as the keypad's
      {Qt::Key_Return, pad, p.Command1[1]},
      {Qt::Key_Right, {}, p.Command2[1]},
      {Qt::Key_PageDown, {}, p.Command2[1]},
      {Qt::Key_Plus, pad, p.Command2[1]},
      {Qt::Key_Left, {}, p.Command2[0]},
      {Qt::Key_PageUp, {}, p.Command2[0]},
      {Qt::Key_Minus, pad, p.Command2[0]},
      {Qt::Key_N, {}, p.cmdTapeNext},
      {Qt::Key_B, {}, p.cmdTapeBack},
      {Qt::Key_Period, {}, p.cmdTapeStop},
      {Qt::Key_Delete, {}, p.Check1},
      {Qt::Key_Delete, {}, p.Check1},  // and back on
      // Not keys of the panel: the main row's signs, and keys held with Ctrl or Alt.
      {Qt::Key_Slash, {}, nullptr},
      {Qt::Key_Plus, {}, nullptr},
      {Qt::Key_Minus, {}, nullptr},
      {Qt::Key_K, Qt::ControlModifier, nullptr},
      {Qt::Key_Right, Qt::AltModifier, nullptr},
      {Qt::Key_Space, {}, nullptr},
  };
  // Every digit, on the main row and on the keypad, keys its own digit.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int d = 0; d <= 9; ++d)
    for (Qt::KeyboardModifiers where : {Qt::KeyboardModifiers(), pad})
      all.push_back({Qt::Key_0 + d, where, p.CommandButton1[size_t(d)]});
  ClickLog log(p);
  for (const Case& c : all) {
    press(p, c.key, c.modifiers);
    const std::vector<QAbstractButton*> clicked = log.take();
    const std::vector<QAbstractButton*> expected =
        c.button ? std::vector<QAbstractButton*>{c.button} : std::vector<QAbstractButton*>{};
    EXPECT_EQ(clicked, expected) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
}

TEST(PanelKeys, KeysOfDisabledButtonsDoNothing) {
  PanelRig rig;
  rig.settings.txtSelectSound[1] = "key.wav";
  frmCtl& p = rig.panel;
  ClickLog log(p);
  // Before the first reset: no stepping, no clearing, no tape.
  for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Delete, Qt::Key_N, Qt::Key_B, Qt::Key_Period})
    press(p, key);
  EXPECT_TRUE(log.take().empty());
  EXPECT_TRUE(rig.sound.calls.empty());
  EXPECT_EQ(rig.state.g_nCurStop, 0);

  arm(rig);
  log.take();
  press(p, Qt::Key_Delete);
  ASSERT_TRUE(p.Check1->isChecked());
  // Cleared: the entry frames, stepping and the tape are off until the display is back.
  rig.sound.calls.clear();
  for (int key : {Qt::Key_1, Qt::Key_K, Qt::Key_Return, Qt::Key_Right, Qt::Key_N}) press(p, key);
  EXPECT_EQ(log.take(), std::vector<QAbstractButton*>{p.Check1});
  EXPECT_TRUE(rig.sound.calls.empty());
  EXPECT_EQ(p.Label2[2]->text(), "1");
  press(p, Qt::Key_Delete);
  EXPECT_FALSE(p.Check1->isChecked());
}

TEST(PanelKeys, KeyedRouteResetsAndStepsLikeTheMouse) {
  PanelRig rig;
  rig.writeRoute(12, makeRoute(10));
  rig.settings.txtSelectSound[1] = "key.wav";
  frmCtl& p = rig.panel;
  for (int key : {Qt::Key_K, Qt::Key_1, Qt::Key_2, Qt::Key_S, Qt::Key_3}) press(p, key);
  press(p, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(rig.state.g_strRoute, "12");
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  press(p, Qt::Key_Right);
  press(p, Qt::Key_Plus, Qt::KeypadModifier);
  press(p, Qt::Key_PageUp);
  EXPECT_EQ(rig.state.g_nCurStop, 3);
  EXPECT_EQ(rig.board.fare(1), "0");  // below the starting section
  EXPECT_EQ(rig.board.fare(5), "405");
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所4"));
  // Five keys played the key sound, as the clicks do.
  EXPECT_EQ(std::count_if(rig.sound.calls.begin(), rig.sound.calls.end(),
                          [](const auto& c) { return c.file == "key.wav"; }),
            5);
}

TEST(PanelKeys, HeldKeysRepeatOnlyTheSteps) {
  PanelRig rig;
  arm(rig);
  frmCtl& p = rig.panel;
  auto held = [&](int key, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text, /*autorep=*/true);
    QApplication::sendEvent(p.focusWidget() ? p.focusWidget() : &p, &e);
  };
  held(Qt::Key_Right, {});
  held(Qt::Key_Right, {});
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  held(Qt::Key_7, "7");
  held(Qt::Key_K, "k");
  EXPECT_EQ(p.Label2[0]->text(), "12");
  EXPECT_EQ(p.Label2[2]->text(), "1");
}

TEST(PanelKeys, AFocusedListKeepsItsOwnKeysAndAButtonDoesNot) {
  PanelRig rig;
  arm(rig);
  frmCtl& p = rig.panel;
  p.Frame1_DblClick(1);  // the lists frame shows
  p.List2[4]->setFocus();
  ASSERT_EQ(p.focusWidget(), p.List2[4]);
  press(p, Qt::Key_3);
  press(p, Qt::Key_Down);
  press(p, Qt::Key_PageDown);
  EXPECT_EQ(p.List2[4]->currentRow(), 5);  // "3", one down, one page of one row down
  EXPECT_EQ(rig.state.g_nCurStop, 0);
  // ← and → mean nothing to a list: they step.
  press(p, Qt::Key_Right);
  EXPECT_EQ(rig.state.g_nCurStop, 1);

  // A focused button would move the focus with the arrows; here they step.
  p.Command4->setFocus();
  press(p, Qt::Key_Right);
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  EXPECT_EQ(p.focusWidget(), p.Command4);
}

TEST(PanelKeys, TheListsFrameTakesEnterButNoKeypadDigits) {
  PanelRig rig;
  rig.writeRoute(0, makeRoute(3));
  frmCtl& p = rig.panel;
  p.Frame1_DblClick(1);  // the lists frame shows
  ASSERT_EQ(p.shownFrame(), 0);
  ClickLog log(p);
  press(p, Qt::Key_5);
  EXPECT_TRUE(log.take().empty());
  press(p, Qt::Key_Return);
  EXPECT_EQ(log.take(), std::vector<QAbstractButton*>{p.Command1[0]});
  EXPECT_TRUE(p.Command2[1]->isEnabled());  // the empty lists name route 0
}

TEST(PanelKeys, TooltipsNameTheKeys) {
  PanelRig rig;
  frmCtl& p = rig.panel;
  EXPECT_EQ(p.Command2[1]->toolTip(), QStringLiteral("キー：→、Page Down、テンキー +"));
  EXPECT_EQ(p.Command2[0]->toolTip(), QStringLiteral("キー：←、Page Up、テンキー -"));
  EXPECT_EQ(p.CommandButton1[7]->toolTip(), QStringLiteral("キー：7、テンキー 7"));
  EXPECT_EQ(p.CommandButton1[10]->toolTip(), QStringLiteral("キー：K、テンキー /"));
  EXPECT_EQ(p.CommandButton1[11]->toolTip(), QStringLiteral("キー：S、テンキー *"));
  EXPECT_EQ(p.Command1[0]->toolTip(), QStringLiteral("キー：Enter、テンキー Enter"));
  EXPECT_EQ(p.Command1[1]->toolTip(), p.Command1[0]->toolTip());
  EXPECT_EQ(p.cmdTapeNext->toolTip(), QStringLiteral("キー：N"));
  EXPECT_EQ(p.cmdTapeBack->toolTip(), QStringLiteral("キー：B"));
  EXPECT_EQ(p.cmdTapeStop->toolTip(), QStringLiteral("キー：."));
  EXPECT_EQ(p.Check1->toolTip(), QStringLiteral("キー：Delete"));
}
