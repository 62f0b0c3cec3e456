// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/WideFares.h"

#include <gtest/gtest.h>

namespace {

// Builds a five-stop fare table and checks which stop the wide-fare search reports, then the
// warning text. Each stop starts with fares of 100 plus the position, so only the cells a case
// lists can change the result.
DataIo::FareTable tableWith(std::initializer_list<std::tuple<int, int, int>> cells) {
  DataIo::FareTable table;
  for (int s = 1; s <= 5; ++s)
    for (int p = 1; p <= DataIo::kDataColumns; ++p) table(s).Data[size_t(p - 1)] = int16_t(100 + p);
  // Runs after the fill so that listed cells win; positions count from 1, so position 32 lands in
  // Data[31].
  for (auto [stop, position, fare] : cells) table(stop).Data[size_t(position - 1)] = int16_t(fare);
  return table;
}

TEST(WideFares, FindsTheFirstStopWhoseShownFaresNeedFourDigits) {
  struct Case {
    const char* name;
    DataIo::FareTable table;
    // The search's limits: with stopCount 4, a 5000 at stop 5 is not reported.
    int stopCount, firstPosition;
    std::optional<WideFares::Found> expected;
  } cases[] = {
      {"none", tableWith({}), 5, 1, std::nullopt},
      {"999 fits", tableWith({{2, 4, 999}}), 5, 1, std::nullopt},
      {"1000 does not", tableWith({{4, 32, 1000}, {3, 7, 3636}}), 5, 1, WideFares::Found{3, 3636}},
      {"a position below the section is never shown", tableWith({{2, 3, 2020}, {5, 4, 1500}}), 5, 4,
       WideFares::Found{5, 1500}},
      {"a column past the fares is no fare", tableWith({{1, 33, 5000}}), 5, 1, std::nullopt},
      {"past the route's end", tableWith({{5, 1, 5000}}), 4, 1, std::nullopt},
      {"no fare at all (-1)", tableWith({{1, 1, -1}}), 5, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = WideFares::firstOverThreeDigits(c.table, c.stopCount, c.firstPosition);
    // Ends the test on a mismatch, so c.expected holds a value wherever found does below.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(found->stop, c.expected->stop);
      EXPECT_EQ(found->fare, c.expected->fare);
    }
  }
  EXPECT_EQ(WideFares::warning({3, 3636}, QStringLiteral("市民会館前")),
            QStringLiteral("停留所 3「市民会館前」の運賃 3636 円は 3 桁を超え、上の桁が欠けて表示されます。"
                           "オプションの「運賃を4桁で表示する」で全桁が出ます"));
}

}  // namespace
