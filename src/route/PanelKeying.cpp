// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/PanelKeying.h"

#include "route/KeypadEntry.h"
#include "route/frmCtl.h"

namespace PanelKeying {
namespace {
constexpr int kKeypadFrame = 1;

void keyDigits(frmCtl& panel, const QString& digits) {
  for (QChar c : digits)
    if (c >= '0' && c <= '9') panel.CommandButton1_Click(c.unicode() - '0');
}
}  // namespace

void keyRoute(frmCtl& panel, const QString& route, const QString& section) {
  // Double-clicking the list frame sends it behind the keypad.
  if (panel.shownFrame() != kKeypadFrame) panel.Frame1_DblClick(0);
  panel.CommandButton1_Click(KeypadEntry::kRouteKey);
  keyDigits(panel, route);
  panel.CommandButton1_Click(KeypadEntry::kSectionKey);
  keyDigits(panel, section);
}

bool keyAndReset(frmCtl& panel, const QString& route, const QString& section) {
  // The route state keys it on the panel (routeKeyed) and resets with what the keypad holds.
  RouteController& controller = panel.controller();
  controller.resetRoute(route, section);
  return controller.lastResetLoaded();
}

}  // namespace PanelKeying
