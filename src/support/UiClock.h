// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time and the event loop as the program sees them. Tests give a fake so a 3000 ms
// lamp test or a scroll pause costs them nothing.
#include <QDateTime>
#include <QString>

class UiClock {
 public:
  virtual ~UiClock() = default;
  // Blocks the UI thread for ms milliseconds (the board's lamp test, a sound's pause).
  virtual void sleep(int ms) = 0;
  // Lets the window system handle pending events.
  virtual void processEvents() = 0;
  virtual QDateTime now() const = 0;
  // Monotonic milliseconds, for animations.
  virtual qint64 elapsedMs() const = 0;

  // "mm-dd-yyyy", the ticket date of the system.
  QString dateText() const { return now().toString("MM-dd-yyyy"); }
  // "hh:mm:ss" on the 24-hour clock.
  QString timeText() const { return now().toString("HH:mm:ss"); }
};

class QtUiClock final : public UiClock {
 public:
  QtUiClock();
  void sleep(int ms) override;
  void processEvents() override;
  QDateTime now() const override;
  qint64 elapsedMs() const override;

 private:
  qint64 m_start;
};
