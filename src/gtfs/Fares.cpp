// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Fares.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Gtfs {

namespace {
QString key(const QString& origin, const QString& destination) { return origin + QChar(0x1f) + destination; }
}  // namespace

FareBook::FareBook(const Feed& feed) : m_feed(feed) {
  for (size_t r = 0; r < feed.fareRules.size(); ++r) {
    const QString& route = feed.fareRules[r].routeId;
    if (route.isEmpty())
      m_anyRoute.push_back(int(r));
    else
      m_byRoute[route].push_back(int(r));
  }
}

const std::vector<int>& FareBook::rulesOf(const QString& routeId) const {
  const auto it = m_byRoute.constFind(routeId);
  return it == m_byRoute.constEnd() ? m_none : *it;
}

RouteFares::RouteFares(const FareBook& book, int route) : m_feed(book.feed()) {
  const Feed& feed = book.feed();
  std::map<std::tuple<int, QString, QString>, ContainsGroup> groups;
  bool mixed = false;
  auto take = [&](int r) {
    const FareRule& rule = feed.fareRules[size_t(r)];
    const int price = feed.fares[size_t(rule.fare)].price;
    ++m_ruleCount;
    if (!m_single)
      m_single = price;
    else if (*m_single != price)
      mixed = true;
    if (rule.contains.isEmpty()) {
      const QString k = key(rule.origin, rule.destination);
      const auto it = m_plain.find(k);
      if (it == m_plain.end())
        m_plain.insert(k, price);
      else
        *it = std::min(*it, price);
      return;
    }
    ContainsGroup& group = groups[{rule.fare, rule.origin, rule.destination}];
    group.origin = rule.origin;
    group.destination = rule.destination;
    group.zones.insert(rule.contains);
    group.price = price;
  };
  for (int r : book.rulesOf(feed.routes[size_t(route)].id)) take(r);
  for (int r : book.everyRouteRules()) take(r);
  if (mixed) m_single.reset();
  for (auto& [k, group] : groups) m_groups.push_back(std::move(group));
}

std::optional<int> RouteFares::plain(const QString& from, const QString& to) const {
  std::optional<int> best;
  for (const QString& k :
       {key(from, to), key(from, QString()), key(QString(), to), key(QString(), QString())}) {
    const auto it = m_plain.constFind(k);
    if (it != m_plain.constEnd() && (!best || *it < *best)) best = *it;
  }
  return best;
}

FareMatrix RouteFares::matrix(const std::vector<int>& stops) const {
  const size_t n = stops.size();
  FareMatrix fares(n, std::vector<std::optional<int>>(n));
  // Plain lookups repeat for every pair of the same two zones; remember them.
  QHash<QString, std::optional<int>> memo;
  for (size_t i = 0; i < n; ++i) {
    const QString& from = m_feed.stops[size_t(stops[i])].zone;
    QSet<QString> passed;
    if (!from.isEmpty()) passed.insert(from);
    for (size_t j = i + 1; j < n; ++j) {
      const QString& to = m_feed.stops[size_t(stops[j])].zone;
      if (!to.isEmpty()) passed.insert(to);
      const QString k = key(from, to);
      auto it = memo.find(k);
      if (it == memo.end()) it = memo.insert(k, plain(from, to));
      std::optional<int> best = *it;
      for (const ContainsGroup& group : m_groups) {
        if (!group.origin.isEmpty() && group.origin != from) continue;
        if (!group.destination.isEmpty() && group.destination != to) continue;
        if (group.zones != passed) continue;
        if (!best || group.price < *best) best = group.price;
      }
      fares[i][j] = best;
    }
  }
  return fares;
}

}  // namespace Gtfs
