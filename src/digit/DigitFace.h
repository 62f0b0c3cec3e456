// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three seven-segment faces "M_DegitA", "M_DegitB" (the fare face) and "M_DegitC",
// drawn as vector segments: a table from character to segment mask, and segment polygons
// built once per cell size from a few named proportions. Every glyph shares one advance
// and "8" covers every segment, so a glyph drawn over an unlit "8" shows lit segments.
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "support/Twips.h"

enum class DigitFaceId { A, B, C };

QString digitFaceName(DigitFaceId face);
std::optional<DigitFaceId> digitFaceByName(const QString& name);
// DegitStyle 1 selects "M_DegitB", 2 "M_DegitC", anything else "M_DegitA".
DigitFaceId digitFaceForStyle(int16_t degitStyle);

// The size classes of the part, in twips, with the type size drawn in each.
struct DigitSizeClass {
  int cellTwips;
  int heightTwips;
  int pointSize;
};
// Any DegitSize other than 1, 2 or 3 draws as class 0.
DigitSizeClass digitSizeClass(int16_t degitSize);

// Advance and glyph height in pixels of a face at a type size; at the sizes of the size
// classes the advance is exactly the cell width.
struct DigitFaceMetrics {
  int advance;
  int height;
};
DigitFaceMetrics digitFaceMetrics(int pointSize);

// Segment bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left,
// 6 middle, 7 the point.
enum : uint8_t {
  kSegTop = 1,
  kSegUpperRight = 2,
  kSegLowerRight = 4,
  kSegBottom = 8,
  kSegLowerLeft = 16,
  kSegUpperLeft = 32,
  kSegMiddle = 64,
  kSegPoint = 128
};
constexpr uint8_t kAllSegments = 0x7F;  // "8"
// The segments of a character; 0 (blank) for one the face cannot show.
uint8_t segmentMask(QChar c);

// The polygons of the lit segments of mask, in a cell box of box.width() x box.height()
// device pixels with the glyph's top at y 0. Long edges of upright faces lie on whole pixels.
QVector<QPolygonF> glyphPolygons(DigitFaceId face, uint8_t mask, QSize box, bool bold);
