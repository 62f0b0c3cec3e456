// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollFrames.h"

#include <cmath>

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
  // The whole window each frame: an uncovered window shows the backing store's older frame,
  // and this frame then mends all of it.
  f.send = true;
  f.band = now.translated(at);
  f.source = QPoint(now.left(), now.top() - top);
  f.fill = (QRegion(window) - now).translated(at);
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
