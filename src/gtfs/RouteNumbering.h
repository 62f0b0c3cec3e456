// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Route numbers for every pattern of a feed at once. Each route's pattern 1 is keyed by the
// number its route_short_name shows, so it is reserved before any other pattern is numbered:
// otherwise the extra patterns of early routes would take the numbers of later routes.
#include <QSet>
#include <functional>
#include <vector>

#include "gtfs/Patterns.h"

namespace Gtfs {

class RouteNumbering {
 public:
  // taken: numbers already in use outside the import (files in the folder).
  RouteNumbering(const Feed& feed, const std::vector<Pattern>& patterns, std::function<bool(int)> taken);
  // The number of patterns[i], 0 when no number is free. Ask in the patterns' order.
  int take(size_t i);
  // patterns[i] is not written after all: its reserved number goes back.
  void release(size_t i);

 private:
  bool taken(int n) const;

  const Feed& m_feed;
  const std::vector<Pattern>& m_patterns;
  std::function<bool(int)> m_taken;
  std::vector<int> m_reserved;  // per pattern, 0 for none
  QSet<int> m_reservedNumbers, m_used;
};

}  // namespace Gtfs
