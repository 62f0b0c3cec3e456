// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollMotion.h"

#include <algorithm>
#include <cmath>

#include "support/Twips.h"

// Moves a strip upwards in fixed time passes, pausing below the window at the start and after each
// wrap. advance() replays the passes due since the last one, and nextChangeUs() runs the same
// arithmetic on a copy to predict when the picture changes. nextWakeUs() rounds that prediction up
// to the display's beat. The exact position accumulates in m_p, and m_top is derived from it, so
// both change together here.
void ScrollMotion::setPosition(double p) {
  m_p = p;
  m_top = float(std::llround(p * kTwipsPerPixel)) / float(kTwipsPerPixel);
}

void ScrollMotion::pause(qint64 fromUs, int32_t waitMs) {
  m_pausing = true;
  // A negative wait would be an endless sleep; it means no pause.
  m_pauseEndUs = fromUs + qint64(waitMs > 0 ? waitMs : 0) * 1000;
}

void ScrollMotion::start(qint64 nowUs, int viewportHeight, int stripHeight, int32_t waitMs) {
  m_running = true;
  m_firstPause = true;
  m_viewportHeight = viewportHeight;
  m_stripHeight = stripHeight;
  m_wraps = 0;
  setPosition(viewportHeight);
  pause(nowUs, waitMs);
}

bool ScrollMotion::runPasses(qint64 untilUs, int16_t speed, int32_t waitMs) {
  while (m_lastPassUs + kPassUs <= untilUs) {
    m_lastPassUs += kPassUs;
    // Subtracts from the exact position, not the rounded top: speed 5 moves 0.025 px a pass, less
    // than half a twip, and rounding each time would hold the strip still.
    setPosition(m_p - speed / 200.0);
    // Once the strip's lower edge is a full window height above the window's top edge.
    if (wrapsAt(m_top)) {
      setPosition(m_viewportHeight);
      ++m_wraps;
      // The pause counts from the wrapping pass, so a late call does not lengthen it.
      pause(m_lastPassUs, waitMs);
      return true;
    }
  }
  return false;
}

bool ScrollMotion::advance(qint64 nowUs, int16_t& speed, int32_t waitMs, qint64 awaitedUs) {
  if (!m_running) return false;
  const float before = m_top;
  for (;;) {
    if (m_pausing) {
      if (nowUs < m_pauseEndUs) break;
      m_pausing = false;
      if (m_firstPause) {
        m_firstPause = false;
        if (speed == 0) speed = 1;
      }
      // Passes resume from the pause's planned end, so time slept beyond it is caught up.
      m_lastPassUs = m_pauseEndUs;
      setPosition(m_viewportHeight);
    }
    if (nowUs - std::max(m_lastPassUs, awaitedUs) > kMaxFrameGapUs) {
      // With the last pass at 0, a call planned for 200,000 and made at 300,000 runs the passes to
      // 200,000 and drops the rest. A wrap on the way loops back to handle its pause first.
      if (runPasses(awaitedUs, speed, waitMs)) continue;
      m_lastPassUs = nowUs;
    }
    if (!runPasses(nowUs, speed, waitMs)) break;
  }
  return m_top != before;
}

int ScrollMotion::drawnRow(float top, const Raster& raster) {
  const int row = int(std::round(double(top) * raster.scale));
  if (row >= raster.windowEnd || row + raster.stripRows <= raster.windowTop) return kOutOfView;
  return row;
}

qint64 ScrollMotion::nextChangeUs(int16_t speed, const Raster& raster) const {
  if (!m_running) return kNever;
  if (m_pausing) return m_pauseEndUs;
  if (speed == 0) return kNever;
  // The same passes advance() will run, on a copy of the position.
  const int shown = drawnRow(m_top, raster);
  double p = m_p;
  for (qint64 t = m_lastPassUs + kPassUs; t <= m_lastPassUs + kMaxLookaheadUs; t += kPassUs) {
    p -= speed / 200.0;
    const float top = float(std::llround(p * kTwipsPerPixel)) / float(kTwipsPerPixel);
    if (wrapsAt(top) || drawnRow(top, raster) != shown) return t;
  }
  return m_lastPassUs + kMaxLookaheadUs;
}

qint64 ScrollMotion::nextWakeUs(int16_t speed, const Raster& raster, qint64 nowUs, Beat& beat) const {
  if (!m_running) return kNever;
  if (m_pausing) {
    // Nothing moves while the strip waits below the window: one wake-up at the end of the pause.
    beat.onGrid = false;
    return m_pauseEndUs;
  }
  if (!beat.onGrid) {
    beat.onGrid = true;
    beat.startUs = nowUs;
  }
  const qint64 change = nextChangeUs(speed, raster);
  if (change == kNever) return kNever;
  const qint64 period = beat.periodUs;
  // Rounds up to a beat: with start 0, period 16,000, change at 40,000 and now 20,000, beat 3 wins
  // over beat 2, giving 48,000.
  const qint64 beats = std::max((change - beat.startUs + period - 1) / period, (nowUs - beat.startUs) / period + 1);
  return beat.startUs + beats * period;
}
