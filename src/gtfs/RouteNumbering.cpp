// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/RouteNumbering.h"

#include "gtfs/RouteFiles.h"

namespace Gtfs {

RouteNumbering::RouteNumbering(const Feed& feed, const std::vector<Pattern>& patterns,
                               std::function<bool(int)> taken)
    : m_feed(feed), m_patterns(patterns), m_taken(std::move(taken)), m_reserved(patterns.size(), 0) {
  // The first route to show a number gets it; a later one of the same short name is numbered
  // with the rest.
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (patterns[i].number != 1) continue;
    const int wanted = shortNameNumber(feed.routes[size_t(patterns[i].route)].shortName);
    if (wanted == 0 || m_reservedNumbers.contains(wanted) || m_taken(wanted)) continue;
    m_reserved[i] = wanted;
    m_reservedNumbers.insert(wanted);
  }
}

bool RouteNumbering::taken(int n) const {
  return m_used.contains(n) || m_reservedNumbers.contains(n) || m_taken(n);
}

int RouteNumbering::take(size_t i) {
  int number = m_reserved[i];
  if (number == 0)
    number = chooseRouteNumber(m_feed.routes[size_t(m_patterns[i].route)].shortName,
                               [this](int n) { return taken(n); });
  if (number > 0) m_used.insert(number);
  return number;
}

void RouteNumbering::release(size_t i) {
  if (m_reserved[i] == 0) return;
  m_reservedNumbers.remove(m_reserved[i]);
  m_used.remove(m_reserved[i]);
  m_reserved[i] = 0;
}

}  // namespace Gtfs
