// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/Fares.h"

#include <algorithm>

namespace Gtfs {

namespace {
// Numbers the zones named by fare rules, sorts the rules into one set per route plus one for rules
// without a route, and reads from them the cheapest fare between the stops of a pattern. FareBook
// does the sorting once in its constructor; a RouteFares then joins a route's own set with the
// shared one and builds the matrix. RouteFares keeps references and pointers into the book, and
// the book refers to the feed, so both must outlive it.
quint64 pairKey(int origin, int destination) {
  return (quint64(quint32(origin)) << 32) | quint32(destination);
}

void insertSorted(std::vector<int>& zones, int zone) {
  const auto at = std::lower_bound(zones.begin(), zones.end(), zone);
  if (at == zones.end() || *at != zone) zones.insert(at, zone);
}
}  // namespace

int FareBook::zoneId(const QString& zone) {
  if (zone.isEmpty()) return 0;
  const auto it = m_zones.constFind(zone);
  if (it != m_zones.constEnd()) return *it;
  const int id = int(m_zones.size()) + 1;
  m_zones.insert(zone, id);
  return id;
}

// Rules with a contains_id go into groups and the rest into plain, and both count toward the
// single price. A group's key includes the fare, so writing its price again with each row changes
// nothing.
void FareBook::add(FareRuleSet& set, const FareRule& rule) {
  const int price = m_feed.fares[size_t(rule.fare)].price;
  ++set.count;
  if (!set.firstPrice)
    set.firstPrice = price;
  else if (*set.firstPrice != price)
    set.mixed = true;
  const int origin = zoneId(rule.origin), destination = zoneId(rule.destination);
  if (rule.contains.isEmpty()) {
    const auto [it, added] = set.plain.try_emplace(pairKey(origin, destination), price);
    if (!added) it->second = std::min(it->second, price);
    return;
  }
  FareRuleSet::ContainsGroup& group = set.groups[{rule.fare, origin, destination}];
  group.origin = origin;
  group.destination = destination;
  insertSorted(group.zones, zoneId(rule.contains));
  group.price = price;
}

FareBook::FareBook(const Feed& feed) : m_feed(feed) {
  for (const FareRule& rule : feed.fareRules)
    add(rule.routeId.isEmpty() ? m_anyRoute : m_byRoute[rule.routeId], rule);
  // Stops can be given their zones only now that add has numbered those of the rules; done
  // earlier, a stop would get -1 for a zone that a rule does name.
  m_stopZone.reserve(feed.stops.size());
  for (const Stop& stop : feed.stops)
    m_stopZone.push_back(stop.zone.isEmpty() ? 0 : m_zones.value(stop.zone, -1));
}

const FareRuleSet& FareBook::rulesOf(const QString& routeId) const {
  const auto it = m_byRoute.constFind(routeId);
  return it == m_byRoute.constEnd() ? m_none : *it;
}

RouteFares::RouteFares(const FareBook& book, int route)
    : m_book(book), m_own(book.rulesOf(book.feed().routes[size_t(route)].id)), m_any(book.everyRouteRules()) {
  m_ruleCount = m_own.count + m_any.count;
  const bool mixed = m_own.mixed || m_any.mixed ||
                     (m_own.firstPrice && m_any.firstPrice && *m_own.firstPrice != *m_any.firstPrice);
  if (!mixed) m_single = m_own.firstPrice ? m_own.firstPrice : m_any.firstPrice;
  // A route's own contains_id rows and every route's, under one fare and zones, are one group.
  m_merged.reserve(m_own.groups.size());
  for (const auto& [key, group] : m_own.groups) {
    m_merged.push_back(group);
    const auto other = m_any.groups.find(key);
    if (other != m_any.groups.end())
      for (int zone : other->second.zones) insertSorted(m_merged.back().zones, zone);
  }
  // Pointers are taken only after m_merged has stopped growing, as a reallocation would leave them
  // dangling.
  for (const FareRuleSet::ContainsGroup& group : m_merged) m_groups.push_back(&group);
  for (const auto& [key, group] : m_any.groups)
    if (!m_own.groups.count(key)) m_groups.push_back(&group);
}

std::optional<int> RouteFares::plain(int from, int to) const {
  std::optional<int> best;
  // Zone 0 in a rule stands for any zone, so four keys cover exact and open ends. A stop in zone
  // -1 meets only rules left open at that end.
  for (const quint64 k : {pairKey(from, to), pairKey(from, 0), pairKey(0, to), pairKey(0, 0)})
    for (const FareRuleSet* set : {&m_own, &m_any}) {
      const auto it = set->plain.find(k);
      if (it != set->plain.end() && (!best || it->second < *best)) best = it->second;
    }
  return best;
}

FareMatrix RouteFares::matrix(const std::vector<int>& stops) const {
  const size_t n = stops.size();
  FareMatrix fares(n, std::vector<std::optional<int>>(n));
  std::vector<int> zones(n);
  for (size_t i = 0; i < n; ++i) zones[i] = m_book.zoneOfStop(stops[i]);
  // Plain lookups repeat for every pair of the same two zones; remember them.
  std::unordered_map<quint64, std::optional<int>> memo;
  std::vector<int> passed;
  for (size_t i = 0; i < n; ++i) {
    const int from = zones[i];
    passed.clear();
    if (!m_groups.empty() && from != 0) passed.push_back(from);
    for (size_t j = i + 1; j < n; ++j) {
      const int to = zones[j];
      auto it = memo.find(pairKey(from, to));
      if (it == memo.end()) it = memo.emplace(pairKey(from, to), plain(from, to)).first;
      std::optional<int> best = it->second;
      if (!m_groups.empty()) {
        // passed grows with j: stops in zones 1, 3, 2 give {1}, {1, 3}, {1, 2, 3}. Stops without a
        // zone add nothing, but -1 does go in, and as no group holds it, a ride through such a
        // zone matches no contains_id group.
        if (to != 0) insertSorted(passed, to);
        for (const FareRuleSet::ContainsGroup* group : m_groups) {
          if (group->origin != 0 && group->origin != from) continue;
          if (group->destination != 0 && group->destination != to) continue;
          if (group->zones != passed) continue;
          if (!best || group->price < *best) best = group->price;
        }
      }
      fares[i][j] = best;
    }
  }
  return fares;
}

}  // namespace Gtfs
