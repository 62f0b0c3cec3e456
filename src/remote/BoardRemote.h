// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The object /Board on the session bus: one method for each button of the panel and the
// state of the board. A call the button could not take now returns an error saying why.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include "remote/BoardControl.h"

class BoardRemote : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.zir4.metrica.Board")

 public:
  explicit BoardRemote(BoardControl& board, QObject* parent = nullptr);
  ~BoardRemote() override;

  // Registers the object and takes the service name on connection. False with why when the
  // bus cannot be reached or another program holds the name: the program runs on without it.
  bool publish(const QDBusConnection& connection, QString* why);
  bool published() const { return m_published; }

 public slots:
  Q_SCRIPTABLE void Step();
  Q_SCRIPTABLE void Back();
  Q_SCRIPTABLE void Reset(int route, int section);
  Q_SCRIPTABLE void Clear();
  Q_SCRIPTABLE void TapeNext();
  Q_SCRIPTABLE void TapeBack();
  // route, section, record (1-based), name, cleared
  Q_SCRIPTABLE int State(int& section, int& record, QString& name, bool& cleared);

  // The board showed a stop: forwarded as the signal StopShown.
  void showStop(int record, const QString& name) { emit StopShown(record, name); }

 signals:
  Q_SCRIPTABLE void StopShown(int record, const QString& name);

 private:
  // Runs command when its button could be clicked; else the caller gets the reason.
  void runIfAllowed(BoardControl::Command command);
  bool allowed(BoardControl::Command command);

  BoardControl& m_board;
  QDBusConnection m_connection{QString()};
  bool m_published = false;
};
