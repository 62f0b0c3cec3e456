// SPDX-License-Identifier: GPL-3.0-or-later
// Runs on a private session bus (dbus-run-session), never the user's own.
#include "remote/BoardRemote.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "remote/RemoteClient.h"
#include "remote/RemoteNames.h"
#include "SignalCatcher.h"

namespace {

using Command = BoardControl::Command;

// A board without a window: it refuses the commands listed in refusals, notes each click in ran
// and keeps in shown what State is to answer. Tests set refusals and shown directly and read ran
// afterwards.
class FakeBoard final : public BoardControl {
 public:
  bool canRun(Command c, QString* why) const override {
    auto refused = refusals.find(c);
    // A command with no entry in refusals may run.
    if (refused == refusals.end()) return true;
    if (why) *why = refused->second;
    return false;
  }
  bool reset(int route, int section, QString* why) override {
    // Noted before the route is looked at, so a reset that fails still counts as clicked.
    ran.push_back(QStringLiteral("reset %1 %2").arg(route).arg(section));
    if (route == 99) {
      *why = QStringLiteral("99.hy3 がありません");
      return false;
    }
    shown = {route, section, 1, QStringLiteral("駅前"), false};
    return true;
  }
  // The command's number is kept as text, which is what the table in the first test compares with.
  void run(Command c) override { ran.push_back(QString::number(int(c))); }
  State state() const override { return shown; }

  std::map<Command, QString> refusals;
  QStringList ran;
  State shown;
};

// A second connection to the bus, as another program has.
QDBusConnection otherProgram(const QString& name) {
  // Qt keeps connections by name and hands back the existing one for a name already used, so each
  // separate program in a test needs its own name.
  return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

QDBusMessage call(const QString& method, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(RemoteNames::kService, RemoteNames::kPath,
                                                  RemoteNames::kInterface, method);
  m.setArguments(args);
  return m;
}

// Calls from another connection while this one's events run, so the object can answer.
QDBusMessage callAndWait(QDBusConnection& from, const QDBusMessage& m) {
  // The call must not block: the object that answers lives in this same thread and gets its turn
  // only while events are processed.
  QDBusPendingCall pending = from.asyncCall(m);
  QDeadlineTimer deadline(10000);
  while (!pending.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // If the ten seconds run out, this is an invalid message, so the checks on the reply's type fail
  // instead of the test hanging.
  return pending.reply();
}

class BoardRemoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test's body from running.
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    QString why;
    ASSERT_TRUE(remote.publish(QDBusConnection::sessionBus(), &why)) << qPrintable(why);
  }
  FakeBoard board;
  // Declared after the board it refers to, so it is destroyed first. Each test has its own, and
  // the next SetUp can publish only if the bus name has been given up by then.
  BoardRemote remote{board};
  QDBusConnection client = otherProgram("client");
};

}  // namespace

TEST_F(BoardRemoteTest, EveryMethodClicksItsButton) {
  const std::vector<std::pair<QString, QString>> table = {
      {"Step", "1"}, {"Back", "2"}, {"Clear", "3"}, {"TapeNext", "4"}, {"TapeBack", "5"}};
  for (const auto& [method, ran] : table) {
    // Emptied for each method, so the comparison also shows that there was one click and no more.
    board.ran.clear();
    const QDBusMessage reply = callAndWait(client, call(method));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(method) << qPrintable(reply.errorMessage());
    EXPECT_EQ(board.ran, QStringList{ran}) << qPrintable(method);
  }
  board.ran.clear();
  EXPECT_EQ(callAndWait(client, call("Reset", {12, 3})).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(board.ran, QStringList{"reset 12 3"});

  const QDBusMessage state = callAndWait(client, call("State"));
  // The values come in the order of the fields that the fake's reset fills in: 12, 3, 1, the
  // stop's name and false.
  ASSERT_EQ(state.arguments().size(), 5);
  EXPECT_EQ(state.arguments()[0].toInt(), 12);
  EXPECT_EQ(state.arguments()[1].toInt(), 3);
  EXPECT_EQ(state.arguments()[2].toInt(), 1);
  EXPECT_EQ(state.arguments()[3].toString(), QStringLiteral("駅前"));
  EXPECT_FALSE(state.arguments()[4].toBool());
}

TEST_F(BoardRemoteTest, RefusedCallSaysWhyAndClicksNothing) {
  board.refusals[Command::Step] = QStringLiteral("「データ送り」は押せません");
  board.refusals[Command::Reset] = QStringLiteral("運行中です");
  QDBusMessage reply = callAndWait(client, call("Step"));
  EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(reply.errorName(), RemoteNames::kRefused);
  EXPECT_EQ(reply.errorMessage(), QStringLiteral("「データ送り」は押せません"));
  reply = callAndWait(client, call("Reset", {1, 1}));
  EXPECT_EQ(reply.errorMessage(), QStringLiteral("運行中です"));
  // Reset is still in refusals here, yet the error is about the arguments: a negative route is
  // turned down before the board is asked.
  reply = callAndWait(client, call("Reset", {-1, 1}));
  EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
  // None of the three refused calls got as far as a click.
  EXPECT_TRUE(board.ran.isEmpty());
  // A reset clicked whose route could not be loaded says so.
  board.refusals.erase(Command::Reset);
  // This time the click does happen and fails; the reason given by reset reaches the caller under
  // the same error name as a refusal.
  reply = callAndWait(client, call("Reset", {99, 1}));
  EXPECT_EQ(reply.errorName(), RemoteNames::kRefused);
  EXPECT_EQ(reply.errorMessage(), QStringLiteral("99.hy3 がありません"));
}

TEST_F(BoardRemoteTest, StopShownReachesListeners) {
  SignalCatcher catcher;
  ASSERT_TRUE(client.connect(RemoteNames::kService, RemoteNames::kPath, RemoteNames::kInterface, "StopShown",
                             &catcher, SLOT(stopShown(int, QString))));
  // The match rule reaches the bus before the signal is sent.
  callAndWait(client, call("State"));
  remote.showStop(4, QStringLiteral("市役所前"));
  // The signal travels over the bus and back, so events are run until it has been heard or ten
  // seconds have passed.
  QTRY_COMPARE_WITH_TIMEOUT(catcher.heard, QStringList{QStringLiteral("4 市役所前")}, 10000);
}

TEST_F(BoardRemoteTest, SecondProgramIsToldTheNameIsTaken) {
  FakeBoard second;
  BoardRemote other(second);
  QString why;
  // A bus name belongs to one connection, so the second program has to come with a connection of
  // its own to be refused.
  EXPECT_FALSE(other.publish(otherProgram("second"), &why));
  EXPECT_TRUE(why.contains(RemoteNames::kService)) << qPrintable(why);
  // The first still answers.
  EXPECT_EQ(callAndWait(client, call("Step")).type(), QDBusMessage::ReplyMessage);
}

TEST_F(BoardRemoteTest, CommandLineClientSendsAndReports) {
  QTextStream out, err;
  QString outText, errText;
  out.setString(&outText);
  err.setString(&errText);
  // The stop's name holds a tab, the character that separates the fields of the printed line; it
  // has to come out as a space or the line would have six fields.
  board.shown = {12, 1, 3, QStringLiteral("中央\t病院"), true};
  EXPECT_EQ(RemoteClient::send(client, *RemoteClient::callFor("state", {}, nullptr), out, err), 0);
  EXPECT_EQ(outText, QStringLiteral("12\t1\t3\t中央 病院\t1\n"));
  EXPECT_EQ(RemoteClient::send(client, *RemoteClient::callFor("reset", {"56", "2"}, nullptr), out, err), 0);
  // The state request before it left no click, and the texts "56" and "2" arrived as numbers.
  EXPECT_EQ(board.ran, QStringList{"reset 56 2"});
  board.refusals[Command::TapeNext] = QStringLiteral("テープがありません");
  // A refusal gives exit code 1 and its reason goes to the error stream.
  EXPECT_EQ(RemoteClient::send(client, *RemoteClient::callFor("tape-next", {}, nullptr), out, err), 1);
  EXPECT_TRUE(errText.contains(QStringLiteral("テープがありません"))) << qPrintable(errText);
}

TEST(RemoteClient, CommandsAndTheirArguments) {
  QString why;
  EXPECT_EQ(RemoteClient::callFor("tape-back", {}, &why)->method, "TapeBack");
  const auto reset = RemoteClient::callFor("reset", {"12", "3"}, &why);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->arguments, (QVariantList{12, 3}));
  // In turn: an argument too few, one that is not a number, a negative one, one too many, and an
  // unknown command.
  for (const auto& [command, args] : std::vector<std::pair<QString, QStringList>>{
           {"reset", {"12"}}, {"reset", {"a", "1"}}, {"reset", {"-1", "1"}}, {"step", {"1"}}, {"jump", {}}}) {
    // Cleared each time, so a reason left by the case before cannot pass for this one's.
    why.clear();
    EXPECT_FALSE(RemoteClient::callFor(command, args, &why)) << qPrintable(command);
    EXPECT_FALSE(why.isEmpty());
  }
}

TEST(RemoteClient, NoRunningProgramIsReported) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
  QTextStream out, err;
  QString outText, errText;
  out.setString(&outText);
  err.setString(&errText);
  // Nothing is published in this test, so no one owns the service name; the failure must name it
  // and print nothing as output.
  EXPECT_EQ(RemoteClient::send(QDBusConnection::sessionBus(), *RemoteClient::callFor("step", {}, nullptr), out, err),
            1);
  EXPECT_TRUE(errText.contains(RemoteNames::kService)) << qPrintable(errText);
  EXPECT_TRUE(outText.isEmpty());
}
