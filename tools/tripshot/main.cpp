// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a short trip through the control panel's own buttons in the real program and saves a
// picture of the whole screen: route 12, section 1, then two steps forward.
//   tripshot <folder with 12.hy3> <out.png> [steps] [--showcase]
// --showcase first chooses the sample barcode ticket plug-in in the options as a user would,
// opens the ticket preview and switches the backlight on; the picture is taken while the
// stop's name scrolls.
// Run it on a display of its own (see shot.sh); it reads and writes no settings file.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/Metrica.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"
#include "sound/SoundChannels.h"
#include "widgets/QtSupportLibrary.h"

namespace {
// The real support library whose file chooser answers with one file, as the user would pick it.
struct ChoosingSupport : QtSupportLibrary {
  QString answer;
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override {
    return answer;
  }
};
}  // namespace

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
  const bool showcase = argc > 4 && QByteArray(argv[4]) == "--showcase";

  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();
  auto support = std::make_unique<ChoosingSupport>();
  support->answer = QDir::current().absoluteFilePath(QStringLiteral("plugins/barcode_ticket.4SP"));
  services.support = std::move(support);
  Metrica metrica(std::move(services));
  metrica.loadIni = [] {};
  metrica.saveIni = [] {};
  metrica.start();

  QTimer::singleShot(500, [&] {
    frmCtl& panel = metrica.panel();
    if (showcase) {
      metrica.settings.chkUseSeiriPrev = 1;
      metrica.options().refreshControls();
      emit metrica.options().pluginChoiceRequested();
      panel.Check4->click();      // ">>": the preview pane opens to the right
      panel.Option4[1]->click();  // "ON1"
      // Dragged back onto the screen, as a user would.
      const QRect area = panel.screen()->availableGeometry();
      panel.move(std::min(panel.x(), area.right() + 1 - panel.frameGeometry().width()), panel.y());
    }
    for (int key : {10, 1, 2, 11, 1}) panel.CommandButton1[size_t(key)]->click();
    panel.Command1[1]->click();  // the lamp test blocks for its three seconds
    for (int i = 0; i < steps; ++i) panel.Command2[1]->click();
    // Long enough for a scrolling name to have come in.
    QTimer::singleShot(showcase ? 2600 : 700, [&] {
      const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      std::fprintf(stderr, "tripshot: %s %s\n", saved ? "saved" : "could not save", qPrintable(out));
      QCoreApplication::exit(saved ? 0 : 1);
    });
  });
  return app.exec();
}
