// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Platform.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace Platform {

// Picks the Qt platform from three environment values. Anything the user set wins, and X is put
// first only when both displays are named.
QByteArray preferredPlatform(const Environment& env) {
  if (!env.qpaPlatform.isEmpty()) return {};
  if (env.waylandDisplay.isEmpty() || env.display.isEmpty()) return {};
  return QByteArrayLiteral("xcb;wayland");
}

bool lacksDisplay(const Environment& env) {
  const QByteArray platforms = env.qpaPlatform.isEmpty() ? QByteArrayLiteral("xcb") : env.qpaPlatform;
  // One startable entry is enough: with "xcb;wayland" and only WAYLAND_DISPLAY set, xcb is passed
  // over and wayland returns false.
  for (const QByteArray& entry : platforms.split(';')) {
    const QByteArray name = entry.split(':').first().trimmed();  // "offscreen:configfile=..."
    if (name == "xcb") {
      if (!env.display.isEmpty()) return false;
    } else if (name.startsWith("wayland")) {
      if (!env.waylandDisplay.isEmpty()) return false;
    } else if (!name.isEmpty()) {
      return false;
    }
  }
  return true;
}

Environment currentEnvironment() {
  return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
}

}  // namespace Platform
