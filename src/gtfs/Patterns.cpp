// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Patterns.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace Gtfs {

// Groups trips by route and exact stop sequence, then numbers each route's groups from the most
// used down. One pass over the trips joins each to a known group or opens a new one; a second
// sorts, numbers and flattens them.
std::vector<Pattern> findPatterns(const Feed& feed) {
  std::vector<std::vector<Pattern>> byRoute(feed.routes.size());
  std::vector<QHash<QByteArray, int>> seen(feed.routes.size());
  for (size_t t = 0; t < feed.trips.size(); ++t) {
    const std::vector<StopTime>& times = feed.tripStops[t];
    if (times.empty()) continue;
    const int route = feed.trips[t].route;
    // The stop list as bytes, so equal lists meet in one hash lookup.
    QByteArray key(qsizetype(times.size() * sizeof(int)), Qt::Uninitialized);
    std::vector<int> stops(times.size());
    for (size_t i = 0; i < times.size(); ++i) stops[i] = times[i].stop;
    memcpy(key.data(), stops.data(), size_t(key.size()));
    auto& patterns = byRoute[size_t(route)];
    const auto it = seen[size_t(route)].constFind(key);
    if (it != seen[size_t(route)].constEnd()) {
      patterns[size_t(*it)].trips.push_back(int(t));
      continue;
    }
    // The size before push_back is the index the new pattern will get.
    seen[size_t(route)].insert(key, int(patterns.size()));
    patterns.push_back(Pattern{route, 0, std::move(stops), {int(t)}});
  }
  std::vector<Pattern> all;
  for (auto& patterns : byRoute) {
    // Trip counts 2, 5, 5 become 5, 5, 2, numbered 1 to 3. Sorting invalidates the indexes in
    // seen, so it waits until all trips are grouped.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const Pattern& a, const Pattern& b) { return a.trips.size() > b.trips.size(); });
    for (size_t i = 0; i < patterns.size(); ++i) {
      patterns[i].number = int(i) + 1;
      all.push_back(std::move(patterns[i]));
    }
  }
  return all;
}

}  // namespace Gtfs
