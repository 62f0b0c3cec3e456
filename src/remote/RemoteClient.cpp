// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteClient.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "remote/RemoteNames.h"

namespace RemoteClient {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("RemoteClient", text); }

// At most nine digits, so toInt() cannot overflow: 999999999 fits in an int, while ten digits
// might not. Signs, spaces and digits outside ASCII are refused.
bool isNumber(const QString& text) {
  if (text.isEmpty() || text.size() > 9) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Events run while the reply is awaited (the caller may be the program itself, in tests).
// A reset waits for the lamp test, a step for a waited chime: a call may take seconds.
constexpr int kReplyTimeoutMs = 60000;

}  // namespace

// Also the list shown for an unknown command. It must match what callFor() takes: the names in its
// table and "reset".
QStringList commands() {
  return {QStringLiteral("step"),      QStringLiteral("back"),      QStringLiteral("reset"), QStringLiteral("clear"),
          QStringLiteral("tape-next"), QStringLiteral("tape-back"), QStringLiteral("state")};
}

std::optional<Call> callFor(const QString& command, const QStringList& arguments, QString* why) {
  // From the command typed to the slot name of BoardRemote. "reset" is absent because it alone
  // takes arguments and is handled before the lookup.
  static const QHash<QString, QString> methods = {
      {QStringLiteral("step"), QStringLiteral("Step")},         {QStringLiteral("back"), QStringLiteral("Back")},
      {QStringLiteral("clear"), QStringLiteral("Clear")},       {QStringLiteral("tape-next"), QStringLiteral("TapeNext")},
      {QStringLiteral("tape-back"), QStringLiteral("TapeBack")}, {QStringLiteral("state"), QStringLiteral("State")}};
  auto refuse = [why](const QString& text) -> std::optional<Call> {
    if (why) *why = text;
    return std::nullopt;
  };
  if (command == QLatin1String("reset")) {
    if (arguments.size() != 2 || !isNumber(arguments[0]) || !isNumber(arguments[1]))
      return refuse(tr("--remote reset には系統と区間の番号を指定します: --remote reset 12 1"));
    // The numbers are sent as integers, since D-Bus matches a call by its argument types and Reset
    // takes two ints. "reset 12 1" becomes Reset with 12 and 1.
    return Call{QStringLiteral("Reset"), {arguments[0].toInt(), arguments[1].toInt()}};
  }
  const auto found = methods.find(command);
  if (found == methods.end())
    return refuse(tr("--remote の命令は %1 のどれかです: %2").arg(commands().join(QStringLiteral(", ")), command));
  if (!arguments.isEmpty())
    return refuse(tr("--remote %1 には引数は要りません: %2").arg(command, arguments.join(' ')));
  return Call{*found, {}};
}

// Failures are told apart in order: no bus, no program holding the name, then an error reply to
// the call. Each writes one message to err and returns 1.
int send(const QDBusConnection& bus, const Call& call, QTextStream& out, QTextStream& err) {
  const QString service = QString::fromLatin1(RemoteNames::kService);
  auto fail = [&err](const QString& text) {
    err << text << Qt::endl;
    return 1;
  };
  if (!bus.isConnected()) return fail(tr("セッションバスにつながりません: 動いているメトリカに届けられません。"));
  // Without a bus interface this check is skipped and the call itself shows whether a program is
  // there.
  if (bus.interface() && !bus.interface()->isServiceRegistered(service).value())
    return fail(tr("動いているメトリカがありません (%1 が見つかりません)。").arg(service));
  QDBusMessage message = QDBusMessage::createMethodCall(service, QString::fromLatin1(RemoteNames::kPath),
                                                        QString::fromLatin1(RemoteNames::kInterface), call.method);
  message.setArguments(call.arguments);
  const QDBusMessage reply = bus.call(message, QDBus::BlockWithGui, kReplyTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // A refusal by the board carries its own reason, which is passed on to the user.
    if (reply.errorName() == QLatin1String(RemoteNames::kRefused))
      return fail(tr("メトリカが受け付けませんでした: %1").arg(reply.errorMessage()));
    // The program may have quit after the check above; the message is the same as if it had never
    // run.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
      return fail(tr("動いているメトリカがありません (%1 が見つかりません)。").arg(service));
    return fail(tr("メトリカに届きませんでした: %1").arg(reply.errorMessage()));
  }
  // Only State has values to print; the other commands succeed without output.
  if (call.method == QLatin1String("State")) {
    const QVariantList a = reply.arguments();
    // Route, section, record, name and cleared are read by position below, so any other count is
    // refused first.
    if (a.size() != 5) return fail(tr("メトリカの答えが読めません。"));
    // A tab or line break in a stop name would split the line; they print as spaces.
    QString name = a[3].toString();
    name.replace(QChar('\t'), QChar(' ')).replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
    // Route 12, section 1, record 3, not cleared, prints as 12, 1, 3, the name and 0, separated by
    // tabs.
    out << a[0].toInt() << '\t' << a[1].toInt() << '\t' << a[2].toInt() << '\t' << name << '\t'
        << (a[4].toBool() ? 1 : 0) << Qt::endl;
  }
  return 0;
}

}  // namespace RemoteClient
