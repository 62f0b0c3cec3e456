// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "board/PanelArt.h"

// Draws the board's face and writes it to the given path, as packed raw rows for a name ending in
// .rgb.z and otherwise as an image; it exits with 2 on wrong usage and 1 on a failed write.
int main(int argc, char** argv) {
  // Set before the application object, which picks its platform plug-in on construction.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: panelart OUTPUT.png | OUTPUT.rgb.z\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QImage art = drawPanelArt();
  bool written = false;
  if (out.endsWith(QLatin1String(".rgb.z"))) {
    // What the board loads: zlib-packed RGB32 rows, decoded without an image plug-in.
    QFile f(out);
    written = f.open(QIODevice::WriteOnly) &&
              f.write(qCompress(QByteArray(reinterpret_cast<const char*>(art.constBits()), art.sizeInBytes()),
                                9)) > 0;
  } else {
    written = art.save(out);
  }
  if (!written) {
    std::fprintf(stderr, "panelart: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
