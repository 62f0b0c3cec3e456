// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window goes so that it stays on a screen, in view and within reach. Pure geometry
// on frame rectangles (a window's outer edges, title bar included) and the screens' available
// areas; the windows turn the answers into moves (WindowPlace).
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ScreenPlace {

// The least piece of a window's grip (its title bar, or the whole of a window without one)
// that must stay in view for the user to take hold of it and drag it back.
constexpr int kGrip = 24;

// Whether some area shows a kGrip x kGrip piece of grip (all of it when grip is smaller).
bool withinReach(const QRect& grip, const QList<QRect>& areas);

// The area holding the largest part of frame; the first area when none holds any of it, an
// empty rectangle when there are no areas.
QRect areaOf(const QRect& frame, const QList<QRect>& areas);

// Where frame goes when moved by the least that brings it wholly inside area. A frame larger
// than the area keeps the area's left or top edge.
QPoint keptInside(const QRect& frame, const QRect& area);

// The top-left corner of a frame of the given size whose bottom-right corner lies on area's.
QPoint bottomRight(const QRect& area, const QSize& frame);

// Where a window of the given frame size opens beside the windows of avoid without covering
// any of them, wholly inside area: above, left of, below or right of the first window of
// avoid (edges lined up with it, pushed inside the area), then the same around the others.
// Where no such place is free, the one that covers the least of them.
QPoint beside(const QSize& frame, const QList<QRect>& avoid, const QRect& area);

}  // namespace ScreenPlace
