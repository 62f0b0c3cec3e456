#include <QGuiApplication>
#include <cstdio>

#include "PanelArt.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: panelart OUTPUT.png\n");
    return 2;
  }
  if (!drawPanelArt().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "panelart: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
