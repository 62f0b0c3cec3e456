// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollMotion.h"

#include <cmath>

#include "support/Twips.h"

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

bool ScrollMotion::advance(qint64 nowUs, int16_t& speed, int32_t waitMs) {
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
      m_lastPassUs = m_pauseEndUs;
      setPosition(m_viewportHeight);
    }
    if (nowUs - m_lastPassUs > kMaxFrameGapUs) m_lastPassUs = nowUs;
    bool wrapped = false;
    while (m_lastPassUs + kPassUs <= nowUs) {
      m_lastPassUs += kPassUs;
      setPosition(m_p - speed / 200.0);
      // Once the strip's lower edge is a full window height above the window's top edge.
      if (m_top + float(m_stripHeight) <= -float(m_viewportHeight)) {
        setPosition(m_viewportHeight);
        ++m_wraps;
        pause(m_lastPassUs, waitMs);
        wrapped = true;
        break;
      }
    }
    if (!wrapped) break;
  }
  return m_top != before;
}
