// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fares between the stops of a pattern by the feed's fare rules: a rule matches when its
// route_id (empty: every route), origin_id and destination_id (empty: any zone) match, and its
// contains_id rows, taken together, name exactly the zones the ride passes; the cheapest wins.
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "gtfs/Feed.h"

namespace Gtfs {

// matrix[i][j]: the fare from stop i to stop j of the pattern (i < j), empty when no rule matches.
using FareMatrix = std::vector<std::vector<std::optional<int>>>;

// The rules of a feed grouped once by route, so many routes are resolved without rescanning.
class FareBook {
 public:
  explicit FareBook(const Feed& feed);
  const Feed& feed() const { return m_feed; }
  const std::vector<int>& rulesOf(const QString& routeId) const;  // route_id equal to it
  const std::vector<int>& everyRouteRules() const { return m_anyRoute; }

 private:
  const Feed& m_feed;
  QHash<QString, std::vector<int>> m_byRoute;
  std::vector<int> m_anyRoute;
  std::vector<int> m_none;
};

class RouteFares {
 public:
  RouteFares(const FareBook& book, int route);
  FareMatrix matrix(const std::vector<int>& stops) const;
  // The one price every rule of the route gives, when they all give the same.
  std::optional<int> singlePrice() const { return m_single; }
  bool hasRules() const { return m_ruleCount > 0; }

 private:
  struct ContainsGroup {
    QString origin, destination;
    QSet<QString> zones;
    int price = 0;
  };
  std::optional<int> plain(const QString& from, const QString& to) const;

  const Feed& m_feed;
  QHash<QString, int> m_plain;  // "origin\x1fdestination" -> cheapest price
  std::vector<ContainsGroup> m_groups;
  std::optional<int> m_single;
  int m_ruleCount = 0;
};

}  // namespace Gtfs
