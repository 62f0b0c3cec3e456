// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/FeedTime.h"

#include "formats/Timetable.h"


namespace Gtfs {

namespace {

// Every character a time may hold is ASCII, so the text is read the same as UTF-16 or as bytes.
template <typename Text>
std::optional<int> parseTime(const Text& text, bool* withoutSeconds) {
  const auto at = [&](qsizetype i) { return char16_t(text[i]); };
  // Digits of [from, to) as a number, or -1.
  auto number = [&](qsizetype from, qsizetype to) {
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
      const char16_t c = at(i);
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    return value;
  };
  const auto colon = [&](qsizetype from) -> qsizetype {
    for (qsizetype i = from; i < qsizetype(text.size()); ++i)
      if (at(i) == u':') return i;
    return -1;
  };
  const qsizetype first = colon(0);
  if (first < 1 || first > 3) return std::nullopt;
  const qsizetype second = colon(first + 1);
  const bool seconds = second >= 0;
  const qsizetype size = qsizetype(text.size());
  if (seconds ? (second != first + 3 || size != second + 3) : size != first + 3) return std::nullopt;
  const int h = number(0, first), m = number(first + 1, first + 3), s = seconds ? number(second + 1, second + 3) : 0;
  if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  if (withoutSeconds) *withoutSeconds = !seconds;
  return h * 3600 + m * 60 + s;
}

}  // namespace

std::optional<int> parseFeedTime(QStringView text, bool* withoutSeconds) {
  struct Units {
    QStringView s;
    char16_t operator[](qsizetype i) const { return s[i].unicode(); }
    qsizetype size() const { return s.size(); }
  };
  return parseTime(Units{text}, withoutSeconds);
}

std::optional<int> parseFeedTime(QByteArrayView text, bool* withoutSeconds) {
  // The common forms, H:MM:SS and HH:MM:SS, read straight off the bytes.
  const char* s = text.data();
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto two = [&](qsizetype at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
  const qsizetype hours = text.size() - 6;
  if ((hours == 1 || hours == 2) && s[hours] == ':' && s[hours + 3] == ':' && digit(s[0]) &&
      digit(s[hours - 1]) && digit(s[hours + 1]) && digit(s[hours + 2]) && digit(s[hours + 4]) &&
      digit(s[hours + 5])) {
    const int h = hours == 1 ? s[0] - '0' : two(0), m = two(hours + 1), sec = two(hours + 4);
    if (m > 59 || sec > 59) return std::nullopt;
    if (withoutSeconds) *withoutSeconds = false;
    return h * 3600 + m * 60 + sec;
  }
  struct Bytes {
    QByteArrayView s;
    // A byte past ASCII is no digit and no colon, whatever character it is part of.
    char16_t operator[](qsizetype i) const { return uchar(s[i]) < 0x80 ? char16_t(s[i]) : u'\xFFFF'; }
    qsizetype size() const { return s.size(); }
  };
  return parseTime(Bytes{text}, withoutSeconds);
}

// The timetable file writes times the same way.
QString formatFeedTime(int seconds) { return Timetable::formatTime(seconds); }

}  // namespace Gtfs
