// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long the follower waits before it reads the feed again: the chosen interval while
// reads succeed; after failures, twice as long each time, never more than five minutes.
#include <QtGlobal>
#include <algorithm>

namespace RetryDelay {

inline constexpr int kLongestMs = 5 * 60 * 1000;
inline constexpr int kShortestPollSeconds = 5;
inline constexpr int kDefaultPollSeconds = 15;

// failures: reads failed in a row (0 after a good one).
inline int afterFailures(int pollMs, int failures) {
  qint64 delay = std::max(pollMs, 1);
  for (int i = 1; i < failures && delay < kLongestMs; ++i) delay *= 2;
  return int(std::min<qint64>(delay, kLongestMs));
}

inline int clampPollSeconds(int seconds) { return std::max(seconds, kShortestPollSeconds); }

}  // namespace RetryDelay
