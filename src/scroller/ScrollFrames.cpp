// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollFrames.h"

#include <cmath>

ScrollFrames::Frame ScrollFrames::frameOf(const QRect& window, const QRect& band, int row, QPoint at) {
  Frame f;
  f.send = true;
  f.band = band.translated(at);
  f.source = QPoint(band.left(), band.top() - row);
  f.fill = (QRegion(window) - band).translated(at);
  return f;
}

ScrollFrames::Frame ScrollFrames::wake(qint64 nowUs) {
  ++wakeUps;
  Frame f;
  const float before = motion.top();
  if (!motion.advance(nowUs, speed, waitMs, awaitedUs)) return f;
  if (ScrollMotion::drawnRow(before, raster) != ScrollMotion::drawnRow(motion.top(), raster)) ++frames;
  if (motion.pausing()) {
    // Hidden below the window until the pause ends.
    f.catchUp = ahead;
    ahead = false;
    return f;
  }
  const int top = row();
  const QRect now = band(top);
  if ((band(shownRow) | now).intersected(window).isEmpty()) return f;
  f = frameOf(window, now, top, at);
  shownRow = top;
  ++serverFrames;
  ahead = true;
  if (now.isEmpty()) {
    // The name left the view: no frame follows until it returns.
    f.catchUp = true;
    ahead = false;
  }
  return f;
}
