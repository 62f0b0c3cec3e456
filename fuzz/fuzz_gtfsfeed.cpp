// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_gtfs
// A whole feed: the input is cut at 0x01 bytes into stops, routes, trips, stop_times,
// fare_attributes, fare_rules and translations; every pattern that reads is built as a route.
#include <cstddef>
#include <cstdint>

#include "gtfs/Import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QList<QByteArray> parts = bytes.split('\x01');
  static const char* names[] = {"stops.txt",           "routes.txt",     "trips.txt",       "stop_times.txt",
                                "fare_attributes.txt", "fare_rules.txt", "translations.txt"};
  Gtfs::FeedFiles files;
  for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(names)); ++i)
    files.files.insert(names[i], parts[i]);
  const Gtfs::FeedResult feed = Gtfs::parseFeed(files);
  if (!feed.feed) {
    if (!feed.error || feed.error->text().isEmpty()) __builtin_trap();
    return 0;
  }
  const std::vector<Gtfs::Pattern> patterns = Gtfs::findPatterns(*feed.feed);
  const Gtfs::FareBook book(*feed.feed);
  for (const Gtfs::Pattern& p : patterns) {
    const Gtfs::BuiltRoute route = Gtfs::buildRoute(book, p, {});
    if (route.refusal.isEmpty() && route.records.size() != p.stops.size()) __builtin_trap();
    if (route.refusal.isEmpty()) (void)Gtfs::encodeRoute(route);
  }
  return 0;
}
