// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/Metrica.h"
#include "app/Platform.h"

int main(int argc, char** argv) {
  const QByteArray platform = Platform::preferredPlatform(Platform::currentEnvironment());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zir4"));
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zir4.metrica"));
  // Closing windows never ends the program; only the confirmed quit of the panel does.
  QApplication::setQuitOnLastWindowClosed(false);
  Metrica metrica;
  metrica.start();
  return app.exec();
}
