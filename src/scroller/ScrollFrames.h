// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The server-drawn scroll as a pure loop body: at each wake-up the motion moves to the time,
// and the frame to send is the strip's band in the window and the fill around it. The frame
// thread runs it; tests run it on any clock.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cmath>

#include "scroller/ScrollMotion.h"

struct ScrollFrames {
  ScrollMotion motion;
  int16_t speed = 5;
  int32_t waitMs = 0;
  ScrollMotion::Raster raster;
  ScrollMotion::Beat beat;
  qint64 awaitedUs = 0;  // when this wake-up was planned
  QRect window;          // the name's window in device pixels of the widget
  QPoint at;             // the widget's place in its X window
  QSize strip;           // the strip as shown, in device pixels
  int shownRow = 0;      // where the strip's top stood in the frame last sent
  bool ahead = false;    // frames were sent that the window's backing store has not

  // Counters, for the widget's own.
  qint64 frames = 0;        // wake-ups that drew the name at another row
  qint64 serverFrames = 0;  // frames sent
  qint64 wakeUps = 0;

  struct Frame {
    bool send = false;  // band and fill are a frame to send
    QRect band;         // in the X window's pixels
    QPoint source;      // of the band, in the strip
    QRegion fill;       // in the X window's pixels
    // The backing store should now catch up with what was sent: nothing moves on the screen
    // until the name rises again.
    bool catchUp = false;
  };
  // The frame that shows band of the strip, its top at row, in window placed at `at` in its X
  // window. The whole window each frame, not only the rows that changed: an uncovered window
  // shows the backing store's older frame, and this frame then mends all of it.
  static Frame frameOf(const QRect& window, const QRect& band, int row, QPoint at);
  // Moves to nowUs and says what to draw.
  Frame wake(qint64 nowUs);
  // When to wake next (kNever: not until the plan changes).
  qint64 nextWakeUs(qint64 nowUs) { return awaitedUs = motion.nextWakeUs(speed, raster, nowUs, beat); }
  // The band the strip covers in the window, its top at row.
  QRect band(int row) const { return QRect(QPoint(0, row), strip).intersected(window); }
  int row() const { return int(std::round(double(motion.top()) * raster.scale)); }
};
