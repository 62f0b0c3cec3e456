// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/KeypadEntry.h"

void KeypadEntry::press(int key) {
  if (key == kRouteKey) {
    nInputTarget = -1;
    route.clear();
  } else if (key == kSectionKey) {
    nInputTarget = 0;
    section.clear();
  } else if (key >= 0 && key <= 9) {
    QString& target = nInputTarget == -1 ? route : section;
    const int limit = nInputTarget == -1 ? kRouteDigits : kSectionDigits;
    // A full display ignores further digits: keying 1, 2, 3, 4 on the section leaves 123. Pressing
    // its own key empties it first.
    if (target.size() < limit) target += QChar('0' + key);
  }
}
