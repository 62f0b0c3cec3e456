// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/RouteBuild.h"

#include <gtest/gtest.h>

#include <tuple>

#include "FeedFixture.h"
#include "formats/Timetable.h"
#include "gtfs/FeedTime.h"

namespace {

// Builds the first pattern of the feed. The loaded feed goes out of scope on return while the
// tests go on reading the result, so a BuiltRoute has to own or keep alive whatever it refers to.
Gtfs::BuiltRoute build(FeedFixture& fx, const Gtfs::BuildOptions& options = bracketReadings()) {
  QString error;
  const auto loaded = fx.load(&error);
  // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. The empty
  // route returned next has no records, which is why tests check a size before they index.
  EXPECT_TRUE(loaded) << error.toStdString();
  if (!loaded) return {};
  return Gtfs::buildRoute(*loaded->fares, loaded->patterns.at(0), options);
}

// Data(1..n) of a record.
std::vector<int> cells(const DataIo::StopRecord& r, int n) {
  std::vector<int> out;
  // Cells count from 1, as ticket numbers do: data(k) is what the holder of ticket k pays at this
  // stop.
  for (int k = 1; k <= n; ++k) out.push_back(r.data(k));
  return out;
}

}  // namespace

TEST(RouteBuild, ZoneFaresFillTheCellOfEachIssuedTicket) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = "fare_id,price\nF1,150\nF2,200\nF3,250\nF9,999\n";
  // One zone per stop; the cheaper of two matching rules wins; a route-less rule applies too.
  fx.files["fare_rules.txt"] =
      "fare_id,route_id,origin_id,destination_id\n"
      "F1,R1,ZA,ZB\nF2,R1,ZA,ZC\nF3,R1,ZA,ZD\nF9,R1,ZA,ZD\n"
      "F1,,ZB,ZC\nF2,R1,ZB,ZD\nF1,R1,ZC,ZD\n";
  const Gtfs::BuiltRoute r = build(fx);
  ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  // Nobody boards at D, so it needs no number of its own and repeats C's 3.
  EXPECT_EQ(r.ticketNumbers, (std::vector<int>{1, 2, 3, 3}));
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(cells(r.records[0], 4), (std::vector<int>{150, 0, 0, 0}));  // shortest ride at issue
  // Ticket 1 is the ride from A, 150. Ticket 2 is issued at this very stop and shows its shortest
  // ride, B to C, also 150 by the rule without a route.
  EXPECT_EQ(cells(r.records[1], 4), (std::vector<int>{150, 150, 0, 0}));
  EXPECT_EQ(cells(r.records[2], 4), (std::vector<int>{200, 150, 150, 0}));
  // A to D matches F3 at 250 and F9 at 999, and the lower one is kept. Ticket 2 is B to D at 200,
  // ticket 3 is C to D at 150, and no fourth ticket exists.
  EXPECT_EQ(cells(r.records[3], 4), (std::vector<int>{250, 200, 150, 0}));
  EXPECT_EQ(r.records[3].SeiriNum, 3);
  EXPECT_EQ(r.records[0].Chimei, QStringLiteral("甲駅"));
  // All six pairs of the four stops have a rule and every price fits three digits, so nothing is
  // left to warn of.
  EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
}

TEST(RouteBuild, FlatFares) {
  struct Case {
    const char* name;
    QByteArray rules;
    bool warned;
  } cases[] = {
      {"rule without zones", "fare_id,route_id,origin_id,destination_id\nF1,R1,,\n", false},
      {"rule without route", "fare_id,route_id\nF1,\n", false},
      // Only the first stop's zone named, one price: meant as flat, and said so.
      {"one price, one zone", "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZA\n", true},
  };
  for (const Case& c : cases) {
    FeedFixture fx;
    fx.files["fare_attributes.txt"] = "fare_id,price\nF1,210\n";
    fx.files["fare_rules.txt"] = c.rules;
    const Gtfs::BuiltRoute r = build(fx);
    // With one fare everywhere it does not matter where a passenger boarded, so all stops share
    // ticket 1 and the second cell stays 0.
    EXPECT_EQ(r.ticketNumbers, (std::vector<int>{1, 1, 1, 1})) << c.name;
    EXPECT_EQ(cells(r.records[3], 2), (std::vector<int>{210, 0})) << c.name;
    EXPECT_EQ(cells(r.records[0], 1), (std::vector<int>{210})) << c.name;
    EXPECT_EQ(r.warnings.size(), c.warned ? 1 : 0) << c.name;
    if (c.warned) EXPECT_NE(r.warnings.value(0).indexOf("均一運賃"), -1);
  }
}

TEST(RouteBuild, AMissingFareIsZeroAndNamesTheStops) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = "fare_id,price\nF1,150\nF2,200\n";
  fx.files["fare_rules.txt"] =
      "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZB\nF2,R1,ZA,ZC\nF1,R1,ZB,ZC\nF1,R1,ZC,ZD\nF2,R1,"
      "ZB,ZD\n";
  const Gtfs::BuiltRoute r = build(fx);
  // Five of the six pairs have a rule; only A to D has none. The two prices keep the gap from
  // being filled as a flat fare.
  EXPECT_EQ(r.records[3].data(1), 0);
  // Comparing the whole list also proves that the five covered pairs raise no warning.
  EXPECT_EQ(r.warnings, QStringList{QStringLiteral("運賃がありません: 甲駅 → 丁台 (0 円にします)")});
}

TEST(RouteBuild, ContainsIdMatchesTheZonesTheRidePasses) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = "fare_id,price\nFS,100\nFL,300\nFX,50\n";
  // FL: a ride through exactly ZA, ZB, ZC; FX names a zone no ride passes alone.
  fx.files["fare_rules.txt"] =
      "fare_id,route_id,origin_id,destination_id,contains_id\n"
      "FS,R1,,,\nFL,R1,,,ZA\nFL,R1,,,ZB\nFL,R1,,,ZC\nFX,R1,ZB,,ZQ\n";
  // The lowest matching price wins, so FS, which fits every ride, must cost more than FL for a
  // match of FL to show. FX at 50 would undercut both if it ever matched.
  fx.files["fare_attributes.txt"] = "fare_id,price\nFS,400\nFL,300\nFX,50\n";
  const Gtfs::BuiltRoute r = build(fx);
  EXPECT_EQ(r.records[2].data(1), 300);  // A→C passes ZA ZB ZC
  EXPECT_EQ(r.records[3].data(1), 400);  // A→D passes ZD too
  EXPECT_EQ(r.records[1].data(1), 400);  // A→B passes only two
}

TEST(RouteBuild, ALongPatternSharesTicketNumbersOrIsRefusedWithTheCountNeeded) {
  // 40 stops; fares rise by 10 every 2 stops (zones of two stops), so 20 numbers; with a zone
  // a stop, 39 (nobody boards at the last stop, so it shares the number before it).
  auto feed = [](int stopsPerZone) {
    FeedFixture fx;
    QByteArray stops = "stop_id,stop_name,zone_id\n", times = "trip_id,stop_id,stop_sequence\n",
               fares = "fare_id,price\n", rules = "fare_id,origin_id,destination_id\n";
    // Two stops a zone give 40 / 2 = 20 zones, one stop a zone gives 40.
    const int n = 40, zones = n / stopsPerZone;
    for (int i = 0; i < n; ++i) {
      stops += QStringLiteral("S%1,停留所%1,Z%2\n").arg(i).arg(i / stopsPerZone).toUtf8();
      times += QStringLiteral("T1,S%1,%1\n").arg(i).toUtf8();
    }
    // b starts at a, so a ride inside one zone has a fare too, 150. Only forward pairs are
    // written, as the trip never runs back. Each pair of zones gets its own fare_id, with 10 added
    // for each zone further on.
    for (int a = 0; a < zones; ++a)
      for (int b = a; b < zones; ++b) {
        fares += QStringLiteral("F%1_%2,%3\n").arg(a).arg(b).arg(150 + 10 * (b - a)).toUtf8();
        rules += QStringLiteral("F%1_%2,Z%1,Z%2\n").arg(a).arg(b).toUtf8();
      }
    fx.files["stops.txt"] = stops;
    fx.files["stop_times.txt"] = times;
    fx.files["fare_attributes.txt"] = fares;
    fx.files["fare_rules.txt"] = rules;
    return build(fx);
  };
  const Gtfs::BuiltRoute shared = feed(2);
  ASSERT_TRUE(shared.refusal.isEmpty()) << shared.refusal.toStdString();
  // Both stops of a zone charge the same to every later stop, so they can share a number, and 20
  // zones need 20 numbers.
  EXPECT_EQ(shared.ticketCount, 20);
  EXPECT_EQ(shared.records[39].SeiriNum, 20);
  // S39 lies in zone 19, so ticket 1 from zone 0 pays 150 + 10 × 19 = 340. Ticket 20 was issued in
  // zone 19 itself and pays 150; cell 21 is past the last number and stays 0.
  EXPECT_EQ(shared.records[39].data(1), 150 + 190);
  EXPECT_EQ(shared.records[39].data(20), 150);
  EXPECT_EQ(shared.records[39].data(21), 0);

  const Gtfs::BuiltRoute refused = feed(1);
  EXPECT_EQ(refused.refusal, QStringLiteral("R1 の系統 1: 整理券番号が 39 必要で、表示器の 32 を超えます"));
  // A refused route carries no records, so a caller cannot write half a fare table.
  EXPECT_TRUE(refused.records.empty());
}

TEST(RouteBuild, NamesReadingsAndTheScript) {
  FeedFixture fx;
  // A has the parent station P, and it is the station's name, without the platform, that the
  // record and the announcement are expected to use.
  fx.files["stops.txt"] =
      "stop_id,stop_name,parent_station,zone_id\n"
      "P,甲駅,,\nA,甲駅1番のりば,P,Z\nB,乙町,,Z\nC,丙橋南,,Z\nD,丁台\xF0\x9F\x9A\x8F,,Z\n";
  fx.files["stop_times.txt"] = "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\nT1,D,4\nT1,A,5\n";
  fx.files["translations.txt"] = "trans_id,lang,translation\n甲駅,ja-Hrkt,こうえき\n丙橋,ja-Hrkt,へいばし\n";
  const Gtfs::BuiltRoute r = build(fx);
  ASSERT_EQ(r.records.size(), 5u);  // a circular pattern keeps both ends
  EXPECT_EQ(r.records[0].Chimei, QStringLiteral("甲駅"));
  EXPECT_EQ(r.records[4].Chimei, QStringLiteral("甲駅"));
  EXPECT_EQ(r.records[3].Chimei, QStringLiteral("丁台?"));
  // One opening line, then one line for each stop after the first: tape[k] announces records[k].
  ASSERT_EQ(r.tape.size(), 5u);
  EXPECT_EQ(r.tape[0],
            (mdlM_Tape::TapeLine{QStringLiteral("このバスは、1系統 甲丁線、丁台行きです。"), 0, 0}));
  // A name without a reading is put in brackets. A reading replaces the text it covers and stands
  // without them, so a name known in part, as in the next line, mixes both.
  EXPECT_EQ(r.tape[1].Text, QStringLiteral("次は、[乙町]です。"));
  EXPECT_EQ(r.tape[2].Text, QStringLiteral("次は、へいばし[南]です。"));  // a reading of a piece
  EXPECT_EQ(r.tape[4], (mdlM_Tape::TapeLine{QStringLiteral("次は、こうえきです。"), 1, 0}));
  // filter() keeps the texts that contain the given words, so the test holds whatever other
  // warnings the feed gives.
  EXPECT_TRUE(r.warnings.filter("Shift_JIS").size() >= 1);
  EXPECT_TRUE(r.warnings.filter("運賃がありません").size() >= 1);  // no fares at all
}

TEST(RouteBuild, FaresAboveNineHundredNinetyNineAreKeptAndWarnedOfUnlessTheBoardHasFourDigits) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = "fare_id,price\nF1,1250\n";
  fx.files["fare_rules.txt"] = "fare_id\nF1\n";
  // Every build() loads the feed anew from fx.files, so the calls do not affect each other.
  EXPECT_EQ(build(fx).records[3].data(1), 1250);
  EXPECT_EQ(build(fx).warnings.filter("4 桁表示").size(), 1);
  Gtfs::BuildOptions four = bracketReadings();
  four.fourDigitBoard = true;
  EXPECT_TRUE(build(fx, four).warnings.isEmpty());
}

TEST(RouteBuild, TimetableByFirstDepartureWithTimesPastMidnight) {
  FeedFixture fx;
  // LATE stands first in the file but leaves at 23:59, so EARLY must come first in the timetable.
  // Each trip gives four rows: 0 to 3 are EARLY, 4 to 7 are LATE.
  fx.files["trips.txt"] =
      "route_id,service_id,trip_id,trip_headsign\nR1,平日,LATE,丁台\nR1,平日,EARLY,丁台\n";
  fx.files["stop_times.txt"] =
      "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign\n"
      "LATE,23:58:00,23:59:00,A,1,\nLATE,,,B,2,\nLATE,,,C,3,\"丁台, 車庫\"\nLATE,24:05:00,24:05:00,D,4,\n"
      "EARLY,6:00:00,6:00:00,A,1,\nEARLY,6:01:00,6:01:00,B,2,\nEARLY,6:02:00,6:02:30,C,3,\nEARLY,6:03:00,6:"
      "03:00,D,4,\n";
  const Gtfs::BuiltRoute r = build(fx);
  ASSERT_EQ(r.timetable.size(), 8u);
  EXPECT_EQ(r.timetable[0].tripId, "EARLY");
  EXPECT_EQ(r.timetable[2].departure, "06:02:30");
  // LATE leaves A at 23:59 and reaches D at 24:05, 6 minutes over three hops, so B falls at 24:01
  // and C at 24:03. The count starts from the departure at A, not the arrival at 23:58. Hours run
  // on past 24 so that later stops still sort after earlier ones.
  EXPECT_EQ(r.timetable[5].arrival, "24:01:00");  // untimed stops in proportion
  EXPECT_EQ(r.timetable[6].arrival, "24:03:00");
  EXPECT_EQ(r.timetable[7].stopIndex, 4);
  EXPECT_EQ(Timetable::write(r.timetable).split('\n').value(7),
            QStringLiteral("LATE,平日,\"丁台, 車庫\",3,24:03:00,24:03:00,C,3,R1").toUtf8());
  EXPECT_EQ(Timetable::write(r.timetable).split('\n').value(0),
            "trip_id,service_id,headsign,stop_index,arrival,departure,stop_id,stop_sequence,route_id");
}

// The digits in the name give the number, and leading zeros drop out. If that number is taken, the
// lowest free one is used: with 56 and 1 taken, 2. A name without digits, and 123456, go straight
// to the lowest free number.
TEST(RouteBuild, RouteNumberComesFromTheShortNameWhenFree) {
  auto never = [](int) { return false; };
  EXPECT_EQ(Gtfs::chooseRouteNumber(QStringLiteral("川56"), never), 56);
  EXPECT_EQ(Gtfs::chooseRouteNumber(QStringLiteral("056"), never), 56);
  EXPECT_EQ(Gtfs::chooseRouteNumber(QStringLiteral("川56"), [](int n) { return n == 56 || n == 1; }), 2);
  EXPECT_EQ(Gtfs::chooseRouteNumber(QStringLiteral("123456"), never), 1);
  EXPECT_EQ(Gtfs::chooseRouteNumber(QStringLiteral("循環"), [](int n) { return n < 3; }), 3);
}

// Trips the program could not run are left out, each named with the stop at fault, and what is
// written is a timetable the program reads.
TEST(RouteBuild, TripsWithTimesThatCannotBeRunAreLeftOutNamingTheStop) {
  FeedFixture fx;
  fx.files["trips.txt"] =
      "route_id,service_id,trip_id\nR1,平日,OK\nR1,平日,BACK\nR1,平日,EARLY\nR1,平日,NOFIRST\nR1,平日,"
      "NOLAST\n";
  QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  // Each row is trip, arrival, departure and stop; empty times make an untimed stop. Each trip but
  // OK has one fault, so each warning can be tied to one stop.
  const char* rows[][4] = {
      {"OK", "7:00:00", "7:00:00", "A"},
      {"OK", "", "", "B"},
      {"OK", "7:10:00", "7:10:00", "C"},
      {"OK", "7:20:00", "7:20:00", "D"},
      {"BACK", "8:00:00", "8:00:00", "A"},
      {"BACK", "8:05:00", "8:06:00", "B"},
      {"BACK", "8:04:00", "8:04:00", "C"},
      {"BACK", "8:20:00", "8:20:00", "D"},
      {"EARLY", "9:00:00", "9:00:00", "A"},
      {"EARLY", "9:05:00", "9:04:00", "B"},
      {"EARLY", "9:10:00", "9:10:00", "C"},
      {"EARLY", "9:20:00", "9:20:00", "D"},
      {"NOFIRST", "", "", "A"},
      {"NOFIRST", "10:05:00", "10:05:00", "B"},
      {"NOFIRST", "10:10:00", "10:10:00", "C"},
      {"NOFIRST", "10:20:00", "10:20:00", "D"},
      {"NOLAST", "11:00:00", "11:00:00", "A"},
      {"NOLAST", "11:05:00", "11:05:00", "B"},
      {"NOLAST", "11:10:00", "11:10:00", "C"},
      {"NOLAST", "", "", "D"},
  };
  // The sequence runs on over all trips, 1 to 20. That is enough, since within a trip it only has
  // to rise.
  int sequence = 0;
  for (const auto& r : rows)
    times += QStringLiteral("%1,%2,%3,%4,%5\n").arg(r[0], r[1], r[2], r[3]).arg(++sequence).toUtf8();
  fx.files["stop_times.txt"] = times;
  const Gtfs::BuiltRoute r = build(fx);
  // BACK reaches C at 8:04 after leaving B at 8:06, and EARLY leaves B at 9:04 before arriving at
  // 9:05. NOFIRST and NOLAST lack a time at one end, so there is nothing to interpolate from. The
  // warnings come in the order of the trips.
  EXPECT_EQ(r.warnings.filter("時刻表に入れません"),
            QStringList({"便 BACK は停留所 丙橋 (C) で前の停留所の発車より前に着くので、時刻表に入れません",
                         "便 EARLY は停留所 乙町 (B) で着く前に発車するので、時刻表に入れません",
                         "便 NOFIRST は停留所 甲駅 (A) に時刻がないので、時刻表に入れません",
                         "便 NOLAST は停留所 丁台 (D) に時刻がないので、時刻表に入れません"}));
  // Only the four stops of OK remain. Its untimed B lies halfway between 7:00 and 7:10, hence
  // 07:05:00.
  ASSERT_EQ(r.timetable.size(), 4u);
  EXPECT_EQ(r.timetable[1].arrival, "07:05:00");
  // Reads the written text back, because the reader refuses times that run backwards: a bad trip
  // that slipped through would show here as an error.
  const Timetable::Parsed read = Timetable::parse(Timetable::write(r.timetable));
  ASSERT_FALSE(read.error) << read.error->text().toStdString();
  ASSERT_EQ(read.trips.size(), 1u);
  EXPECT_EQ(read.trips[0].tripId, "OK");
}

TEST(RouteBuild, NamesFallBackAndPlatformsAreMarked) {
  FeedFixture fx;
  fx.files["stops.txt"] =
      "stop_id,stop_name,zone_id,parent_station\n"
      "A,甲駅１番のりば,ZA,\nB,乙〜町,ZB,\nC,丙橋−南,ZC,\nD,丁台,ZD,\n";
  // With both names empty the route goes by its route_id, R1, in the tape and in routeName. There
  // is no trip_headsign either, so the last stop serves as destination, bracketed for want of a
  // reading.
  fx.files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,,\n";
  fx.files["trips.txt"] = "route_id,service_id,trip_id\nR1,平日,T1\n";
  fx.files["fare_attributes.txt"] = "fare_id,price\nF1,40000\n";
  fx.files["fare_rules.txt"] = "fare_id\nF1\n";
  const Gtfs::BuiltRoute r = build(fx);
  ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  EXPECT_EQ(r.tape[0].Text, QStringLiteral("このバスは、R1、[丁台]行きです。"));
  EXPECT_EQ(r.routeName, "R1");
  // One flag for each stop. A is marked by its name alone, written with a full-width digit; it has
  // no parent station to take a name from, so the name keeps its platform.
  EXPECT_EQ(r.platforms, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(r.records[0].Chimei, QStringLiteral("甲駅１番のりば"));
  // 〜 and − have their Shift_JIS bytes: no "?" and no warning.
  EXPECT_EQ(r.records[1].Chimei, QStringLiteral("乙〜町"));
  EXPECT_TRUE(r.warnings.filter("Shift_JIS").isEmpty()) << r.warnings.join('\n').toStdString();
  EXPECT_EQ(Gtfs::encodeRoute(r).error, QString());
  // Without a headsign the trips go to their last stop.
  EXPECT_EQ(r.timetable.front().headsign, QStringLiteral("丁台"));
  // A fare past what a cell holds stays at the largest it can, never wrapping round.
  EXPECT_EQ(r.records[3].data(1), 32767);
  // Many cells are cut to the limit, yet the fare is reported once.
  EXPECT_EQ(r.warnings.filter("32767").size(), 1);

  fx.files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,7,\n";
  EXPECT_EQ(build(fx).tape[0].Text, QStringLiteral("このバスは、7、[丁台]行きです。"));
}

TEST(RouteBuild, AOneStopPatternIsRefused) {
  FeedFixture fx;
  fx.files["stop_times.txt"] = "trip_id,stop_id,stop_sequence\nT1,A,1\n";
  EXPECT_EQ(build(fx).refusal, QStringLiteral("R1 の系統 1: 停留所が 1 つだけで、走る区間がありません"));
}

// Every rule the same price with pairs no rule covers: flat. A later rule of another price: not.
TEST(RouteBuild, FlatOnlyWhenEveryRuleGivesOnePrice) {
  // The rules cover A to B and B to C only. With both prices 210, A to D becomes 210 as a flat
  // fare; with 210 and 230 it stays 0 and is reported missing. The two warnings exclude each
  // other, which the last check relies on.
  struct Case {
    QByteArray prices;
    int aToD;
    bool flat;
  } cases[] = {{"fare_id,price\nF1,210\nF2,210\n", 210, true}, {"fare_id,price\nF1,210\nF2,230\n", 0, false}};
  for (const Case& c : cases) {
    FeedFixture fx;
    fx.files["fare_attributes.txt"] = c.prices;
    fx.files["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZB\nF2,R1,ZB,ZC\n";
    const Gtfs::BuiltRoute r = build(fx);
    EXPECT_EQ(r.records[3].data(1), c.aToD) << c.prices.toStdString();
    EXPECT_EQ(r.warnings.filter("均一運賃").size(), c.flat ? 1 : 0) << c.prices.toStdString();
    EXPECT_EQ(r.warnings.filter("運賃がありません").isEmpty(), c.flat) << c.prices.toStdString();
  }
}

// contains_id rows of one fare, some naming the route and some none, make one set of zones.
TEST(RouteBuild, ContainsIdRowsOfTheRouteAndOfEveryRouteAreOneGroup) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = "fare_id,price\nFS,400\nFL,300\n";
  fx.files["fare_rules.txt"] =
      "fare_id,route_id,origin_id,destination_id,contains_id\n"
      "FS,R1,,,\nFL,R1,,,ZA\nFL,,,,ZB\nFL,R1,,,ZC\n";
  const auto loaded = fx.load();
  ASSERT_TRUE(loaded);
  // Asks for the fares directly, without building a route: m[from][to] goes by position in the
  // pattern, from 0.
  const Gtfs::FareMatrix m = Gtfs::RouteFares(*loaded->fares, 0).matrix(loaded->patterns[0].stops);
  // Grouped apart, FL's rows would ask for ZA with ZC, and for ZB alone. Neither is what A to C
  // passes, and the fare would be FS's 400.
  EXPECT_EQ(m[0][2], 300);  // passes ZA ZB ZC
  EXPECT_EQ(m[0][1], 400);
  EXPECT_EQ(m[1][2], 400);
}

TEST(RouteBuild, ContainsIdRulesKeepTheirOriginAndDestination) {
  // FO: a ride passing ZB and ZC, from ZB only; FD: passing ZA and ZB, ending at ZB only.
  const QByteArray matching =
      "fare_id,route_id,origin_id,destination_id,contains_id\n"
      "FS,R1,,,\nFO,R1,ZB,,ZB\nFO,R1,ZB,,ZC\nFD,R1,,ZB,ZA\nFD,R1,,ZB,ZB\n";
  // The same zones, but from ZA and to ZC: no ride both passes them and starts or ends there.
  const QByteArray elsewhere =
      "fare_id,route_id,origin_id,destination_id,contains_id\n"
      "FS,R1,,,\nFO,R1,ZA,,ZB\nFO,R1,ZA,,ZC\nFD,R1,,ZC,ZA\nFD,R1,,ZC,ZB\n";
  // FS at 400 fits every ride, so a cell of 400 means that neither FO nor FD matched.
  for (const auto& [rules, bToC, aToB] : {std::tuple{matching, 120, 130}, std::tuple{elsewhere, 400, 400}}) {
    FeedFixture fx;
    fx.files["fare_attributes.txt"] = "fare_id,price\nFS,400\nFO,120\nFD,130\n";
    fx.files["fare_rules.txt"] = rules;
    const auto loaded = fx.load();
    ASSERT_TRUE(loaded);
    const Gtfs::FareMatrix m = Gtfs::RouteFares(*loaded->fares, 0).matrix(loaded->patterns[0].stops);
    EXPECT_EQ(m[1][2], bToC) << rules.toStdString();
    EXPECT_EQ(m[0][1], aToB) << rules.toStdString();
    // A to C passes three zones and each set has two, so both rule files leave it at 400: the
    // zones must match exactly, not just be included.
    EXPECT_EQ(m[0][2], 400) << rules.toStdString();
  }
}

TEST(RouteBuild, ReadingsOfAStationAndOfOneCharacterPieces) {
  FeedFixture fx;
  // The station is the first stop of the file (index 0); B has no station.
  fx.files["stops.txt"] =
      "stop_id,stop_name,parent_station,zone_id\n"
      "P,甲駅,,\nA,甲駅のりば,P,Z\nB,乙町南,,Z\nC,丙,,Z\nD,丁台,,Z\n";
  fx.files["translations.txt"] =
      "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
      "stops,stop_name,ja-Hrkt,こうえき,P,,\n";
  // The reading belongs to record P alone, so D must stay bracketed.
  const Gtfs::BuiltRoute byRecord = build(fx);
  EXPECT_EQ(byRecord.tape[3].Text, QStringLiteral("次は、[丁台]です。"));
  // Loads the feed again because build() does not hand it out, and stopReading() needs the feed
  // itself.
  const Gtfs::LoadResult loaded = Gtfs::loadFeed(fx.write());
  ASSERT_TRUE(loaded.loaded);
  EXPECT_EQ(Gtfs::stopReading(*loaded.loaded->feed, 1, {}), QStringLiteral("こうえき"));
  // Index 0 is a real station here, so a stop without a parent must not be taken for a child of
  // stop 0: B keeps its own name and does not get P's reading.
  EXPECT_EQ(Gtfs::stopReading(*loaded.loaded->feed, 2, {}), QStringLiteral("乙町南"));

  fx.files["translations.txt"] =
      "trans_id,lang,translation\n南,ja-Hrkt,みなみ\n丙,ja-Hrkt,へい\n町,ja-Hrkt,まち\n";
  const Gtfs::BuiltRoute pieces = build(fx);
  // The name is pieced together from left to right: 乙 has no reading and is bracketed, 町 and 南
  // each have one. The single character 丙 in the next line is covered whole.
  EXPECT_EQ(pieces.tape[1].Text, QStringLiteral("次は、[乙]まちみなみです。"));
  EXPECT_EQ(pieces.tape[2].Text, QStringLiteral("次は、へいです。"));
}

// Rows point into the shared time texts: a text, once made, stays where it is.
TEST(RouteBuild, SharedTimeTextsStayWhereRowsPointIntoThem) {
  Gtfs::RowTexts texts;
  // The second round starts with the texts of the first already made, so it also covers a store
  // that is not empty.
  for (const int seconds : {7 * 3600, 100 * 3600}) {
    // constData() does not detach, so this is the address of the stored text itself and not of a
    // copy.
    const QChar* at = texts.time(seconds).constData();
    const qsizetype size = texts.time(seconds).size();
    // Makes further texts both below and above the one held, up to 200 hours, to give the store
    // every chance to grow and move.
    for (const int other : {5, 99 * 3600, 101 * 3600, 3 * 24 * 3600 + 1, 200 * 3600}) texts.time(other);
    // Reads through the old address, so it fails if the characters moved or were overwritten. The
    // next check adds that asking again gives the same text and not a new one.
    EXPECT_EQ(QString(at, size), Gtfs::formatFeedTime(seconds));
    EXPECT_EQ(texts.time(seconds).constData(), at);
  }
}
