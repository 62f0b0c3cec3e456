// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/Metrica.h"
#include "app/Platform.h"
#include "app/TripList.h"
#include "remote/RemoteClient.h"
#include "support/UiLanguage.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

// --help, --version, a wrong command line, the trip list and --remote end here, before any window
// system is opened, so they work without a display.
int runWithoutWindows(int argc, char** argv, const CommandLine::Options& options) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zir4"));
  UiLanguage::install(UiLanguage::choose(UiLanguage::currentEnvironment()));
  QTextStream out(stdout), err(stderr);
  if (!options.error.isEmpty()) {
    // Read again now that the translation is loaded, so the message is in the user's language.
    const QString error = CommandLine::parse(QCoreApplication::arguments()).error;
    err << (error.isEmpty() ? options.error : error) << '\n'
        << QCoreApplication::translate("CommandLine", "使い方は Zir4 --help で。") << Qt::endl;
    return 2;
  }
  if (options.sendsRemote()) {
    const auto call = RemoteClient::callFor(options.remote, options.remoteArguments, nullptr);
    return RemoteClient::send(QDBusConnection::sessionBus(), *call, out, err);
  }
  if (options.help) {
    out << CommandLine::helpText();
  } else if (options.version) {
    out << CommandLine::versionText() << '\n';
  } else {
    return TripList::print(TripList::fareFolder(), options.route, out, err);
  }
  out.flush();
  return out.status() == QTextStream::Ok && std::fflush(stdout) == 0 ? 0 : 1;
}

const char* const kNoDisplay = QT_TRANSLATE_NOOP(
    "Platform", "画面 (ディスプレイ) が見つかりません。デスクトップの中で起動するか、DISPLAY を設定してください。");

void sayNoDisplay() {
  const QString text = UiLanguage::translate(UiLanguage::choose(UiLanguage::currentEnvironment()), "Platform",
                                             kNoDisplay);
  std::fprintf(stderr, "Zir4: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

// A display that is named but cannot be reached ends in Qt's fatal error while the application
// starts: the user gets our line and status 1 instead of Qt's abort.
QtMessageHandler qtHandler = nullptr;
void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (qtHandler) qtHandler(type, context, message);
    return;
  }
  sayNoDisplay();
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Options options = CommandLine::parse(argumentsOf(argc, argv));
  if (options.windowless()) return runWithoutWindows(argc, argv, options);

  const QByteArray platform = Platform::preferredPlatform(Platform::currentEnvironment());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
  if (Platform::lacksDisplay(Platform::currentEnvironment())) {
    sayNoDisplay();
    return 1;
  }
  qtHandler = qInstallMessageHandler(noDisplayHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  QApplication::setApplicationName(QStringLiteral("Zir4"));
  UiLanguage::install(UiLanguage::choose(UiLanguage::currentEnvironment()));
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZIR4_APP_ID));
  // Closing windows never ends the program; only the confirmed quit of the panel does.
  QApplication::setQuitOnLastWindowClosed(false);
  Metrica metrica;
  metrica.startup.zoom = options.zoom;
  metrica.startup.fullScreen = options.fullScreen;
  metrica.startup.route = options.route;
  metrica.startup.section = options.section;
  metrica.startup.trip = options.trip;
  metrica.startup.speed = options.speed;
  metrica.start();
  // Once the windows are up and painted, as the user's own clicks would come.
  QTimer::singleShot(0, [&metrica] { metrica.runStartupRoute(); });
  return app.exec();
}
