// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A running trip drives the route state with the commands the panel's buttons give.
#include "trip/TripTarget.h"

class RouteController;

class PanelTripTarget final : public TripTarget {
 public:
  explicit PanelTripTarget(RouteController& route) : m_route(route) {}

  bool keyAndReset(const QString& route, int section) override;
  void announceOpening() override;
  void stepOn() override;
  void continueAnnouncements() override;
  int currentRecord() const override;
  QString stopName(int record) const override;

 private:
  RouteController& m_route;
};
