// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which Qt platform the program asks for before QApplication exists.
#include <QByteArray>

namespace Platform {

struct Environment {
  QByteArray qpaPlatform;     // QT_QPA_PLATFORM as the user set it
  QByteArray waylandDisplay;  // WAYLAND_DISPLAY
  QByteArray display;         // DISPLAY: set when XWayland serves X clients
};

// Wayland lets no client place its own windows, so the board's saved and start-up positions
// would be lost there. With XWayland at hand the program runs as an X client instead; Qt
// falls back to Wayland if its X plug-in cannot start. Empty: leave Qt's own choice alone.
QByteArray preferredPlatform(const Environment& env);

// True when the platform Qt would start (QT_QPA_PLATFORM, else X11) needs a display that
// no variable names: Qt would abort at start. Platforms without a display (offscreen) need none.
bool lacksDisplay(const Environment& env);

Environment currentEnvironment();

}  // namespace Platform
