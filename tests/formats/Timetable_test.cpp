// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Timetable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include "Hy3Fixture.h"
#include "formats/DataIo.h"

namespace {

// The late trip comes first in the file but leaves at 24:50, so the early one has to be trips[0].
// Hours past 23 are kept and not wrapped, or the late trip would sort to the front as 00:50.
TEST(Timetable, ReadsTripsInDepartureOrderWithQuotingAndTimesPastMidnight) {
  const QByteArray text =
      "\xEF\xBB\xBF"
      "trip_id,service_id,headsign,stop_index,arrival,departure\r\n"
      "late,wd,\"川崎駅, 西口\",1,24:50:00,24:50:00\r\n"
      "late,wd,\"川崎駅, 西口\",2,25:01:30,25:02:00\r\n"
      "early,wd,\"He said \"\"hi\"\"\",1,06:00:00,06:00:00\r\n"
      "early,wd,\"He said \"\"hi\"\"\",2,06:10:00,06:10:00\r\n"
      "\r\n";
  const Timetable::Parsed p = Timetable::parse(text);
  ASSERT_FALSE(p.error) << p.error->text().toStdString();
  ASSERT_EQ(p.trips.size(), 2u);
  EXPECT_EQ(p.trips[0].tripId, "early");
  EXPECT_EQ(p.trips[0].headsign, "He said \"hi\"");
  EXPECT_EQ(p.trips[1].headsign, "川崎駅, 西口");
  // Times are seconds counted from hour 0, so 25:01:30 is 25 * 3600 + 90 = 90090.
  EXPECT_EQ(p.trips[1].stops[1].arrival, 25 * 3600 + 90);
  EXPECT_EQ(p.trips[1].stops[1].departure, 25 * 3600 + 120);
  EXPECT_EQ(Timetable::formatTime(p.trips[1].stops[1].arrival), "25:01:30");
}

// Columns are found by their header names and an unknown one is passed over. Departure stands
// before arrival here, so reading by position would swap the two times of stop 2. The last row has
// no line end.
TEST(Timetable, ColumnsInAnyOrder) {
  const QByteArray text =
      "departure,arrival,stop_index,headsign,service_id,trip_id,extra\n"
      "07:00:00,07:00:00,1,行先,wd,t1,x\n"
      "07:05:00,07:04:00,2,行先,wd,t1,y";
  const Timetable::Parsed p = Timetable::parse(text);
  ASSERT_FALSE(p.error);
  ASSERT_EQ(p.trips.size(), 1u);
  EXPECT_EQ(p.trips[0].stops[1].arrival, 7 * 3600 + 4 * 60);
  EXPECT_EQ(p.trips[0].stops[1].departure, 7 * 3600 + 5 * 60);
}

TEST(Timetable, RefusalsNameLineAndColumn) {
  const QByteArray head = "trip_id,service_id,headsign,stop_index,arrival,departure\n";
  struct Case {
    QByteArray body;
    int line, column;
  } cases[] = {
      {"t,wd,h,1,7:00,07:00:00\n", 2, 5},                                  // short time
      {"t,wd,h,1,07:60:00,07:60:00\n", 2, 5},                              // minute 60
      {"t,wd,h,0,07:00:00,07:00:00\n", 2, 4},                              // record 0
      {"t,wd,h,1,07:00:00,06:59:00\n", 2, 6},                              // leaves before it comes
      {"t,wd,h,2,07:00:00,07:00:00\nt,wd,h,1,07:05:00,07:05:00\n", 3, 4},  // records go back
      {"t,wd,h,1,07:00:00,07:00:00\nt,wd,h,2,06:00:00,06:00:00\n", 3, 5},  // time goes back
      {"t,wd,h,1\n", 2, 5},                                                // fields missing
      {"t,wd,\"h,1,07:00:00,07:00:00\n", 2, 3},                            // quote never closes
  };
  for (const Case& c : cases) {
    const Timetable::Parsed p = Timetable::parse(head + c.body);
    ASSERT_TRUE(p.error) << c.body.toStdString();
    EXPECT_EQ(p.error->line, c.line) << c.body.toStdString();
    EXPECT_EQ(p.error->column, c.column) << c.body.toStdString();
    EXPECT_TRUE(p.trips.empty());
  }
  // A header without a needed column is refused even though no row follows, and the reason names
  // the column.
  const Timetable::Parsed noColumn = Timetable::parse("trip_id,service_id,headsign,stop_index,arrival\n");
  ASSERT_TRUE(noColumn.error);
  EXPECT_TRUE(noColumn.error->reason.contains("departure"));
  // The headsign holds bytes that are not UTF-8; the file is refused and the text is not patched
  // up.
  EXPECT_TRUE(Timetable::parse(head + "t,wd,\xff\xfe,1,07:00:00,07:00:00\n").error);
}

// The three id columns are optional. Without them the ids are empty and the sequence is -1, but
// once the column is there its value has to be a number.
TEST(Timetable, FeedIdsAreReadWhenTheFileHasThemAndEmptyInOlderFiles) {
  const Timetable::Parsed now = Timetable::parse(
      "trip_id,service_id,headsign,stop_index,arrival,departure,stop_id,stop_sequence,route_id\n"
      "t1,wd,h,1,07:00:00,07:00:00,S_1,10,R-5\n"
      "t1,wd,h,2,07:05:00,07:05:00,\"S,2\",20,R-5\n");
  ASSERT_FALSE(now.error) << now.error->text().toStdString();
  ASSERT_EQ(now.trips.size(), 1u);
  EXPECT_EQ(now.trips[0].routeId, "R-5");
  EXPECT_EQ(now.trips[0].stops[0].stopId, "S_1");
  EXPECT_EQ(now.trips[0].stops[0].stopSequence, 10);
  EXPECT_EQ(now.trips[0].stops[1].stopId, "S,2");
  EXPECT_EQ(now.trips[0].stops[1].stopSequence, 20);

  const Timetable::Parsed old = Timetable::parse(
      "trip_id,service_id,headsign,stop_index,arrival,departure\nt1,wd,h,1,07:00:00,07:00:00\n");
  ASSERT_FALSE(old.error);
  EXPECT_EQ(old.trips[0].routeId, "");
  EXPECT_EQ(old.trips[0].stops[0].stopId, "");
  // The value -1 marks a file without the column, so it can be told apart from a sequence number
  // such as the 10 above.
  EXPECT_EQ(old.trips[0].stops[0].stopSequence, -1);

  const Timetable::Parsed bad = Timetable::parse(
      "trip_id,service_id,headsign,stop_index,arrival,departure,stop_id,stop_sequence\n"
      "t1,wd,h,1,07:00:00,07:00:00,S1,x\n");
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->line, 2);
  EXPECT_EQ(bad.error->column, 8);
}

// Trips whose rows are spread over the file, departures out of order and tied: a cap keeps the
// same trips, whole, as the first of a full read, whichever trips gave way on the way there.
TEST(Timetable, ACapKeepsTheFirstTripsByDepartureWholeAndCountsThemAll) {
  QByteArray text = "trip_id,service_id,headsign,stop_index,arrival,departure\n";
  constexpr int kTrips = 60;
  // The outer loop runs over the stops, so the three rows of a trip lie 60 rows apart and no trip
  // is complete before the last round. A reader with a cap has to decide about trips while their
  // rows are still coming.
  for (int round = 0; round < 3; ++round)
    for (int t = 0; t < kTrips; ++t) {
      // 37 and 60 have no common factor, so each round names every trip exactly once, in a
      // scattered order: 11, 48, 25 and so on.
      const int trip = (t * 37 + 11) % kTrips;
      // Spreads the 60 trips over the 40 minutes from 06:00 to 06:39, so some must tie: trips 0
      // and 40 both leave at 06:00.
      const int start = 6 * 3600 + (trip * 7919) % 40 * 60;  // every departure shared by a few
      // Each stop is five minutes after the one before, so the times within a trip do not go back,
      // which would be refused.
      const int at = start + round * 300;
      text += "t" + QByteArray::number(trip) + ",wd,h" + QByteArray::number(trip) + "," +
              QByteArray::number(round + 1) + "," + Timetable::formatTime(at).toLatin1() + "," +
              Timetable::formatTime(at).toLatin1() + "\n";
    }
  const Timetable::Parsed all = Timetable::parse(text);
  ASSERT_FALSE(all.error) << all.error->text().toStdString();
  ASSERT_EQ(all.trips.size(), size_t(kTrips));
  EXPECT_EQ(all.tripCount, size_t(kTrips));
  // Covers a single trip, a few, one less than all, exactly all and more than there are. The last
  // has to give all 60 without complaint.
  for (const size_t cap : {size_t(1), size_t(7), size_t(kTrips - 1), size_t(kTrips), size_t(kTrips + 5)}) {
    Timetable::ReadOptions options;
    options.maxTrips = cap;
    const Timetable::Parsed some = Timetable::parse(text, 301, options);
    ASSERT_FALSE(some.error) << cap;
    // tripCount is the number of trips in the file, not of those kept, so a caller can see that
    // the cap has cut something off.
    EXPECT_EQ(some.tripCount, size_t(kTrips)) << cap;
    ASSERT_EQ(some.trips.size(), std::min(cap, size_t(kTrips))) << cap;
    for (size_t i = 0; i < some.trips.size(); ++i) {
      const Timetable::Trip &got = some.trips[i], &want = all.trips[i];
      // Compared by position with the full read, so trips that leave at the same time have to come
      // in the same order in both; a cap that falls between two tied trips must keep the right
      // one.
      EXPECT_EQ(got.tripId, want.tripId) << cap << " #" << i;
      EXPECT_EQ(got.headsign, want.headsign) << cap << " #" << i;
      ASSERT_EQ(got.stops.size(), 3u) << cap << " " << got.tripId.toStdString();
      for (size_t k = 0; k < 3; ++k) EXPECT_EQ(got.stops[k].arrival, want.stops[k].arrival);
    }
  }
  Timetable::ReadOptions taken;
  // A trip is kept when this returns true. Six of the 60 ids end in 7, and the count still covers
  // all trips.
  taken.keep = [](const Timetable::Trip& t) { return t.tripId.endsWith('7'); };
  const Timetable::Parsed some = Timetable::parse(text, 301, taken);
  ASSERT_FALSE(some.error);
  EXPECT_EQ(some.tripCount, size_t(kTrips));
  // Points into all.trips, which is not changed from here on, so the pointers stay good.
  std::vector<const Timetable::Trip*> want;
  for (const Timetable::Trip& t : all.trips)
    if (t.tripId.endsWith('7')) want.push_back(&t);
  ASSERT_EQ(some.trips.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(some.trips[i].tripId, want[i]->tripId);
    EXPECT_EQ(some.trips[i].stops.size(), 3u);
  }
  Timetable::ReadOptions one;
  // Asks for one trip by its id; the others are still counted but not returned.
  one.onlyTrip = all.trips[5].tripId;
  const Timetable::Parsed only = Timetable::parse(text, 301, one);
  ASSERT_FALSE(only.error);
  EXPECT_EQ(only.tripCount, size_t(kTrips));
  ASSERT_EQ(only.trips.size(), 1u);
  EXPECT_EQ(only.trips[0].tripId, all.trips[5].tripId);
  EXPECT_EQ(only.trips[0].stops.size(), 3u);
}

// Rows of trips that are not kept are checked as every other row is.
TEST(Timetable, ACapOrOneTripStillRefusesABadRowOfATripNotKept) {
  const QByteArray head = "trip_id,service_id,headsign,stop_index,arrival,departure\n";
  const QByteArray first = "a,wd,h,1,06:00:00,06:00:00\nb,wd,h,1,09:00:00,09:00:00\n";
  struct Case {
    const char* what;
    QByteArray rows;
    // The same place is expected under all three options. In the second case z leaves earlier and
    // takes the place of a under a cap of 1, so the last time of a has to be remembered even after
    // a has given way, or its step back from 06:00 to 05:30 would be missed.
    int line, column;
  } cases[] = {
      {"a trip never kept goes back a stop", "c,wd,h,2,10:00:00,10:00:00\nc,wd,h,1,10:05:00,10:05:00\n", 5, 4},
      {"a trip that gave way goes back in time", "z,wd,h,1,05:00:00,05:00:00\na,wd,h,2,05:30:00,05:30:00\n", 5, 5},
      {"a bad time on the last row", "c,wd,h,1,10:00:00,10:00:00\nc,wd,h,2,10:05,10:05:00\n", 5, 5},
      {"a stop beyond the route", "c,wd,h,1,10:00:00,10:00:00\nc,wd,h,9,10:05:00,10:05:00\n", 5, 4},
  };
  // Three ways to leave trips out: by a cap, by one id and by a test on the trip. None of them may
  // let a bad row through.
  Timetable::ReadOptions firstOnly, aOnly, aTaken;
  firstOnly.maxTrips = 1;
  aOnly.onlyTrip = "a";
  aTaken.keep = [](const Timetable::Trip& t) { return t.tripId == "a"; };
  for (const Timetable::ReadOptions& options : {firstOnly, aOnly, aTaken})
    for (const Case& c : cases) {
      // The 5 is the highest stop_index allowed, so the 9 in the last case is refused while the
      // other indexes fit.
      const Timetable::Parsed p = Timetable::parse(head + first + c.rows, 5, options);
      ASSERT_TRUE(p.error) << c.what;
      EXPECT_EQ(p.error->line, c.line) << c.what;
      EXPECT_EQ(p.error->column, c.column) << c.what;
      EXPECT_TRUE(p.trips.empty()) << c.what;
      // The count goes back to zero on a refusal too, so it cannot be taken for the number of
      // trips read up to the fault.
      EXPECT_EQ(p.tripCount, 0u) << c.what;
    }
}

TEST(Timetable, ProgressCountsTheRowsAndCanEndTheRead) {
  QByteArray text = "trip_id,service_id,headsign,stop_index,arrival,departure\n";
  // One row for each trip, so the 40,000 trips are also the 40,000 rows that the progress reports
  // count; the header is not among them.
  for (int t = 0; t < 40000; ++t) text += "t" + QByteArray::number(t) + ",wd,h,1,07:00:00,07:00:00\n";
  std::vector<std::pair<qint64, qint64>> told;
  Timetable::ReadOptions options;
  // Told the rows done and the rows in all; returning true lets the read go on.
  options.progress = [&](qint64 done, qint64 rows) {
    told.emplace_back(done, rows);
    return true;
  };
  ASSERT_FALSE(Timetable::parse(text, 301, options).error);
  // At least one report has to fall between the first at 0 and the last at 40,000, or a display
  // would have nothing to show during the read.
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told.front(), std::make_pair(qint64(0), qint64(40000)));
  EXPECT_EQ(told.back(), std::make_pair(qint64(40000), qint64(40000)));
  // The rows done must rise strictly, so no report is repeated, not even the last one.
  for (size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i].first, told[i - 1].first);

  int calls = 0;
  // True for the first call and false for the second, since 2 < 2 does not hold. The read then
  // ends as an error without trips, and the callback is not called a third time.
  options.progress = [&](qint64, qint64) { return ++calls < 2; };
  const Timetable::Parsed stopped = Timetable::parse(text, 301, options);
  ASSERT_TRUE(stopped.error);
  EXPECT_TRUE(stopped.trips.empty());
  EXPECT_EQ(calls, 2);
}

TEST(Timetable, WhatIsWrittenReadsBackWithItsQuotingAndIds) {
  // The texts hold a quote, a comma and a line end, which a writer without quoting would break.
  // The trip that leaves later is written first, so on reading back t2 comes before it.
  const std::vector<Timetable::Row> rows = {
      {"t\"1", "平日", "駅前, 西口", 1, "24:50:00", "24:51:00", "S,1", 3, "R1"},
      {"t\"1", "平日", "駅前, 西口", 2, "25:01:30", "25:02:00", "S2", 4, "R1"},
      {"t2", "休日", "行先\n二行", 1, "06:00:00", "06:00:00", "", 1, ""}};
  const QByteArray bytes = Timetable::write(rows);
  // Splitting at line ends is good enough for the first two lines, because the only line end
  // inside a field is in the last row.
  EXPECT_EQ(bytes.split('\n').value(0), Timetable::kHeader);
  // Only the fields that need it are quoted: the id with its quote doubled, and the two with
  // commas.
  EXPECT_EQ(bytes.split('\n').value(1),
            QStringLiteral("\"t\"\"1\",平日,\"駅前, 西口\",1,24:50:00,24:51:00,\"S,1\",3,R1").toUtf8());
  EXPECT_TRUE(bytes.endsWith('\n'));
  // Without rows the header line is still written, so the result can be read as a timetable with
  // no trips.
  EXPECT_EQ(Timetable::write({}), QByteArray(Timetable::kHeader) + '\n');

  const Timetable::Parsed p = Timetable::parse(bytes);
  ASSERT_FALSE(p.error) << p.error->text().toStdString();
  ASSERT_EQ(p.trips.size(), 2u);
  EXPECT_EQ(p.trips[0].tripId, "t2");
  EXPECT_EQ(p.trips[0].headsign, "行先\n二行");
  const Timetable::Trip& late = p.trips[1];
  EXPECT_EQ(late.tripId, "t\"1");
  EXPECT_EQ(late.headsign, "駅前, 西口");
  EXPECT_EQ(late.routeId, "R1");
  ASSERT_EQ(late.stops.size(), 2u);
  EXPECT_EQ(late.stops[0].stopId, "S,1");
  EXPECT_EQ(late.stops[1].stopSequence, 4);
  EXPECT_EQ(late.stops[1].arrival, 25 * 3600 + 90);
}

// The name is the route number followed by tt.csv. Backslashes become slashes, a slash at the end
// of the folder is not doubled, and an empty folder gives the bare name.
TEST(Timetable, PathIsBesideTheFareFileAndAMissingFileIsNoTimetable) {
  EXPECT_EQ(Timetable::pathFor("data", "12"), "data/12tt.csv");
  EXPECT_EQ(Timetable::pathFor("C:\\bus\\", "7"), "C:/bus/7tt.csv");
  EXPECT_EQ(Timetable::pathFor("", "7"), "7tt.csv");
  const Timetable::Parsed p = Timetable::load("/nonexistent/folder/7tt.csv");
  // A route without a timetable is a normal state, so a missing file gives no trips and no error.
  EXPECT_FALSE(p.error);
  EXPECT_TRUE(p.trips.empty());
  EXPECT_TRUE(Timetable::load("/dev/null").error);  // not an ordinary file
}

// A stop_index past the route's last record would step the board beyond its end: the fare
// file beside the timetable bounds it, and the refusal names line and column.
TEST(Timetable, AStopBeyondTheRoutesStopsIsRefused) {
  QTemporaryDir dir;
  // Opening for writing empties a file that is already there, so the second 3tt.csv replaces the
  // first. The QFile closes at the end of the lambda, which puts the bytes on disk before load()
  // reads them. A failed ASSERT leaves only the lambda, not the test.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // The fare file of the same route, with four stops; load() finds it beside the timetable and
  // takes its limit from it.
  write("3.hy3", DataIo::writeHy3(makeRoute(4)));
  const QByteArray head = "trip_id,service_id,headsign,stop_index,arrival,departure\n";
  write("3tt.csv", head + "t,wd,h,1,07:00:00,07:00:00\nt,wd,h,4,07:05:00,07:05:00\n");
  // Stop 4 is the last one of the route and is still allowed; the next file goes one further.
  EXPECT_FALSE(Timetable::load(dir.filePath("3tt.csv")).error);
  write("3tt.csv", head + "t,wd,h,1,07:00:00,07:00:00\nt,wd,h,5,07:05:00,07:05:00\n");
  const Timetable::Parsed beyond = Timetable::load(dir.filePath("3tt.csv"));
  ASSERT_TRUE(beyond.error);
  EXPECT_EQ(beyond.error->text(), QStringLiteral("3 行目, 4 列目: stop_index 5 は系統の停留所の数 (4) を超えます"));
  EXPECT_TRUE(beyond.trips.empty());
  // Without a readable fare file only the format's limit holds.
  QFile::remove(dir.filePath("3.hy3"));
  // The file still holds stop 5 and is now accepted, which shows that the refusal came from the
  // fare file.
  EXPECT_FALSE(Timetable::load(dir.filePath("3tt.csv")).error);
}

}  // namespace
