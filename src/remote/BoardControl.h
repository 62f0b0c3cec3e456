// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the remote control reaches of the running board: the panel's buttons, each only when
// it could be clicked now, and what the board shows.
#include <QString>

class BoardControl {
 public:
  enum class Command { Reset, Step, Back, Clear, TapeNext, TapeBack };
  struct State {
    int route = 0;
    int section = 0;
    int record = 0;  // 1-based, 0 before a route is loaded
    QString name;
    bool cleared = false;
  };

  virtual ~BoardControl() = default;
  // Whether the command's button could be clicked now; why not when it could not.
  virtual bool canRun(Command command, QString* why) const = 0;
  // Keys route and section and presses "リセット"; false with why when the route was not loaded.
  virtual bool reset(int route, int section, QString* why) = 0;
  // Clicks the command's button (Reset keys nothing: see reset()).
  virtual void run(Command command) = 0;
  virtual State state() const = 0;
};
