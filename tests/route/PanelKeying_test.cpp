// SPDX-License-Identifier: GPL-3.0-or-later
// A route keyed for the command line, a trip or an import: every digit, the section and the
// keying itself reach the panel's displays and the route that is loaded.
#include "route/PanelKeying.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "PanelFakes.h"

namespace {

// Route n of `stops` stops whose names tell the route and the stop: "n-k".
void writeNamedRoute(PanelRig& rig, int n, int stops) {
  std::vector<DataIo::StopRecord> records = makeRoute(stops);
  for (int k = 0; k < stops; ++k) records[size_t(k)].Chimei = QStringLiteral("%1-%2").arg(n).arg(k + 1);
  rig.writeRoute(n, records);
}

}  // namespace

TEST(PanelKeying, EveryDigitAndTheSectionReachTheKeypadAndTheLoadedRoute) {
  struct Case {
    QString route, section;
    QString routeShown, sectionShown;  // the keypad's displays
    int loaded, record;                // the route read and the stop shown first; 0: none
  } cases[] = {
      {"10", "1", "10", "1", 10, 1},
      {"90", "9", "90", "9", 90, 9},
      {"9", "90", "9", "90", 9, 90},
      {"109", "10", "109", "10", 109, 10},
      {"1090", "0", "1090", "0", 1090, 1},  // section 0 starts at the first stop
      {"09", "19", "09", "19", 9, 19},
      {"90909", "109", "90909", "109", 90909, 109},
      {"9090912", "1099", "90909", "109", 90909, 109},  // digits past the keypad's room dropped
      {"1-0", "9a0", "10", "90", 10, 90},              // what is not a digit is not keyed
      {"2", "1", "2", "1", 0, 0},                       // no such route: keyed, not loaded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(("route " + c.route + " section " + c.section).toStdString());
    PanelRig rig;
    for (int n : {1, 9, 10, 90, 109, 1090, 90909}) writeNamedRoute(rig, n, 120);
    // Something else keyed by hand, and the list frame in front: the keying replaces both.
    rig.key("R5S2");
    rig.panel.Frame1_DblClick(1);
    ASSERT_EQ(rig.panel.shownFrame(), 0);

    EXPECT_EQ(PanelKeying::keyAndReset(rig.panel, c.route, c.section), c.loaded != 0);
    EXPECT_EQ(rig.panel.shownFrame(), 1);
    EXPECT_EQ(rig.panel.Label2[0]->text(), c.routeShown);
    EXPECT_EQ(rig.panel.Label2[2]->text(), c.sectionShown);
    const RouteController& controller = rig.panel.controller();
    if (c.loaded == 0) {
      EXPECT_EQ(rig.messages.texts.size(), 1u);
      continue;
    }
    EXPECT_EQ(controller.currentRecord(), c.record);
    EXPECT_EQ(controller.shownStopName(), QStringLiteral("%1-%2").arg(c.loaded).arg(c.record));
    EXPECT_TRUE(rig.messages.texts.empty()) << rig.messages.texts.front().toStdString();

    // Keying alone (the import's and the recording's way) shows the same and loads nothing.
    rig.key("R5S2");
    rig.panel.Frame1_DblClick(1);
    PanelKeying::keyRoute(rig.panel, c.route, c.section);
    EXPECT_EQ(rig.panel.shownFrame(), 1);
    EXPECT_EQ(rig.panel.Label2[0]->text(), c.routeShown);
    EXPECT_EQ(rig.panel.Label2[2]->text(), c.sectionShown);
    EXPECT_EQ(controller.shownStopName(), QStringLiteral("%1-%2").arg(c.loaded).arg(c.record));
  }
}
