// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScreenPlace.h"

#include <algorithm>
#include <limits>

namespace ScreenPlace {
namespace {

// Rectangles that don't meet intersect to an empty one and count as 0. The product is taken in 64
// bits so large sizes can't overflow.
qint64 areaSize(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// Where two rectangles of avoid overlap, the shared part counts twice. Zero still means that frame
// touches none of them.
qint64 covered(const QRect& frame, const QList<QRect>& avoid) {
  qint64 sum = 0;
  for (const QRect& r : avoid) sum += areaSize(frame.intersected(r));
  return sum;
}

}  // namespace

bool withinReach(const QRect& grip, const QList<QRect>& areas) {
  // A grip of 300 x 20 needs a visible piece of 24 x 20. An empty grip is never within reach.
  const int w = std::min(kGrip, grip.width()), h = std::min(kGrip, grip.height());
  if (w <= 0 || h <= 0) return false;
  for (const QRect& area : areas) {
    const QRect seen = area.intersected(grip);
    // One area must show the whole piece; parts seen on two screens are not added up.
    if (seen.width() >= w && seen.height() >= h) return true;
  }
  return false;
}

QRect areaOf(const QRect& frame, const QList<QRect>& areas) {
  if (areas.isEmpty()) return {};
  QRect best = areas.first();
  qint64 most = 0;
  for (const QRect& area : areas) {
    const qint64 seen = areaSize(area.intersected(frame));
    // Strictly greater, so of two areas showing equal parts the earlier in the list wins.
    if (seen > most) {
      most = seen;
      best = area;
    }
  }
  return best;
}

QPoint keptInside(const QRect& frame, const QRect& area) {
  auto clamp = [](int at, int length, int start, int room) {
    // The far edge is limited first and the near edge last, so the near edge wins when both can't
    // fit. With start 0 and room 1920, a length of 400 at 1700 moves to 1520, while a length of
    // 2000 gives max(0, -80) = 0.
    return std::max(start, std::min(at, start + room - length));
  };
  return {clamp(frame.x(), frame.width(), area.x(), area.width()),
          clamp(frame.y(), frame.height(), area.y(), area.height())};
}

QPoint bottomRight(const QRect& area, const QSize& frame) {
  // Uses x + width because QRect::right() lies one pixel short of it. An area of 1920 x 1080 at
  // the origin and a 400 x 300 frame give (1520, 780).
  return {area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height()};
}

QPoint beside(const QSize& frame, const QList<QRect>& avoid, const QRect& area) {
  QList<QPoint> tries;
  for (const QRect& r : avoid) {
    const int w = frame.width(), h = frame.height();
    const int right = r.x() + r.width(), bottom = r.y() + r.height();
    tries << QPoint(right - w, r.y() - h) << QPoint(r.x(), r.y() - h)  // above
          << QPoint(r.x() - w, bottom - h) << QPoint(r.x() - w, r.y())  // left
          << QPoint(r.x(), bottom) << QPoint(right - w, bottom)          // below
          << QPoint(right, r.y()) << QPoint(right, bottom - h);          // right
  }
  // Each place is pushed inside the area first: a window that overhangs the screen by a pixel
  // still has room above it, and one pushed over the window it was put beside is refused.
  QPoint best = keptInside(QRect(area.topLeft(), frame), area);
  // Starts at the largest value so that the first try always replaces the area's corner, which is
  // the answer only when avoid is empty. Ties keep the earlier try.
  qint64 least = std::numeric_limits<qint64>::max();
  for (const QPoint& at : tries) {
    const QPoint kept = keptInside(QRect(at, frame), area);
    const qint64 c = covered(QRect(kept, frame), avoid);
    if (c == 0) return kept;
    if (c < least) least = c, best = kept;
  }
  return best;
}

}  // namespace ScreenPlace
