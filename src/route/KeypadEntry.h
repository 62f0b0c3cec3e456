// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the keypad keys do to the route and section displays. Keys 0..9 are digits, 10 is
// "系統" and 11 is "区間". There is no delete key: a number is keyed anew after its key.
#include <QString>

class KeypadEntry {
 public:
  static constexpr int kRouteKey = 10;
  static constexpr int kSectionKey = 11;
  static constexpr int kRouteDigits = 5;
  static constexpr int kSectionDigits = 3;

  void press(int key);

  QString route;    // Label2(0)
  QString section;  // Label2(2)
  // -1 sends digits to the route, 0 to the section; digits keyed before any key go to the section.
  int nInputTarget = 0;
};
