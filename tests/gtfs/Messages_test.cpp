// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the import and the timetable reader give, as the user reads it: each placeholder
// filled, each line and column where the fault is.
#include <gtest/gtest.h>

#include <functional>

#include "FeedFixture.h"
#include "formats/Timetable.h"

namespace {

// The warnings and the refusal of pattern 1 of the feed.
QStringList built(FeedFixture& fx, bool fourDigits = false) {
  // A feed that does not load gives its load error as the only text, so a refusal at loading is
  // looked up in the list like any warning.
  QString error;
  const auto loaded = fx.load(&error);
  if (!loaded) return {error};
  Gtfs::BuildOptions options = bracketReadings();
  options.fourDigitBoard = fourDigits;
  const Gtfs::BuiltRoute r = Gtfs::buildRoute(*loaded->fares, loaded->patterns.at(0), options);
  // The refusal goes in even when it is empty. An empty text equals no expected text and holds no
  // '%', so the checks below are unaffected.
  return loaded->feed->warnings + r.warnings + QStringList(r.refusal);
}

// Replaces just the two fare files; the stops, trips and routes stay those of the fixture, whose
// stops A to D lie in zones ZA to ZD.
FeedFixture withFares(const QByteArray& prices, const QByteArray& rules) {
  FeedFixture fx;
  fx.files["fare_attributes.txt"] = prices;
  fx.files["fare_rules.txt"] = rules;
  return fx;
}

QString timetableError(const QByteArray& body) {
  const Timetable::Parsed p =
      Timetable::parse("trip_id,service_id,headsign,stop_index,arrival,departure\n" + body);
  return p.error ? p.error->text() : QStringLiteral("(read)");
}

}  // namespace

TEST(Messages, EveryTextHasItsPlaceholdersFilledAndItsPlaceRight) {
  struct Case {
    std::function<QStringList()> make;
    const char* expected;  // one of the texts made
  } cases[] = {
      {[] {
         // The four escaped bytes are one UTF-8 character, which takes two UTF-16 units in a
         // QString. One "?" is expected for it, so the replacement must go by character and not by
         // unit.
         FeedFixture fx;
         fx.files["stops.txt"] =
             "stop_id,stop_name,zone_id\nA,甲駅,Z\nB,乙町,Z\nC,丙橋,Z\nD,丁台\xF0\x9F\x9A\x8F,Z\n";
         return built(fx);
       },
       "停留所名「丁台\xF0\x9F\x9A\x8F」には Shift_JIS で書けない文字があり、「丁台?」として書きます"},
      {[] {
         FeedFixture fx;
         fx.files["stops.txt"] =
             "stop_id,stop_name,zone_id\nA,甲駅,Z\nB,乙町,Z\nC,丙橋,Z\nD,丁台\xF0\x9F\x9A\x8F,Z\n";
         return built(fx);
       },
       "放送文「次は、[丁台\xF0\x9F\x9A\x8F]です。」には Shift_JIS で書けない文字があり、? にします"},
      {[] {
         // The rule covers no ride from one stop to another, since only ZA to ZA is named. The
         // fare is still taken as flat because 210 is the only price.
         FeedFixture fx =
             withFares("fare_id,price\nF1,210\n", "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZA\n");
         return built(fx);
       },
       "R1: 運賃の規則がどれも 210 円なので、全区間 210 円の均一運賃としました"},
      {[] {
         FeedFixture fx = withFares("fare_id,price\nF1,40000\n", "fare_id\nF1\n");
         return built(fx, true);
       },
       "運賃 40000 円は書ける上限 32767 円を超えるので 32767 円にしました (表示器に出るのは 4 桁まで)"},
      {[] {
         FeedFixture fx = withFares("fare_id,price\nF1,1250\n", "fare_id\nF1\n");
         return built(fx);
       },
       "最高 1250 円の運賃は 3 桁を超えます。表示器の「4 桁表示」で全桁が出ます"},
      {[] {
         // Two prices keep this from being read as flat. A to B and B to C are covered, A to C is
         // not, and it is one of several pairs reported.
         FeedFixture fx = withFares("fare_id,price\nF1,150\nF2,160\n",
                                    "fare_id,origin_id,destination_id\nF1,ZA,ZB\nF2,ZB,ZC\n");
         return built(fx);
       },
       "運賃がありません: 甲駅 → 丙橋 (0 円にします)"},
      {[] {
         // Stops S0 to S301 make 302, one more than the fare table takes. Each arg() call fills
         // every %1 in its template, so one number serves both the id and the name.
         FeedFixture fx;
         QByteArray stops = "stop_id,stop_name,zone_id\n", times = "trip_id,stop_id,stop_sequence\n";
         for (int i = 0; i < 302; ++i) {
           stops += QStringLiteral("S%1,停留所%1,\n").arg(i).toUtf8();
           times += QStringLiteral("T1,S%1,%1\n").arg(i).toUtf8();
         }
         fx.files["stops.txt"] = stops;
         fx.files["stop_times.txt"] = times;
         return built(fx);
       },
       "R1 の系統 1: 停留所が 302 あり、運賃表の上限 301 を超えます"},
      {[] {
         FeedFixture fx;
         QByteArray stops = "stop_id,stop_name,zone_id\n", times = "trip_id,stop_id,stop_sequence\n",
                    rules = "fare_id,origin_id,destination_id\n";
         // Nine stops make 9 × 8 / 2 = 36 pairs. The rules cover the 8 neighbouring ones, and the
         // ninth rule names Z9, which no stop has: 36 - 8 = 28. F0 and F1 alternate so that the
         // two prices rule out a flat fare.
         for (int i = 0; i < 9; ++i) {
           stops += QStringLiteral("S%1,停留所%1,Z%1\n").arg(i).toUtf8();
           times += QStringLiteral("T1,S%1,%1\n").arg(i).toUtf8();
           rules += QStringLiteral("F%3,Z%1,Z%2\n").arg(i).arg(i + 1).arg(i % 2).toUtf8();
         }
         fx.files["stops.txt"] = stops;
         fx.files["stop_times.txt"] = times;
         fx.files["fare_attributes.txt"] = "fare_id,price\nF0,150\nF1,160\n";
         fx.files["fare_rules.txt"] = rules;
         return built(fx);  // 28 pairs without a fare, 20 listed
       },
       "ほかに 8 組の停留所の間に運賃がありません"},
      // The CSV reader counts a line end inside quotes as a line of the file.
      {[] {
         FeedFixture fx;
         fx.files["stops.txt"] = "stop_id,stop_name\nA,\"甲\r\n駅\"\nB,乙\nA,丙\nD,丁\n";
         return built(fx);
       },
       "stops.txt 5 行目 1 列目: stop_id A が 2 度あります"},
      // Timetable reader: a whole-file fault has no line; a line's fault names its field.
      {[] {
         return QStringList(Timetable::Error{0, 0, QStringLiteral("読めません")}.text());
       },
       "読めません"},
      {[] { return QStringList(Timetable::load("/dev/null").error->text()); },
       "通常のファイルではありません"},
      {[] { return QStringList(timetableError("t,wd,h,1,07:00:00,7:00\n")); },
       "2 行目, 6 列目: 時刻は HH:MM:SS です"},
      {[] { return QStringList(timetableError("t,wd,h,1,07:00:00,06:00:00\n")); },
       "2 行目, 6 列目: 発車が到着より前です"},
      {[] { return QStringList(timetableError("t,wd,h,1,7:00:00,7:00:00\nt,wd,h,1,7:05:00,7:05:00\n")); },
       "3 行目, 4 列目: stop_index は便ごとに増えていく順に並べます"},
      {[] { return QStringList(timetableError("t,wd,h,302,07:00:00,07:00:00\n")); },
       "2 行目, 4 列目: stop_index は 1〜301 の整数です"},
      {[] { return QStringList(timetableError("t,wd,h,301,7:00:00,7:00:00\n")); }, "(read)"},
      {[] {
         return QStringList(
             timetableError("t,wd,\"甲\r\n駅\",1,07:00:00,07:00:00\nt,wd,h,1,07:00:00,07:00:00\n"));
       },
       "4 行目, 4 列目: stop_index は便ごとに増えていく順に並べます"},
      {[] { return QStringList(timetableError("t,wd,h,1,07:00:00,07:00:00\nt,wd,h,2,06:59:00,07:00:00\n")); },
       "3 行目, 5 列目: 前の停留所の発車より前に着いています"},
      {[] { return QStringList(timetableError(",wd,h,1,07:00:00,07:00:00\n")); },
       "2 行目, 1 列目: trip_id が空です"},
  };
  for (const Case& c : cases) {
    const QStringList texts = c.make();
    // Looks for one text among all, because a feed may rightly give other warnings as well, such
    // as one for each pair without a fare.
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.expected)))
        << c.expected << "\n  got: " << texts.join("\n       ").toStdString();
    // Checks every text made, not only the expected one: a '%' left over means an arg() is
    // missing.
    for (const QString& text : texts) EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
  }
}
