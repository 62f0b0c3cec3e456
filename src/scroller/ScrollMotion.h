// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scroll of a long stop name as a pure state machine over time. A pass of the scroll is
// a fixed slice of time, so Speed / 200 px per pass gives the same speed on every machine;
// the widget calls advance() once per frame.
#include <QtGlobal>
#include <cstdint>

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
  // strip's top changed.
  bool advance(qint64 nowUs, int16_t& speed, int32_t waitMs);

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
