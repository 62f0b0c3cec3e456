// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Platform.h"

#include <QtGlobal>

namespace Platform {

QByteArray preferredPlatform(const Environment& env) {
  if (!env.qpaPlatform.isEmpty()) return {};
  if (env.waylandDisplay.isEmpty() || env.display.isEmpty()) return {};
  return QByteArrayLiteral("xcb;wayland");
}

Environment currentEnvironment() {
  return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
}

}  // namespace Platform
