// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Readings.h"

#include <algorithm>

namespace Gtfs {

// Gives a stop its shown name and its reading. Readings are sought from the most specific source
// to the least: the stop, its station, the whole name, then pieces of the name.
QString stopDisplayName(const Feed& feed, int stop) {
  const Stop& s = feed.stops[size_t(stop)];
  if (s.parent >= 0 && !feed.stops[size_t(s.parent)].name.isEmpty()) return feed.stops[size_t(s.parent)].name;
  return s.name;
}

QString stopReading(const Feed& feed, int stop, const ReadingFn& fallback) {
  const Stop& s = feed.stops[size_t(stop)];
  if (const auto it = feed.stopReadings.constFind(s.id); it != feed.stopReadings.constEnd()) return *it;
  if (s.parent >= 0) {
    const auto it = feed.stopReadings.constFind(feed.stops[size_t(s.parent)].id);
    if (it != feed.stopReadings.constEnd()) return *it;
  }
  const QString name = stopDisplayName(feed, stop);
  if (const auto it = feed.textReadings.constFind(name); it != feed.textReadings.constEnd()) return *it;

  // Longest known piece first at each position; what no piece covers goes to the fallback.
  const qsizetype longest = feed.longestTextReading;
  QString reading, rest;
  // Must run before a matched piece is added, or the uncovered text before it would land after it.
  auto flush = [&] {
    if (rest.isEmpty()) return;
    reading += fallback ? fallback(rest) : rest;
    rest.clear();
  };
  for (qsizetype i = 0; i < name.size();) {
    qsizetype matched = 0;
    // With readings for A and AB, the name xABy takes AB at position 1, not A; x and y go to the
    // fallback separately. The min keeps the piece within the name.
    for (qsizetype len = std::min(longest, name.size() - i); len > 0 && !matched; --len) {
      const auto it = feed.textReadings.constFind(name.mid(i, len));
      if (it == feed.textReadings.constEnd()) continue;
      flush();
      reading += *it;
      matched = len;
    }
    if (matched) {
      i += matched;
    } else {
      rest += name[i];
      ++i;
    }
  }
  flush();
  return reading;
}

}  // namespace Gtfs
