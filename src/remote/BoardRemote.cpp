// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/BoardRemote.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

#include "remote/RemoteNames.h"

// Puts a board on D-Bus and passes calls to it only when the matching button could be clicked.
// publish() takes the service name and then registers this object; until it succeeds nothing can
// be reached from outside. The button slots ask allowed() first, which sends the board's reason
// back as an error reply. State() only reads the board, without that check. The board is held by
// reference and must outlive this object.
BoardRemote::BoardRemote(BoardControl& board, QObject* parent) : QObject(parent), m_board(board) {}

BoardRemote::~BoardRemote() {
  // Without this check, a board that was refused the name could give up the one another board
  // holds on the same connection.
  if (!m_published) return;
  m_connection.unregisterObject(QString::fromLatin1(RemoteNames::kPath));
  m_connection.unregisterService(QString::fromLatin1(RemoteNames::kService));
}

bool BoardRemote::publish(const QDBusConnection& connection, QString* why) {
  // Callers that need no reason may pass null for why.
  auto refuse = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (!connection.isConnected())
    return refuse(QCoreApplication::translate("BoardRemote", "セッションバスにつながらないため、外からの操作 (D-Bus) は使えません。"));
  m_connection = connection;
  const QString service = QString::fromLatin1(RemoteNames::kService);
  // The name is asked for only as long as no other program holds it: a second program never
  // takes the first one's remote over, nor queues for it.
  QDBusConnectionInterface* bus = m_connection.interface();
  if (!bus)
    return refuse(QCoreApplication::translate("BoardRemote", "セッションバスにつながらないため、外からの操作 (D-Bus) は使えません。"));
  const QString taken = QCoreApplication::translate("BoardRemote",
                                                    "外からの操作の名前 %1 は別のメトリカが使っています。"
                                                    "このメトリカは外からの操作なしで動きます。")
                            .arg(service);
  // Held already, by another program or another board of this one: asking again would only
  // be told it is ours.
  if (bus->isServiceRegistered(service).value()) return refuse(taken);
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus->registerService(service, QDBusConnectionInterface::DontQueueService,
                           QDBusConnectionInterface::DontAllowReplacement);
  // Another program can take the name between the check above and this request, so the answer is
  // checked as well.
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
    return refuse(taken);
  if (!m_connection.registerObject(QString::fromLatin1(RemoteNames::kPath), this,
                                   QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals)) {
    // The name was taken before the object was registered, so it is given back; otherwise it would
    // stay held with no board behind it.
    bus->unregisterService(service);
    return refuse(QCoreApplication::translate("BoardRemote", "外からの操作の窓口 %1 を作れません。")
                      .arg(QString::fromLatin1(RemoteNames::kPath)));
  }
  m_published = true;
  return true;
}

bool BoardRemote::allowed(BoardControl::Command command) {
  QString why;
  if (m_board.canRun(command, &why)) return true;
  // The slots can also be called directly from within the program; then there is no message to
  // reply to and the refusal is silent.
  if (calledFromDBus()) sendErrorReply(QString::fromLatin1(RemoteNames::kRefused), why);
  return false;
}

void BoardRemote::runIfAllowed(BoardControl::Command command) {
  if (allowed(command)) m_board.run(command);
}

void BoardRemote::Step() { runIfAllowed(BoardControl::Command::Step); }
void BoardRemote::Back() { runIfAllowed(BoardControl::Command::Back); }
void BoardRemote::Clear() { runIfAllowed(BoardControl::Command::Clear); }
void BoardRemote::TapeNext() { runIfAllowed(BoardControl::Command::TapeNext); }
void BoardRemote::TapeBack() { runIfAllowed(BoardControl::Command::TapeBack); }

void BoardRemote::Reset(int route, int section) {
  // The panel's keys enter digits only: no negative number reaches a reset.
  if (route < 0 || section < 0) {
    if (calledFromDBus())
      sendErrorReply(QDBusError::InvalidArgs,
                     QCoreApplication::translate("BoardRemote", "系統と区間は 0 以上の数です: %1 %2")
                         .arg(route)
                         .arg(section));
    return;
  }
  // Reset does not go through runIfAllowed(), because run() would press the button without keying
  // the numbers. It can be refused twice: here when the button cannot be clicked, and below when
  // the route was not loaded.
  if (!allowed(BoardControl::Command::Reset)) return;
  QString why;
  if (!m_board.reset(route, section, &why) && calledFromDBus())
    sendErrorReply(QString::fromLatin1(RemoteNames::kRefused), why);
}

// The reply carries the returned route first, then the reference parameters in their order.
// RemoteClient::send() reads the five values by position, so a change here must be made there too.
int BoardRemote::State(int& section, int& record, QString& name, bool& cleared) {
  const BoardControl::State s = m_board.state();
  section = s.section;
  record = s.record;
  name = s.name;
  cleared = s.cleared;
  return s.route;
}
