// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PanelTripTarget.h"

#include "route/RouteController.h"

// Passes each call on to the route controller, which holds the position and stop names.
// resetRoute() is not asked for a result, so lastResetLoaded() is read right after it.
bool PanelTripTarget::keyAndReset(const QString& route, int section) {
  m_route.resetRoute(route, QString::number(section));
  return m_route.lastResetLoaded();
}

void PanelTripTarget::announceOpening() { m_route.announceOpening(); }
void PanelTripTarget::stepOn() { m_route.stepOn(); }
void PanelTripTarget::continueAnnouncements() { m_route.continueAnnouncements(); }
int PanelTripTarget::currentRecord() const { return m_route.currentRecord(); }
QString PanelTripTarget::stopName(int record) const { return m_route.stopName(record); }
