// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running trip does to the program: the same reset and steps a user's clicks make.
#include <QString>

class TripTarget {
 public:
  virtual ~TripTarget() = default;
  // Keys the route and section on the control panel and presses "リセット" (lamp test
  // included). False when the reset was refused (its message has been shown).
  virtual bool keyAndReset(const QString& route, int section) = 0;
  // The route's opening announcement: the tape's "送り" when its next line does not step.
  virtual void announceOpening() = 0;
  // One stop on: the tape's "送り" when the route has a tape line left that steps, else
  // "データ送り".
  virtual void stepOn() = 0;
  // Called while the trip runs: the tape's lines that do not step (a second language, an
  // opening) follow the one before once it has been spoken.
  virtual void continueAnnouncements() {}
  // The 1-based record the board shows.
  virtual int currentRecord() const = 0;
  // The stop name of a record of the loaded fare table.
  virtual QString stopName(int record) const = 0;
};
