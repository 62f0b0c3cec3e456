// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitFace.h"

#include <QTransform>
#include <array>
#include <cmath>

namespace {

// Proportions of a face, as fractions of the cell box.
struct FaceSpec {
  double kMarginX;       // left and right, of the width
  double kMarginTop;     // of the height
  double kMarginBottom;  // of the height
  double kSegmentWidth;  // thickness, of the width
  double kGap;           // between neighbouring segments, of the width
  double kSkew;          // horizontal lean per unit of height (0: upright)
};

// A: the clock and preview face, medium strokes. B: the fare face, heavier strokes as on
// the board's LED modules. C: slanted, light strokes.
constexpr FaceSpec kFaces[] = {
    {0.15, 0.12, 0.07, 0.100, 0.030, 0.0},
    {0.13, 0.12, 0.06, 0.120, 0.035, 0.0},
    {0.18, 0.12, 0.07, 0.090, 0.030, 0.10},
};
constexpr double kBoldFactor = 1.3;

const FaceSpec& faceSpec(DigitFaceId face) { return kFaces[int(face)]; }

// Index into the segment table below, in bit order.
enum Segment { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Middle, Point, kSegmentCount };

}  // namespace

QString digitFaceName(DigitFaceId face) {
  switch (face) {
    case DigitFaceId::B:
      return QStringLiteral("M_DegitB");
    case DigitFaceId::C:
      return QStringLiteral("M_DegitC");
    default:
      return QStringLiteral("M_DegitA");
  }
}

std::optional<DigitFaceId> digitFaceByName(const QString& name) {
  for (DigitFaceId f : {DigitFaceId::A, DigitFaceId::B, DigitFaceId::C})
    if (name.compare(digitFaceName(f), Qt::CaseInsensitive) == 0) return f;
  return std::nullopt;
}

DigitFaceId digitFaceForStyle(int16_t degitStyle) {
  return degitStyle == 1 ? DigitFaceId::B : degitStyle == 2 ? DigitFaceId::C : DigitFaceId::A;
}

DigitSizeClass digitSizeClass(int16_t degitSize) {
  switch (degitSize) {
    case 1:
      return {255, 390, 24};
    case 2:
      return {285, 435, 27};
    case 3:
      return {165, 225, 14};
    default:
      return {195, 300, 18};
  }
}

DigitFaceMetrics digitFaceMetrics(int pointSize) {
  for (int16_t c = 0; c <= 3; ++c) {
    const DigitSizeClass s = digitSizeClass(c);
    if (s.pointSize == pointSize) return {twipsToWholePixels(s.cellTwips), twipsToWholePixels(s.heightTwips)};
  }
  // Between the classes the glyphs keep the proportions of the fare size.
  return {std::max(1, int(std::lround(pointSize * 19.0 / 27.0))),
          std::max(1, int(std::lround(pointSize * 29.0 / 27.0)))};
}

uint8_t segmentMask(QChar c) {
  // Full-width digits and letters show as their ASCII forms.
  char16_t u = c.unicode();
  if (u >= 0xFF01 && u <= 0xFF5E) u = char16_t(u - 0xFF01 + 0x21);
  static constexpr std::array<uint8_t, 10> kDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                      0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (u >= u'0' && u <= u'9') return kDigits[u - u'0'];
  switch (u) {
    case u'-':
      return kSegMiddle;
    case u'_':
      return kSegBottom;
    case u'=':
      return kSegMiddle | kSegBottom;
    case u'.':
    case u',':
      return kSegPoint;
    case u'A':
    case u'a':
      return 0x77;
    case u'B':
    case u'b':
      return 0x7C;
    case u'C':
      return 0x39;
    case u'c':
      return 0x58;
    case u'D':
    case u'd':
      return 0x5E;
    case u'E':
    case u'e':
      return 0x79;
    case u'F':
    case u'f':
      return 0x71;
    case u'G':
    case u'g':
      return 0x3D;
    case u'H':
      return 0x76;
    case u'h':
      return 0x74;
    case u'I':
    case u'i':
      return 0x06;
    case u'J':
    case u'j':
      return 0x1E;
    case u'L':
    case u'l':
      return 0x38;
    case u'n':
    case u'N':
      return 0x54;
    case u'O':
      return 0x3F;
    case u'o':
      return 0x5C;
    case u'P':
    case u'p':
      return 0x73;
    case u'r':
    case u'R':
      return 0x50;
    case u'S':
    case u's':
      return 0x6D;
    case u't':
    case u'T':
      return 0x78;
    case u'U':
      return 0x3E;
    case u'u':
      return 0x1C;
    case u'y':
    case u'Y':
      return 0x6E;
    default:
      return 0;
  }
}

QVector<QPolygonF> glyphPolygons(DigitFaceId face, uint8_t mask, QSize box, bool bold) {
  const FaceSpec& f = faceSpec(face);
  const double W = box.width(), H = box.height();
  // Edges on whole device pixels keep the long sides of the bars sharp.
  const double t = std::max(1.0, std::round(f.kSegmentWidth * (bold ? kBoldFactor : 1.0) * W));
  const double h = t / 2;
  const double L = std::round(f.kMarginX * W), R = std::round(W - f.kMarginX * W);
  const double T = std::round(f.kMarginTop * H), B = std::round(H - f.kMarginBottom * H);
  const double M = std::round((T + B - t) / 2);  // top edge of the middle bar
  const double g = std::max(0.35, f.kGap * W);

  // Centre lines of the bars.
  const double xl = L + h, xr = R - h, yt = T + h, ym = M + h, yb = B - h;
  auto horizontal = [&](double y) {
    return QPolygonF({{xl + g, y},
                      {xl + g + h, y - h},
                      {xr - g - h, y - h},
                      {xr - g, y},
                      {xr - g - h, y + h},
                      {xl + g + h, y + h}});
  };
  auto vertical = [&](double x, double y0, double y1) {
    return QPolygonF({{x, y0 + g},
                      {x + h, y0 + g + h},
                      {x + h, y1 - g - h},
                      {x, y1 - g},
                      {x - h, y1 - g - h},
                      {x - h, y0 + g + h}});
  };
  auto point = [&]() {
    const double cx = std::round((L + R) / 2 - h);
    return QPolygonF(QRectF(cx, B - t, t, t));
  };

  std::array<QPolygonF, kSegmentCount> segments = {
      horizontal(yt),       vertical(xr, yt, ym), vertical(xr, ym, yb), horizontal(yb),
      vertical(xl, ym, yb), vertical(xl, yt, ym), horizontal(ym),       point(),
  };

  // A slanted face leans about the cell's centre so it stays inside its advance.
  const QTransform lean = f.kSkew == 0 ? QTransform() : QTransform(1, 0, -f.kSkew, 1, f.kSkew * H / 2, 0);
  QVector<QPolygonF> out;
  for (int s = 0; s < kSegmentCount; ++s)
    if (mask & (1u << s)) out.push_back(lean.map(segments[s]));
  return out;
}
