// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDateTime>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/AfterFirstPaint.h"
#include "app/CommandLine.h"
#include "app/LiveList.h"
#include "app/Metrica.h"
#include "app/Platform.h"
#include "app/TripList.h"
#include "app/TripRecording.h"
#include "board/Form1.h"
#include "record/ProgressBar.h"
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
  } else if (!options.live.isEmpty()) {
    return LiveList::print(TripList::fareFolder(), options.route, options.live,
                           QDateTime::currentSecsSinceEpoch(), out, err);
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

std::atomic<bool> g_recordCancelled{false};
void cancelRecording(int) { g_recordCancelled = true; }

// --record: the trip into a video file on Qt's offscreen platform, so no display is needed.
int recordTrip(int argc, char** argv, const CommandLine::Options& options) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zir4"));
  UiLanguage::install(UiLanguage::choose(UiLanguage::currentEnvironment()));
  TripRecording::Request request;
  request.route = options.route;
  request.trip = options.trip;
  request.path = options.record;
  request.speed = options.speed.value_or(1.0);
  request.zoom = options.zoom;
  request.fps = options.fps;
  ProgressBar progress(stderr, isatty(fileno(stderr)) != 0);
  TripRecording::Hooks hooks;
  hooks.progress = &progress;
  // Ctrl-C or a closed terminal stops the recording cleanly: the temporary file goes too.
  hooks.cancelled = &g_recordCancelled;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, cancelRecording);
  const TripRecording::Result result = TripRecording::record(request, hooks);
  if (!result.ok) {
    std::fprintf(stderr, "\nZir4: %s\n", qUtf8Printable(result.error));
    return 1;
  }
  std::fprintf(stderr, "%s\n",
               qUtf8Printable(QCoreApplication::translate("TripRecording", "%1 に書き出しました (%2、%3 コマ)")
                                  .arg(QDir::toNativeSeparators(options.record),
                                       ProgressBar::duration(result.lengthMs))
                                  .arg(result.frames)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Options options = CommandLine::parse(argumentsOf(argc, argv));
  if (options.windowless()) return runWithoutWindows(argc, argv, options);
  if (options.records()) return recordTrip(argc, argv, options);

  const QByteArray platform = Platform::preferredPlatform(Platform::currentEnvironment());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
  if (Platform::lacksDisplay(Platform::currentEnvironment())) {
    sayNoDisplay();
    return 1;
  }
  qtHandler = qInstallMessageHandler(noDisplayHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  Metrica::prepareApplication();
  Metrica metrica;
  metrica.startup.zoom = options.zoom;
  metrica.startup.fullScreen = options.fullScreen;
  metrica.startup.route = options.route;
  metrica.startup.section = options.section;
  metrica.startup.trip = options.trip;
  metrica.startup.speed = options.speed;
  metrica.startup.live = options.live;
  metrica.startup.poll = options.poll;
  metrica.start();
  // The session bus waits for the windows: the first paint does not need it.
  afterFirstPaint(&metrica.board(), [&metrica] { metrica.startRemote(); });
  // Once the windows are up and painted, as the user's own clicks would come.
  QTimer::singleShot(0, [&metrica] { metrica.runStartupRoute(); });
  return app.exec();
}
