// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fares between the stops of a pattern by the feed's fare rules: a rule matches when its
// route_id (empty: every route), origin_id and destination_id (empty: any zone) match, and its
// contains_id rows, taken together, name exactly the zones the ride passes; the cheapest wins.
#include <QHash>
#include <QString>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gtfs/Feed.h"

namespace Gtfs {

// matrix[i][j]: the fare from stop i to stop j of the pattern (i < j), empty when no rule matches.
using FareMatrix = std::vector<std::vector<std::optional<int>>>;

// Rules made ready for lookups: zones as small integers (0 for "any"), origin-destination
// pairs as one integer key with their cheapest price, contains_id rows grouped.
struct FareRuleSet {
  struct ContainsGroup {
    int origin = 0, destination = 0;
    std::vector<int> zones;  // sorted, each once
    int price = 0;
  };
  using GroupKey = std::tuple<int, int, int>;  // fare, origin, destination
  std::unordered_map<quint64, int> plain;      // pair key -> cheapest price
  std::map<GroupKey, ContainsGroup> groups;
  int count = 0;
  std::optional<int> firstPrice;
  bool mixed = false;  // not every rule gives firstPrice
};

// The rules of a feed grouped once: by route, and those of every route merged, so that many
// routes are resolved without walking the feed's rules again for each.
class FareBook {
 public:
  explicit FareBook(const Feed& feed);
  const Feed& feed() const { return m_feed; }
  const FareRuleSet& rulesOf(const QString& routeId) const;  // route_id equal to it
  const FareRuleSet& everyRouteRules() const { return m_anyRoute; }
  // The zone of a stop as the rules know it: 0 for none, -1 for a zone no rule names.
  int zoneOfStop(int stop) const { return m_stopZone[size_t(stop)]; }

 private:
  int zoneId(const QString& zone);
  void add(FareRuleSet& set, const FareRule& rule);

  const Feed& m_feed;
  QHash<QString, int> m_zones;
  std::vector<int> m_stopZone;
  QHash<QString, FareRuleSet> m_byRoute;
  FareRuleSet m_anyRoute;
  FareRuleSet m_none;
};

class RouteFares {
 public:
  RouteFares(const FareBook& book, int route);
  FareMatrix matrix(const std::vector<int>& stops) const;
  // The one price every rule of the route gives, when they all give the same.
  std::optional<int> singlePrice() const { return m_single; }
  bool hasRules() const { return m_ruleCount > 0; }

 private:
  std::optional<int> plain(int from, int to) const;

  const FareBook& m_book;
  const FareRuleSet& m_own;
  const FareRuleSet& m_any;
  std::vector<FareRuleSet::ContainsGroup> m_merged;  // groups of both sets under one key
  std::vector<const FareRuleSet::ContainsGroup*> m_groups;
  std::optional<int> m_single;
  int m_ruleCount = 0;
};

}  // namespace Gtfs
