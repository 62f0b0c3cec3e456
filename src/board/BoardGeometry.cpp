// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/BoardGeometry.h"

#include <algorithm>
#include <cmath>

#include "settings/ExtraSettings.h"

namespace BoardGeometry {

// Places the 643 x 240 board at a zoom. Rectangles and the face size come from rounding single
// points here, and the fit test and full-screen centring build on that face size, so they agree to
// the pixel.
QPoint zoomed(const QPoint& p, const Placement& at) {
  return at.origin + QPoint(int(std::lround(p.x() * at.zoom)), int(std::lround(p.y() * at.zoom)));
}

QRect zoomed(const QRect& r, const Placement& at) {
  const QPoint topLeft = zoomed(r.topLeft(), at);
  const QPoint bottomRight = zoomed(r.topLeft() + QPoint(r.width(), r.height()), at);
  // QRect takes its last inside pixel, hence the step back: at 1.5 the face is 965 x 360.
  return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QSize faceSize(qreal zoom) { return zoomed(QRect(0, 0, kWidth, kHeight), {zoom, {}}).size(); }

qreal fitZoom(const QSize& area) {
  // The tighter side decides: 1920 x 1080 gives min(2.986, 4.5), floored to 2.98 before the clamp.
  const qreal z = std::min(qreal(area.width()) / kWidth, qreal(area.height()) / kHeight);
  // A whole hundredth, so the board never overhangs the area by rounding.
  return std::clamp<qreal>(std::floor(z * 100) / 100, ExtraSettings::kMinZoom, ExtraSettings::kMaxZoom);
}

bool fits(qreal zoom, const QSize& area) {
  const QSize face = faceSize(zoom);
  return face.width() <= area.width() && face.height() <= area.height();
}

Placement fullScreen(const QSize& screen) {
  const qreal z = fitZoom(screen);
  const QSize face = faceSize(z);
  return {z, QPoint((screen.width() - face.width()) / 2, (screen.height() - face.height()) / 2)};
}

}  // namespace BoardGeometry
