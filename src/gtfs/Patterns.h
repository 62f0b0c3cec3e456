// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Route patterns: the ordered stop list that one or more trips of a route share.
#include <vector>

#include "gtfs/Feed.h"

namespace Gtfs {

struct Pattern {
  int route = 0;           // index into Feed::routes
  int number = 1;          // 1 = the pattern with the most trips of its route, then 2, …
  std::vector<int> stops;  // indexes into Feed::stops, in stop_sequence order
  std::vector<int> trips;  // indexes into Feed::trips, in the order of trips.txt
};

// Every pattern of every route, routes in the order of routes.txt. Ties in trip count keep the
// order in which the patterns first appear in trips.txt. Trips without stop times make none.
std::vector<Pattern> findPatterns(const Feed& feed);

}  // namespace Gtfs
