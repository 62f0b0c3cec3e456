// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keying a route and a section on the control panel's keypad as a user's clicks would (with
// their sounds), for the things that start a route by themselves: the command line, an
// imported feed, a trip run by its timetable.
#include <QString>

class frmCtl;

namespace PanelKeying {

// Keys "系統", the route's digits, "区間" and the section's digits and brings the keypad
// frame forward. Digits beyond what the keypad holds are dropped as the keypad drops them.
void keyRoute(frmCtl& panel, const QString& route, const QString& section);
// keyRoute, then the keypad frame's "リセット". True when the route is loaded and armed.
bool keyAndReset(frmCtl& panel, const QString& route, const QString& section);

}  // namespace PanelKeying
