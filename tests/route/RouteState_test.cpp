// SPDX-License-Identifier: GPL-3.0-or-later
// The route state without any window: drivers' commands, and views that only follow its signals.
#include <gtest/gtest.h>

#include <QStringList>

#include "RouteFakes.h"

namespace {

// A view that knows the route only by what the signals tell it.
struct FakeView {
  QStringList log;
  void follow(RouteController& c) {
    QObject::connect(&c, &RouteController::routeKeyed,
                     [this](const QString& r, const QString& s) { log << "keyed " + r + "/" + s; });
    QObject::connect(&c, &RouteController::steppingArmed, [this] { log << "armed"; });
    QObject::connect(&c, &RouteController::resetDone, [this](bool loaded) { log << QStringLiteral("reset %1").arg(loaded); });
    QObject::connect(&c, &RouteController::stopShown,
                     [this](int record, const QString& name) { log << QStringLiteral("stop %1 %2").arg(record).arg(name); });
    QObject::connect(&c, &RouteController::clearedChanged, [this](bool on) { log << QStringLiteral("cleared %1").arg(on); });
    QObject::connect(&c, &RouteController::backlightChanged, [this](int m) { log << QStringLiteral("backlight %1").arg(m); });
    QObject::connect(&c, &RouteController::lateNightChanged, [this](bool on) { log << QStringLiteral("late %1").arg(on); });
  }
  QStringList take() { return std::exchange(log, {}); }
};

// A script whose lines carry step flags; its frame and buttons are usable.
struct FlagTape : AnnouncementTape {
  std::vector<int> flags;
  int pos = 0;
  void LoadTape(const QString&, const QString&) override { pos = 0; }
  void NextTape() override { pos = std::min(pos + 1, int(flags.size())); }
  void BackTape() override { pos = std::max(pos - 1, 1); }
  int GetTapePos() const override { return pos; }
  int GetTapeCount() const override { return int(flags.size()); }
  int GetTapeStepFlag(int p) const override { return p >= 1 && p <= int(flags.size()) ? flags[size_t(p - 1)] : 0; }
  bool tapeUsable() const override { return true; }
};

struct StateRig : RouteRig {
  FlagTape flagTape;
  RouteController route{state, RouteServices{&settings, &board, nullptr, &sound, &flagTape, nullptr, &clock}};
  FakeView one, two;
  StateRig() {
    one.follow(route);
    two.follow(route);
    writeRoute(12, makeRoute(6));
  }
  // Both views saw the same, and it is this.
  void expectBoth(const QStringList& expected) {
    EXPECT_EQ(two.log, one.log);
    EXPECT_EQ(one.take(), expected);
    two.take();
  }
};

TEST(RouteState, TwoViewsFollowEveryCommand) {
  StateRig rig;
  rig.flagTape.flags = {0, 1, 0, 1, 0};
  rig.route.resetRoute("12", "2");
  rig.expectBoth({"keyed 12/2", "armed", "stop 2 停留所2", "reset 1"});
  rig.route.setTapeFrameEnabled(true);
  rig.route.setTapeButtonsEnabled(true);

  rig.route.step();
  rig.expectBoth({"stop 3 停留所3"});
  rig.route.back();
  rig.expectBoth({"stop 2 停留所2"});
  rig.route.tapeNext();  // line 1 does not step
  rig.expectBoth({});
  rig.route.tapeNext();  // line 2 does
  rig.expectBoth({"stop 3 停留所3"});
  EXPECT_TRUE(rig.route.stepOn());  // through line 3 to the stepping line 4
  rig.expectBoth({"stop 4 停留所4"});
  EXPECT_EQ(rig.flagTape.pos, 4);
  rig.route.tapeBack();  // line 3 does not step
  rig.route.tapeBack();  // line 2 steps back
  rig.expectBoth({"stop 3 停留所3"});

  rig.route.setCleared(true);
  rig.expectBoth({"cleared 1"});
  EXPECT_EQ(rig.board.names.back(), "");
  EXPECT_EQ(rig.route.shownStopName(), "");
  rig.route.step();
  rig.route.tapeNext();
  EXPECT_FALSE(rig.route.stepOn());
  rig.route.resetRoute("12", "1");
  rig.expectBoth({});  // nothing can be clicked but "表示消去"
  EXPECT_EQ(rig.route.currentRecord(), 3);
  rig.route.setCleared(false);
  rig.expectBoth({"cleared 0", "stop 3 停留所3"});

  rig.route.setBacklight(2);
  rig.route.setLateNight(true);
  rig.route.step();
  rig.expectBoth({"backlight 2", "late 1", "stop 4 停留所4"});
  EXPECT_EQ(rig.board.fare(5), 2 * 405);
  EXPECT_EQ(rig.route.shownStopName(), QStringLiteral("停留所4"));

  rig.route.resetRoute("99", "1");  // no such route: refused, the stop stays
  rig.expectBoth({"keyed 99/1", "reset 0"});
  EXPECT_EQ(rig.route.currentRecord(), 4);
  EXPECT_EQ(rig.route.route(), "12");
}

TEST(RouteState, CanRunSaysWhyAButtonCouldNotBeClicked) {
  StateRig rig;
  using C = RouteController::Command;
  const QString notReset = QStringLiteral("系統がまだリセットされていません");
  const QString noTape = QStringLiteral("音声放送を使えません");
  const QString cleared = QStringLiteral("表示が消去されています");
  struct Row {
    C command;
    QString before, armed, whileCleared;  // empty: it can run
  } rows[] = {
      {C::Reset, "", "", cleared},          {C::Step, notReset, "", cleared},
      {C::Back, notReset, "", cleared},     {C::Clear, notReset, "", ""},
      {C::TapeNext, noTape, "", cleared},   {C::TapeBack, noTape, "", cleared},
  };
  auto check = [&](QString Row::*column) {
    for (const Row& row : rows) {
      QString why = "stale";
      const bool can = rig.route.canRun(row.command, &why);
      EXPECT_EQ(can, (row.*column).isEmpty()) << int(row.command);
      EXPECT_EQ(why, row.*column) << int(row.command);
    }
  };
  check(&Row::before);
  rig.route.resetRoute("12", "1");
  rig.route.setTapeFrameEnabled(true);
  rig.route.setTapeButtonsEnabled(true);
  check(&Row::armed);
  rig.route.setCleared(true);
  check(&Row::whileCleared);
  // The tape's buttons as the tape disables them.
  rig.route.setCleared(false);
  rig.route.setTapeButtonsEnabled(false);
  EXPECT_FALSE(rig.route.canRun(C::TapeNext));
  EXPECT_TRUE(rig.route.canRun(C::Step));
}

TEST(RouteState, StepOnTakesDataStepsWithoutAScriptOrPastItsLastSteppingLine) {
  StateRig rig;
  rig.flagTape.flags = {1, 0};
  rig.route.resetRoute("12", "1");
  rig.route.setTapeFrameEnabled(true);
  rig.route.setTapeButtonsEnabled(true);
  rig.one.take(), rig.two.take();
  EXPECT_TRUE(rig.route.stepOn());  // the tape's line 1 steps
  EXPECT_EQ(rig.flagTape.pos, 1);
  EXPECT_TRUE(rig.route.stepOn());  // no stepping line left: "データ送り"
  EXPECT_EQ(rig.flagTape.pos, 1);
  rig.expectBoth({"stop 2 停留所2", "stop 3 停留所3"});
  rig.route.setTapeButtonsEnabled(false);  // a script the tape cannot speak
  rig.flagTape.flags = {0, 1, 1};
  EXPECT_TRUE(rig.route.stepOn());
  EXPECT_EQ(rig.flagTape.pos, 1);
  rig.expectBoth({"stop 4 停留所4"});
}

}  // namespace
