// SPDX-License-Identifier: GPL-3.0-or-later
// Drops a GTFS-JP feed on the control panel of the real program (real speech), chooses a
// route in the import dialog, writes it, presses "リセット" and plays the tape's "送り", saving
// a picture of the whole screen at each stage:
//   gtfsshot <feed> <route_id> <work folder> <out prefix>
// writes <out prefix>-1-dialog.png, -2-written.png and -3-tape.png. The work folder is where the
// program starts, so the route's files go there. Run it on a display of its own (see shot.sh).
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cstdio>

#include "app/GtfsImportDialog.h"
#include "app/Metrica.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "route/VbFrame.h"
#include "route/frmCtl.h"
#include "sound/SoundChannels.h"

namespace {

void shot(const QString& path) {
  QCoreApplication::processEvents();
  const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
  std::fprintf(stderr, "gtfsshot: %s %s\n", saved ? "saved" : "could not save", qPrintable(path));
}

void waitFor(const std::function<bool()>& done) {
  QTest::qWaitFor(done, 20000);
  QTest::qWait(300);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: gtfsshot <feed> <route_id> <work folder> <out prefix>\n");
    return 2;
  }
  const QString feed = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString routeId = QString::fromLocal8Bit(argv[2]);
  const QString prefix = QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath();
  if (!QDir::setCurrent(QString::fromLocal8Bit(argv[3]))) return 2;

  Metrica::Services services;
  services.sound = std::make_unique<SilentSoundChannels>();  // chimes off; the speech is real
  Metrica metrica(std::move(services));
  metrica.loadIni = [] {};
  metrica.saveIni = [] {};
  metrica.start();

  QTimer::singleShot(500, [&] {
    frmCtl& panel = metrica.panel();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(feed)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &drop);
    std::fprintf(stderr, "gtfsshot: drop %s on the panel: %s\n", qPrintable(feed),
                 drop.isAccepted() ? "taken" : "refused");
    waitFor([&] { return metrica.gtfsImport() && !metrica.gtfsImport()->busy(); });
    GtfsImportDialog* dialog = metrica.gtfsImport();
    if (!dialog) return QCoreApplication::exit(1);
    dialog->move(0, 0);
    dialog->filter->setText(routeId);
    for (int i = 0; i < dialog->patterns->topLevelItemCount(); ++i)
      if (!dialog->patterns->topLevelItem(i)->isHidden()) {
        dialog->patterns->setCurrentItem(dialog->patterns->topLevelItem(i));
        break;
      }
    QTest::qWait(300);
    shot(prefix + "-1-dialog.png");

    dialog->writeButton->click();
    waitFor([&] { return !dialog->busy(); });
    shot(prefix + "-2-written.png");
    std::fprintf(stderr, "gtfsshot: %s\n", qPrintable(dialog->status->text()));
    dialog->close();

    panel.Command1[1]->click();  // "リセット" on the keypad frame: lamp test, then the first stop
    std::fprintf(stderr, "gtfsshot: route %s, %d stops, tape frame \"%s\"\n",
                 qPrintable(metrica.route.g_strRoute), metrica.route.g_nStopCount,
                 qPrintable(panel.grpM_Tape->caption()));
    for (int i = 0; i < 4; ++i) {
      panel.cmdTapeNext->click();
      QTest::qWait(2500);  // the line is spoken meanwhile
    }
    std::fprintf(
        stderr, "gtfsshot: after four 送り: stop %d of %d, fares %s %s %s\n", metrica.route.g_nCurStop + 1,
        metrica.route.g_nStopCount, qPrintable(metrica.board().Degit[1]->shownText()),
        qPrintable(metrica.board().Degit[2]->shownText()), qPrintable(metrica.board().Degit[3]->shownText()));
    shot(prefix + "-3-tape.png");
    QCoreApplication::exit(0);
  });
  return app.exec();
}
