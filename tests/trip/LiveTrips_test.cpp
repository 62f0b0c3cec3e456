// SPDX-License-Identifier: GPL-3.0-or-later
// The filter of a timetable's ids that spares the live page a read for a trip the file lacks.
#include <gtest/gtest.h>

#include "trip/LiveTrips.h"

// Every name added is found, as a trip or a route, whatever the filter's fill; of names never
// added few are, and a trip_id added is not taken for a route_id.
TEST(LiveTrips, TheNameFilterFindsEveryNameAddedAndFewOthers) {
  for (const int added : {1, 1000, 100000}) {
    SCOPED_TRACE(added);
    LiveTrips::NameFilter filter(added);
    for (int i = 0; i < added; ++i) {
      filter.addTrip(QString::number(i).rightJustified(6, u'0'));
      filter.addRoute(QStringLiteral("r%1").arg(i % 50));
    }
    int missed = 0;
    for (int i = 0; i < added; ++i) missed += !filter.mayHoldTrip(QString::number(i).rightJustified(6, u'0'));
    for (int r = 0; r < std::min(added, 50); ++r) missed += !filter.mayHoldRoute(QStringLiteral("r%1").arg(r));
    EXPECT_EQ(missed, 0);
    int found = 0;
    constexpr int kOthers = 20000;
    for (int i = 0; i < kOthers; ++i) found += filter.mayHoldTrip(QStringLiteral("x%1").arg(i));
    for (int i = 0; i < kOthers; ++i) found += filter.mayHoldRoute(QString::number(i).rightJustified(6, u'0'));
    EXPECT_LT(found, 2 * kOthers / 50) << "of " << 2 * kOthers;  // about 1 %, never near all
  }
}
