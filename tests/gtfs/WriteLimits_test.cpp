// SPDX-License-Identifier: GPL-3.0-or-later
// What a route that passes the fare file's limits is told: one message for the highest fare,
// and the real reason a stop name cannot be written.
#include <gtest/gtest.h>

#include "FeedFixture.h"
#include "formats/DataIo.h"
#include "gtfs/RouteBuild.h"

TEST(WriteLimits, TheHighestFareGetsOneMessageThatHolds) {
  struct Case {
    const char* price;
    bool fourDigits;
    int written;
    const char* message;  // the one warning about the highest fare, or none
  } cases[] = {
      {"1250", false, 1250, "最高 1250 円の運賃は 3 桁を超えます。表示器の「4 桁表示」で全桁が出ます"},
      {"1250", true, 1250, nullptr},
      {"12000", true, 12000, "最高 12000 円の運賃は表示器の 4 桁を超え、全桁は出ません"},
      {"99999", false, 32767, "運賃 99999 円は書ける上限 32767 円を超えるので 32767 円にしました (表示器に出るのは 4 桁まで)"},
  };
  for (const Case& c : cases) {
    FeedFixture fx;
    fx.files["fare_attributes.txt"] = QByteArray("fare_id,price\nF1,") + c.price + "\n";
    fx.files["fare_rules.txt"] = "fare_id\nF1\n";
    const auto loaded = fx.load();
    ASSERT_TRUE(loaded);
    Gtfs::BuildOptions options = bracketReadings();
    options.fourDigitBoard = c.fourDigits;
    const Gtfs::BuiltRoute r = Gtfs::buildRoute(*loaded->fares, loaded->patterns[0], options);
    EXPECT_EQ(r.records[3].data(1), c.written) << c.price;
    const QStringList aboutFares = r.warnings.filter(QStringLiteral(" 円"));
    QStringList highest;
    for (const QString& w : aboutFares)
      if (!w.contains(QStringLiteral("均一運賃"))) highest << w;
    EXPECT_EQ(highest, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.price;
  }
}

TEST(WriteLimits, AStopNameTooLongOrNotShiftJisSaysWhich) {
  DataIo::StopRecord record;
  record.Chimei = QString(40'000, QChar(u'駅'));  // two bytes each in Shift_JIS
  QString error;
  EXPECT_TRUE(DataIo::writeHy3({DataIo::StopRecord{}, record}, &error).isEmpty());
  EXPECT_EQ(error, QStringLiteral("2 件目の停留所名は Shift_JIS で 80000 バイトあり、上限の 65535 バイトを超えます"));
  record.Chimei = QStringLiteral("\U0001F68C");
  EXPECT_TRUE(DataIo::writeHy3({record}, &error).isEmpty());
  EXPECT_EQ(error, QStringLiteral("1 件目の停留所名には Shift_JIS で書けない文字があります"));
}
