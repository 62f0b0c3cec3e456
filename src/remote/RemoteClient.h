// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zir4 --remote: sends one command to the running program over the session bus and says
// what came of it.
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace RemoteClient {

struct Call {
  QString method;       // D-Bus method name
  QVariantList arguments;
};

// The commands --remote takes.
QStringList commands();
// The call for a command and its arguments ("reset" takes route and section); null with why
// when they are not a command.
std::optional<Call> callFor(const QString& command, const QStringList& arguments, QString* why);

// Sends the call: 0 when done (state prints its tab-separated line on out), 1 with a message
// on err when no program answers or the call is refused.
int send(const QDBusConnection& bus, const Call& call, QTextStream& out, QTextStream& err);

}  // namespace RemoteClient
