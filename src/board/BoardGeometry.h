// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's size and where its face stands at a zoom, in a window or full screen: pure
// geometry, apart from the window that applies it.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace BoardGeometry {

constexpr int kWidth = 643;
constexpr int kHeight = 240;

// Where the normal-size board stands: zoomed by zoom, its (0, 0) at origin.
struct Placement {
  qreal zoom = 1;
  QPoint origin;
};

// A point or rectangle of the normal-size board where it stands. Edges are zoomed, not
// sizes, so parts that touch at the normal size touch at every size.
QPoint zoomed(const QPoint& unzoomed, const Placement& at);
QRect zoomed(const QRect& unzoomed, const Placement& at);

// The board's face at zoom, which is the window's size outside full screen.
QSize faceSize(qreal zoom);

// The largest zoom at which the board fits area, within the zooms the board allows.
qreal fitZoom(const QSize& area);
// Whether the board at zoom fits area.
bool fits(qreal zoom, const QSize& area);

// Full screen: the largest face the screen holds, centred.
Placement fullScreen(const QSize& screen);

}  // namespace BoardGeometry
