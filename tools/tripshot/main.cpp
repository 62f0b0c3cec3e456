// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a short trip through the control panel's own buttons in the real program and saves a
// picture of the whole screen: route 12, section 1, then two steps forward.
//   tripshot <folder with 12.hy3> <out.png> [steps]
// Run it on a display of its own (see shot.sh); it reads and writes no settings file.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/Metrica.h"
#include "route/frmCtl.h"
#include "sound/SoundChannels.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: tripshot <sample folder> <out.png> [steps]\n");
    return 2;
  }
  if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "tripshot: no folder %s\n", argv[1]);
    return 2;
  }
  const QString out =
      QDir(QString::fromLocal8Bit(argv[2])).isRelative()
          ? QDir(QString::fromLocal8Bit(qgetenv("PWD"))).absoluteFilePath(QString::fromLocal8Bit(argv[2]))
          : QString::fromLocal8Bit(argv[2]);
  const int steps = argc > 3 ? std::atoi(argv[3]) : 2;

  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  Metrica metrica(std::move(services));
  metrica.loadIni = [] {};
  metrica.saveIni = [] {};
  metrica.start();

  QTimer::singleShot(500, [&] {
    frmCtl& panel = metrica.panel();
    for (int key : {10, 1, 2, 11, 1}) panel.CommandButton1[size_t(key)]->click();
    panel.Command1[1]->click();  // the lamp test blocks for its three seconds
    for (int i = 0; i < steps; ++i) panel.Command2[1]->click();
    QTimer::singleShot(700, [&] {
      const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      std::fprintf(stderr, "tripshot: %s %s\n", saved ? "saved" : "could not save", qPrintable(out));
      QCoreApplication::exit(saved ? 0 : 1);
    });
  });
  return app.exec();
}
