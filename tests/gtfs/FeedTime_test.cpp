// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedTime.h"

#include <gtest/gtest.h>

// Runs a table of time texts through both overloads of parseFeedTime, decoded text and raw bytes,
// and holds them to the same answers, then checks the text formatFeedTime gives for a count of
// seconds. Hours may run past 24, up to three digits, while minutes and seconds must stay below
// 60.
TEST(FeedTime, FormsOfTimesAFeedWrites) {
  struct Case {
    const char* text;
    int seconds;  // -1: refused
    bool withoutSeconds;
  } cases[] = {
      {"7:05:09", 7 * 3600 + 5 * 60 + 9, false},
      {"07:05:09", 7 * 3600 + 5 * 60 + 9, false},
      {"0:00:00", 0, false},
      {"25:59:59", 25 * 3600 + 59 * 60 + 59, false},
      {"999:00:00", 999 * 3600, false},
      {"8:00", 8 * 3600, true},
      {"123:45", 123 * 3600 + 45 * 60, true},
      {"1000:00:00", -1, false},  // four hour digits
      {"1000:00", -1, false},
      {"abc", -1, false},
      {"25:61:00", -1, false},
      {"25:00:60", -1, false},
      {"-1:00:00", -1, false},
      {":00:00", -1, false},
      {"7:5:00", -1, false},
      {"7:05:0", -1, false},
      {"7:05:000", -1, false},
      {"7:05:00:00", -1, false},
      {"7:05:", -1, false},
      {"7", -1, false},
      {"", -1, false},
      {"7:0a:00", -1, false},
      {"7:05:0\xef\xbc\x95", -1, false},  // a full-width digit
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so a successful parse that never sets it fails
    // the check below.
    bool withoutSeconds = !c.withoutSeconds;
    const std::optional<int> parsed = Gtfs::parseFeedTime(QString::fromUtf8(c.text), &withoutSeconds);
    // A refusal becomes -1, which no accepted time can equal.
    EXPECT_EQ(parsed.value_or(-1), c.seconds) << c.text;
    if (parsed) EXPECT_EQ(withoutSeconds, c.withoutSeconds) << c.text;
    // The same read from the file's bytes.
    bool bytesWithoutSeconds = !c.withoutSeconds;
    const std::optional<int> fromBytes = Gtfs::parseFeedTime(QByteArrayView(c.text), &bytesWithoutSeconds);
    EXPECT_EQ(fromBytes.value_or(-1), c.seconds) << c.text;
    if (fromBytes) EXPECT_EQ(bytesWithoutSeconds, c.withoutSeconds) << c.text;
  }
  // Hours are padded to two digits and do not wrap at midnight: 25 * 3600 + 3599 gives 25:59:59.
  for (const auto& [seconds, text] :
       {std::pair{0, "00:00:00"}, std::pair{7 * 3600 + 5 * 60 + 9, "07:05:09"},
        std::pair{25 * 3600 + 3599, "25:59:59"}, std::pair{999 * 3600 + 1, "999:00:01"}})
    EXPECT_EQ(Gtfs::formatFeedTime(seconds), QString::fromLatin1(text));
}
