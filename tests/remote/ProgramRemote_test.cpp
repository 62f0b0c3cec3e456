// SPDX-License-Identifier: GPL-3.0-or-later
// The running program driven over a private session bus (dbus-run-session), and Zir4 --remote.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "../app/AppFakes.h"
#include "SignalCatcher.h"
#include "app/Metrica.h"
#include "remote/RemoteNames.h"
#include "route/RouteController.h"
#include "route/frmCtl.h"
#include "widgets/MessageBox.h"

namespace {

// Drives a whole program from outside, by bus calls and by running the Zir4 executable, and
// compares the answers with the program's own controller. Program starts it on fake services and
// keeps the text of its message boxes; startRemote must follow before anything can be called. The
// caller, the program and its event loop share one thread, so callAndWait and remote keep
// processing events while they wait. The bus name is shared by the whole bus, which is why the
// tests also depend on whether a program is running at that moment.
struct Program {
  std::unique_ptr<Metrica> m;
  QStringList boxes;
  Program() {
    // A box would wait for a click no one makes: its text is kept instead.
    MessageBox::setHook([this](const MessageBox::Shown& box) {
      // The hook writes into this object, so the destructor has to remove it before boxes is gone.
      boxes << box.text;
      return QMessageBox::Ok;
    });
    Metrica::Services s = fakeServices();
    // No voice: the tape's buttons cannot be clicked.
    s.speech = [] { return std::unique_ptr<SpeechEngine>(); };
    m = startedProgram(std::move(s));
    // Set after the start, so that routes keyed later are looked for among the samples.
    m->settings.Text2[0] = QStringLiteral(ZIR4_DATA_DIR "/samples");
  }
  ~Program() { MessageBox::setHook({}); }
};

QDBusMessage callAndWait(const QString& method, const QVariantList& args = {}) {
  // One connection serves every call in the process; it is opened at the first call, under a name
  // of its own.
  static QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");
  QDBusMessage m = QDBusMessage::createMethodCall(RemoteNames::kService, RemoteNames::kPath,
                                                  RemoteNames::kInterface, method);
  m.setArguments(args);
  QDBusPendingCall pending = client.asyncCall(m);
  QDeadlineTimer deadline(20000);
  while (!pending.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pending.reply();
}

QString stateLine() {
  const QVariantList a = callAndWait("State").arguments();
  // An error or timed-out reply does not carry five values; the text returned then shows up in the
  // failed comparison.
  if (a.size() != 5) return QStringLiteral("no state");
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(a[0].toInt())
      .arg(a[1].toInt())
      .arg(a[2].toInt())
      .arg(a[3].toString())
      .arg(a[4].toBool() ? "true" : "false");
}

struct RemoteRun {
  // Stays -1 when the executable could not be started, and is set to it again after a crash.
  int code = -1;
  QString out, err;
};

// Zir4 --remote …, with this process's events running so that its own program can answer.
RemoteRun remote(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ZIR4_EXE), QStringList{"--remote"} + args);
  RemoteRun r;
  if (!p.waitForStarted(10000)) return r;
  QDeadlineTimer deadline(30000);
  // Waiting for the process alone would block both sides, since the child may itself be waiting
  // for an answer from this process.
  while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  p.waitForFinished(1000);
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Stop names are Japanese, so the output is read as UTF-8.
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

bool onBus() { return QDBusConnection::sessionBus().isConnected(); }

}  // namespace

TEST(ProgramRemote, EachMethodDoesWhatItsButtonDoes) {
  if (!onBus()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  Program program;
  program.m->startRemote();
  RouteController& route = program.m->panel().controller();
  SignalCatcher catcher;
  ASSERT_TRUE(QDBusConnection::sessionBus().connect(RemoteNames::kService, RemoteNames::kPath, RemoteNames::kInterface,
                                                    "StopShown", &catcher, SLOT(stopShown(int, QString))));

  // No route yet: three zeros, then an empty stop name, which leaves two spaces in a row.
  EXPECT_EQ(stateLine(), "0 0 0  false");
  EXPECT_EQ(callAndWait("Reset", {12, 1}).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(route.route(), "12");
  const QString first = route.stopName(1), second = route.stopName(2);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(stateLine(), QStringLiteral("12 1 1 %1 false").arg(first));
  EXPECT_EQ(callAndWait("Step").type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(stateLine(), QStringLiteral("12 1 2 %1 false").arg(second));
  EXPECT_EQ(callAndWait("Back").type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(route.currentRecord(), 1);
  // The signal sent by Step may arrive late, and others may have been heard around it, so the list
  // is only searched for record 2.
  QTRY_VERIFY_WITH_TIMEOUT(catcher.heard.contains(QStringLiteral("2 %1").arg(second)), 10000);

  // "表示消去" toggles, and while the board is cleared only it can be clicked.
  EXPECT_EQ(callAndWait("Clear").type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(route.isCleared());
  EXPECT_TRUE(program.m->panel().Check1->isChecked());
  const QDBusMessage refused = callAndWait("Step");
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(refused.errorName(), RemoteNames::kRefused);
  // The refused step did not move the route on.
  EXPECT_EQ(route.currentRecord(), 1);
  // The second click puts the display back, so the calls that follow are not refused for being
  // cleared.
  EXPECT_EQ(callAndWait("Clear").type(), QDBusMessage::ReplyMessage);
  EXPECT_FALSE(route.isCleared());

  // Without a voice the tape's buttons cannot be clicked.
  for (const char* method : {"TapeNext", "TapeBack"}) {
    const QDBusMessage tape = callAndWait(method);
    EXPECT_EQ(tape.type(), QDBusMessage::ErrorMessage) << method;
    EXPECT_FALSE(tape.errorMessage().isEmpty()) << method;
  }
  // A route that is not there is refused with the reason, after the click's own message.
  const QDBusMessage missing = callAndWait("Reset", {999, 1});
  EXPECT_EQ(missing.errorName(), RemoteNames::kRefused);
  // The click's message box was answered by the hook; its last text must name the route asked for.
  ASSERT_FALSE(program.boxes.isEmpty());
  EXPECT_TRUE(program.boxes.last().contains("999")) << qPrintable(program.boxes.last());
}

TEST(ProgramRemote, CommandLineWithAndWithoutARunningProgram) {
  if (!onBus()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  // Run before a Program exists, so no one on the bus has the name.
  RemoteRun r = remote({"step"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(RemoteNames::kService)) << qPrintable(r.err);

  Program program;
  program.m->startRemote();
  r = remote({"reset", "12", "1"});
  EXPECT_EQ(r.code, 0) << qPrintable(r.err);
  r = remote({"step"});
  EXPECT_EQ(r.code, 0) << qPrintable(r.err);
  r = remote({"state"});
  EXPECT_EQ(r.code, 0) << qPrintable(r.err);
  // The step moved from record 1 to 2, and the state is printed with tabs and 0 for false.
  EXPECT_EQ(r.out, QStringLiteral("12\t1\t2\t%1\t0\n").arg(program.m->panel().controller().stopName(2)));
  r = remote({"tape-next"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.err.isEmpty());

  // A second program is told the name is taken and runs on without it.
  QProcess second;
  // The copied environment carries the private bus's address, so the second program meets the
  // first one there; the offscreen platform spares it a display.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(ZIR4_EXE), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  QString told;
  QDeadlineTimer deadline(30000);
  // Ends once the name has been reported, the program has quit or 30 s have passed. The text is
  // collected because it can arrive in pieces.
  while (!told.contains(RemoteNames::kService) && second.state() == QProcess::Running && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    told += QString::fromUtf8(second.readAllStandardError());
  }
  EXPECT_TRUE(told.contains(RemoteNames::kService)) << qPrintable(told);
  EXPECT_EQ(second.state(), QProcess::Running);
  // The first program still holds the name and answers while the second is running.
  EXPECT_EQ(remote({"state"}).code, 0);
  // The second program would run on by itself, so it is killed, then waited for before its
  // QProcess is destroyed.
  second.kill();
  second.waitForFinished(5000);
}
