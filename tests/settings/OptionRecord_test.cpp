// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OptionRecord.h"

#include <gtest/gtest.h>

#include "support/Clock.h"

// Checks that loading a record resets its list positions and sets Label10 to the clock's date
// while Text2 keeps its value, and that dates are written as year/month/day with leading zeros.
TEST(OptionRecord, LoadPutsTheListsFirstAndTodayAsTheFixedDate) {
  OptionSettings record;
  record.Combo4 = {3, 4, 5, 6, 7};
  record.Combo1 = 9;
  record.Combo2 = 11;
  record.Label10 = "1999/12/31";
  record.Text2[0] = "kept";
  SimulatedClock clock;
  // The simulated clock fixes the day; one second later the expected text would be 2026/03/08.
  clock.setWallTime(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
  OptionRecord::loadRecord(record, &clock);
  EXPECT_EQ(record.Combo4, (decltype(record.Combo4){0, 0, 0, 0, 0}));
  EXPECT_EQ(record.Combo1, 0);
  EXPECT_EQ(record.Combo2, 0);
  EXPECT_EQ(record.Label10, "2026/03/07");
  EXPECT_EQ(record.Text2[0], "kept");
}

TEST(OptionRecord, ADateChoiceIsWrittenWithTwoDigitMonthAndDay) {
  SystemTime t;
  t.wYear = 2026, t.wMonth = 3, t.wDay = 8;
  EXPECT_EQ(OptionRecord::dateText(t), "2026/03/08");
  t.wYear = 1999, t.wMonth = 12, t.wDay = 31;
  EXPECT_EQ(OptionRecord::dateText(t), "1999/12/31");
}
