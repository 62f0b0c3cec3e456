// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedTime.h"

#include "formats/Timetable.h"


namespace Gtfs {

std::optional<int> parseFeedTime(QStringView text, bool* withoutSeconds) {
  // Digits of [from, to) as a number, or -1.
  auto number = [&](qsizetype from, qsizetype to) {
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    return value;
  };
  const qsizetype first = text.indexOf(u':');
  if (first < 1 || first > 3) return std::nullopt;
  const qsizetype second = text.indexOf(u':', first + 1);
  const bool seconds = second >= 0;
  if (seconds ? (second != first + 3 || text.size() != second + 3) : text.size() != first + 3)
    return std::nullopt;
  const int h = number(0, first), m = number(first + 1, first + 3),
            s = seconds ? number(second + 1, second + 3) : 0;
  if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  if (withoutSeconds) *withoutSeconds = !seconds;
  return h * 3600 + m * 60 + s;
}

// The timetable file writes times the same way.
QString formatFeedTime(int seconds) { return Timetable::formatTime(seconds); }

}  // namespace Gtfs
