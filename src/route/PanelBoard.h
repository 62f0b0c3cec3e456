// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board window as the control panel drives it: the fares and the stop name (FareBoard),
// plus the few things only the panel touches. Form1 is adapted to it; tests give a fake.
#include <QString>
#include <cstdint>

#include "board/FareBoard.h"

class QWidget;

class PanelBoard : public FareBoard {
 public:
  virtual void setBoardCaption(const QString& caption) = 0;  // Form1's caption
  virtual void setScrollSpeed(int16_t speed) = 0;            // ChimeiCtl.Speed
  virtual void setScrollStartWait(int32_t waitMs) = 0;       // ChimeiCtl.ScrollStartWait
  virtual void stopClock() = 0;                              // Timer1 stopped, both TimeDegit parts blank
  virtual void startClockIfShown() = 0;                      // Timer1 started when TimeDegit(0) is visible
  virtual void DeleteRgn() = 0;
  virtual QWidget* boardWindow() = 0;  // disabled while the panel's modal boxes are open
};
