// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The route's timetable as the live follower matches it against a feed.
#include <vector>

#include "formats/Timetable.h"
#include "live/FollowLogic.h"

namespace LiveTrips {

Follow::TripStops fromTimetable(const Timetable::Trip& trip);
std::vector<Follow::TripStops> fromTimetable(const std::vector<Timetable::Trip>& trips);
// Whether any stop carries the feed's ids (timetables written before them have none).
bool hasFeedIds(const std::vector<Timetable::Trip>& trips);

}  // namespace LiveTrips
