#include <QApplication>

#include "app/Metrica.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Metrica metrica;
  metrica.start();
  return app.exec();
}
