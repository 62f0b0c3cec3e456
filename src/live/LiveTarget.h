// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What following a live vehicle does to the program: the same step a timetable run takes.
#include <QString>

class LiveTarget {
 public:
  virtual ~LiveTarget() = default;
  // The 1-based record the board shows.
  virtual int currentRecord() const = 0;
  virtual QString stopName(int record) const = 0;
  // One stop on: the tape's "送り" when a line that steps is left, else "データ送り". Without
  // announce the step makes no sound: stops the bus passed between two reads go by quietly.
  virtual void stepOn(bool announce) = 0;
};
