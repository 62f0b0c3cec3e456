// SPDX-License-Identifier: GPL-3.0-or-later
// The sample feed's distance-fare route imported, reset and stepped through the route engine.
#include <gtest/gtest.h>

#include "../route/RouteFakes.h"
#include "FeedFixture.h"
#include "formats/TapeScript.h"

TEST(GtfsEndToEnd, ImportedRouteShowsItsFaresAsTheBusSteps) {
  const Gtfs::LoadResult feed = Gtfs::loadFeed(QStringLiteral(ZIR4_DATA_DIR "/samples/gtfs/rinko-sample"));
  ASSERT_TRUE(feed.loaded) << feed.error.toStdString();
  RouteRig rig;
  const Gtfs::Pattern* pattern = feed.loaded->find("21000-0", 1);
  ASSERT_TRUE(pattern);
  const Gtfs::ImportResult imported =
      Gtfs::importPattern(*feed.loaded, *pattern, rig.dir.path(), rig.dir.path(), 0, bracketReadings());
  ASSERT_TRUE(imported.error.isEmpty()) << imported.error.toStdString();
  ASSERT_EQ(imported.number, 57);
  expectTimetablesRead(rig.dir.path());

  rig.controller.reset("57", "1");
  ASSERT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_nStopCount, 21);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("川崎駅西口"));
  EXPECT_EQ(rig.board.fare(1), 190);
  EXPECT_EQ(rig.board.fare(2), 0);  // not issued yet

  for (int i = 0; i < 3; ++i) rig.controller.step(1);  // to 尻手駅前１番のりば, the 4th stop
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("尻手駅前１番のりば"));
  // The sample's fare rules: 川崎駅西口 → 尻手駅前 200 yen, 南幸町 → 尻手駅前 190, issued there 190.
  EXPECT_EQ(rig.board.fare(1), 200);
  EXPECT_EQ(rig.board.fare(2), 190);
  EXPECT_EQ(rig.board.fare(3), 190);
  EXPECT_EQ(rig.board.fare(4), 0);

  for (int i = 0; i < 30; ++i) rig.controller.step(1);  // past the end stays on the last stop
  EXPECT_EQ(rig.board.fare(1), 280);
  EXPECT_EQ(rig.board.fare(10), 190);

  // The script steps once per stop after the first, so "送り" plays the whole trip.
  QFile script(rig.dir.filePath("57tp.csv"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  const mdlM_Tape::ScriptReadResult tape = mdlM_Tape::readScript(script.readAll());
  ASSERT_TRUE(tape.ok());
  ASSERT_EQ(tape.lines.size(), 21u);
  int steps = 0;
  for (const auto& line : tape.lines) steps += line.StepFlag == 1;
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(tape.lines[20].Text, QStringLiteral("次は、かわさきえきにしぐちです。"));
}
