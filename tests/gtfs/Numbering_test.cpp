// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "FeedFixture.h"

// Each route's pattern 1 gets its route_short_name's number before any extra pattern takes one;
// of two routes showing one number the first gets it; the rest take the lowest free numbers.
TEST(Numbering, ImportAllGivesShortNameNumbersBeforeExtraPatterns) {
  FeedFixture fx;
  fx.files["routes.txt"] =
      "route_id,route_short_name,route_long_name\n"
      "R1,10,十番線\nR2,2,二番線\nR3,2,別の二番線\nR4,105,百五番線\nR5,,名なし線\nR6,1,一番線\n";
  // R1 has two patterns of one trip each: the first in trips.txt is its pattern 1.
  QByteArray trips = "route_id,service_id,trip_id\nR1,平日,R1a\nR1,平日,R1b\n";
  QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  auto addTrip = [&](const QString& trip, const QStringList& stops, int hour) {
    for (int i = 0; i < stops.size(); ++i)
      times +=
          QStringLiteral("%1,%2:0%3:00,%2:0%3:00,%4,%3\n").arg(trip).arg(hour).arg(i).arg(stops[i]).toUtf8();
  };
  addTrip("R1a", {"A", "B", "C", "D"}, 7);
  addTrip("R1b", {"A", "B", "C"}, 8);
  for (const char* r : {"R2", "R3", "R4", "R5", "R6"}) {
    trips += QStringLiteral("%1,平日,%1t\n").arg(r).toUtf8();
    addTrip(QStringLiteral("%1t").arg(r), {"D", "C", "B"}, 9);
  }
  fx.files["trips.txt"] = trips;
  fx.files["stop_times.txt"] = times;
  QString error;
  const auto loaded = fx.load(&error);
  ASSERT_TRUE(loaded) << error.toStdString();
  QTemporaryDir out;
  const Gtfs::ImportAllResult result = Gtfs::importAll(*loaded, out.path(), out.path(), bracketReadings());
  ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  QStringList written;
  for (const auto& [pattern, number] : result.written)
    written << QStringLiteral("%1/%2/%3 stops=%4")
                   .arg(loaded->feed->routes[size_t(pattern->route)].id)
                   .arg(pattern->number)
                   .arg(number)
                   .arg(pattern->stops.size());
  EXPECT_EQ(written, QStringList({"R1/1/10 stops=4", "R1/2/3 stops=3", "R2/1/2 stops=3", "R3/1/4 stops=3",
                                  "R4/1/105 stops=3", "R5/1/5 stops=3", "R6/1/1 stops=3"}));
  expectTimetablesRead(out.path());
  // The ids of the feed are in every timetable.
  const Timetable::Parsed r1 = Timetable::load(out.filePath("10tt.csv"));
  ASSERT_EQ(r1.trips.size(), 1u);
  EXPECT_EQ(r1.trips[0].routeId, "R1");
  EXPECT_EQ(r1.trips[0].stops[3].stopId, "D");
  EXPECT_EQ(r1.trips[0].stops[3].stopSequence, 3);
}
