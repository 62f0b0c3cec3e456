// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RemoteBoardControl.h"

#include <QCoreApplication>

#include "route/RouteController.h"

namespace {

// Turns remote commands into calls on the route controller and reports its state back. reset() and
// run() call m_intervened, if one is set, before they touch the route, so a running trip cannot
// step in between; canRun() and state() do not call it.
RouteController::Command routeCommand(BoardControl::Command c) {
  switch (c) {
    case BoardControl::Command::Reset:
      return RouteController::Command::Reset;
    case BoardControl::Command::Step:
      return RouteController::Command::Step;
    case BoardControl::Command::Back:
      return RouteController::Command::Back;
    case BoardControl::Command::Clear:
      return RouteController::Command::Clear;
    case BoardControl::Command::TapeNext:
      return RouteController::Command::TapeNext;
    // TapeBack leaves the switch for the final return, so the function has a value on every path
    // without a default case.
    case BoardControl::Command::TapeBack:
      break;
  }
  return RouteController::Command::TapeBack;
}

}  // namespace

bool RemoteBoardControl::canRun(Command command, QString* why) const {
  return m_route.canRun(routeCommand(command), why);
}

bool RemoteBoardControl::reset(int route, int section, QString* why) {
  if (m_intervened) m_intervened();
  m_route.resetRoute(QString::number(route), QString::number(section));
  // The outcome has to be asked for after the reset; *why is written only on failure, and only
  // when the caller passed a pointer.
  if (m_route.lastResetLoaded()) return true;
  if (why)
    *why = QCoreApplication::translate("RemoteBoardControl", "系統 %1 区間 %2 を読み込めませんでした")
               .arg(route)
               .arg(section);
  return false;
}

void RemoteBoardControl::run(Command command) {
  if (m_intervened) m_intervened();
  switch (command) {
    case Command::Reset:
      break;  // keyed through reset()
    case Command::Step:
      m_route.step();
      break;
    case Command::Back:
      m_route.back();
      break;
    case Command::Clear:
      // The button toggles: a click clears the board, the next one shows it again.
      m_route.setCleared(!m_route.isCleared());
      break;
    case Command::TapeNext:
      m_route.tapeNext();
      break;
    case Command::TapeBack:
      m_route.tapeBack();
      break;
  }
}

BoardControl::State RemoteBoardControl::state() const {
  State s;
  s.route = int(RouteController::leadingNumber(m_route.route()));
  s.section = m_route.section();
  // With no records loaded there is no current one to report, so the record goes out as 0.
  s.record = m_route.recordCount() > 0 ? m_route.currentRecord() : 0;
  s.name = m_route.shownStopName();
  s.cleared = m_route.isCleared();
  return s;
}
