// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scroll of a long stop name as a pure state machine over time. A pass of the scroll is
// a fixed slice of time, so Speed / 200 px per pass gives the same speed on every machine;
// the widget calls advance() once per frame.
#include <QtGlobal>
#include <cstdint>
#include <limits>

class ScrollMotion {
 public:
  static constexpr qint64 kPassUs = 100;  // one pass: speed 1 is 50 px/s
  // A frame later than this came after the thread was blocked (a waited sound, a stopped
  // process): the scroll halted meanwhile and goes on from where it stood. Later frames up
  // to it are only slow, and catch up.
  static constexpr qint64 kMaxFrameGapUs = 50'000;

  // Starts a scroll: the strip waits hidden below the window (its top at the window's
  // height) for waitMs, then rises.
  void start(qint64 nowUs, int viewportHeight, int stripHeight, int32_t waitMs);
  void stop() { m_running = false; }
  bool running() const { return m_running; }

  // Runs the passes due by nowUs. speed is read before every pass; a speed of 0 becomes 1
  // when the first pause ends. waitMs is the pause after a wrap. Returns true when the
  // strip's top changed. awaitedUs is when the caller planned this call: the passes up to it
  // run however long ago the last one was, as the caller slept through them on purpose.
  bool advance(qint64 nowUs, int16_t& speed, int32_t waitMs, qint64 awaitedUs = 0);

  // How a position is drawn: device rows per dot, the window's device rows [windowTop,
  // windowEnd), and the strip's height in device rows.
  struct Raster {
    double scale = 1;
    int windowTop = 0;
    int windowEnd = 0;
    int stripRows = 0;
  };
  static constexpr int kOutOfView = std::numeric_limits<int>::min();
  // The device row the strip's top is drawn at, or kOutOfView when none of it shows.
  static int drawnRow(float top, const Raster& raster);
  // When the picture may next change at this speed: the pass that draws another row (or
  // moves the strip into or out of view), the next wrap, or the end of the pause. Never
  // when nothing moves; a far-off pass past kMaxLookaheadUs.
  static constexpr qint64 kNever = std::numeric_limits<qint64>::max();
  static constexpr qint64 kMaxLookaheadUs = 10'000'000;
  qint64 nextChangeUs(int16_t speed, const Raster& raster) const;

  // The display's beat the frames keep, counted from the end of each pause.
  struct Beat {
    qint64 periodUs = 16'000;
    bool onGrid = false;
    qint64 startUs = 0;
  };
  // When to wake next, at nowUs: the first beat at or after the next change (never before the
  // beat after nowUs), the end of a pause, or kNever when nothing will move.
  qint64 nextWakeUs(int16_t speed, const Raster& raster, qint64 nowUs, Beat& beat) const;

  // The strip's top as the window stores it: the position in whole twips (1/15 px).
  float top() const { return m_top; }
  // The exact position the passes accumulate.
  double position() const { return m_p; }
  bool pausing() const { return m_pausing; }
  // When the pause ends (valid while pausing()).
  qint64 pauseEndUs() const { return m_pauseEndUs; }
  int wraps() const { return m_wraps; }

 private:
  void setPosition(double p);
  void pause(qint64 fromUs, int32_t waitMs);
  // Runs the passes due by untilUs; true when one wrapped (the pause then began).
  bool runPasses(qint64 untilUs, int16_t speed, int32_t waitMs);
  bool wrapsAt(float top) const { return top + float(m_stripHeight) <= -float(m_viewportHeight); }

  bool m_running = false;
  bool m_pausing = false;
  bool m_firstPause = true;
  int m_viewportHeight = 0;
  int m_stripHeight = 0;
  qint64 m_pauseEndUs = 0;
  qint64 m_lastPassUs = 0;
  double m_p = 0;
  float m_top = 0;
  int m_wraps = 0;
};
