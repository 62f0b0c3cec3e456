// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitPicture.h"

#include <QHash>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "widgets/Colour.h"

namespace {

// Glyphs are rendered once per face, size and colour and then only copied: redrawing a part
// after a value change is a few row copies rather than anti-aliased polygon fills.
constexpr qsizetype kMaxCached = 2048;  // colours change rarely; a full cache starts again
constexpr qsizetype kMaxStyles = 64;

// One glyph in one colour on a transparent box.
struct GlyphKey {
  DigitFaceId face;
  uint8_t mask;
  QSize box;
  bool bold;
  uint32_t colour;
  bool operator==(const GlyphKey&) const = default;
};

size_t qHash(const GlyphKey& k, size_t seed = 0) {
  return qHashMulti(seed, int(k.face), k.mask, k.box.width(), k.box.height(), k.bold, k.colour);
}

const QImage& glyph(const GlyphKey& key) {
  static QHash<GlyphKey, QImage> cache;
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  if (cache.size() >= kMaxCached) cache.clear();
  QImage img(key.box, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colourFromBgr(key.colour));
  for (const QPolygonF& poly : glyphPolygons(key.face, key.mask, key.box, key.bold)) p.drawPolygon(poly);
  p.end();
  return *cache.insert(key, img);
}

// Whole opaque columns of the surface in one look: background, the unlit "8" if the column
// has a cell, and a lit glyph over it. Built on first use, one image per glyph.
struct ColumnStyle {
  DigitFaceId face;
  QSize box;
  int height;  // of the surface
  int glyphY;  // top of the glyph box in the column
  bool bold;
  uint32_t back, base, lit;
  bool operator==(const ColumnStyle&) const = default;
};

size_t qHash(const ColumnStyle& k, size_t seed = 0) {
  return qHashMulti(seed, int(k.face), k.box.width(), k.box.height(), k.height, k.glyphY, k.bold, k.back,
                    k.base, k.lit);
}

class ColumnSet {
 public:
  explicit ColumnSet(const ColumnStyle& style) : m_style(style) {}
  const QImage& column(uint8_t litMask, bool unlit) {
    QImage& img = m_columns[litMask * 2 + unlit];
    if (img.isNull()) {
      const ColumnStyle& k = m_style;
      img = QImage(k.box.width(), k.height, QImage::Format_RGB32);
      img.fill(colourFromBgr(k.back));
      QPainter p(&img);
      if (unlit) p.drawImage(0, k.glyphY, glyph({k.face, kAllSegments, k.box, k.bold, k.base}));
      if (litMask) p.drawImage(0, k.glyphY, glyph({k.face, litMask, k.box, k.bold, k.lit}));
    }
    return img;
  }

 private:
  ColumnStyle m_style;
  std::array<QImage, 512> m_columns;
};

ColumnSet& columnSet(const ColumnStyle& style) {
  static QHash<ColumnStyle, std::shared_ptr<ColumnSet>> cache;
  // The 32 fare parts share one style: most redraws need no look-up at all.
  static const ColumnStyle* lastStyle = nullptr;
  static ColumnSet* last = nullptr;
  if (last && *lastStyle == style) return *last;
  auto it = cache.find(style);
  if (it == cache.end()) {
    if (cache.size() >= kMaxStyles) cache.clear();
    it = cache.insert(style, std::make_shared<ColumnSet>(style));
  }
  lastStyle = &it.key();
  last = it->get();
  return *last;
}

// Copies an opaque column of the same height onto surface at device x, clipped.
void blitColumn(uint32_t* dst, qsizetype dstStride, int dstWidth, const QImage& col, int x) {
  const int from = std::max(0, -x), to = std::min(col.width(), dstWidth - x);
  if (from >= to) return;
  const uint32_t* src = reinterpret_cast<const uint32_t*>(col.constBits());
  const qsizetype srcStride = col.bytesPerLine() / 4;
  const size_t bytes = size_t(to - from) * sizeof(uint32_t);
  dst += x + from;
  src += from;
  for (int y = 0, h = col.height(); y < h; ++y, dst += dstStride, src += srcStride)
    std::memcpy(dst, src, bytes);
}

int device(double logical, qreal dpr) { return int(std::lround(logical * dpr)); }

}  // namespace

void renderDigitPicture(QImage& surface, const DigitPicture& pic, qreal dpr) {
  const QColor back = colourFromBgr(pic.back);
  if (pic.cells <= 0 && pic.text.isEmpty()) {
    surface.fill(back);
    return;
  }
  const DigitFaceMetrics m = digitFaceMetrics(pic.pointSize);
  const QSize box(std::max(1, device(m.advance * pic.cellScale, dpr)), std::max(1, device(m.height, dpr)));
  const int y = device(-1, dpr);
  const int step = m.advance + pic.charExtra;
  const double cellStep = step * pic.cellScale;
  const int cells = std::min(pic.cells, int(surface.width() / std::max(1.0, cellStep * dpr)) + 1);

  // The usual case: the lit text starts on a cell boundary, so every character lands on
  // one column and each column is copied whole.
  if (surface.format() == QImage::Format_RGB32 && pic.cellScale == 1 && pic.textX % step == 0 &&
      pic.charExtra == 0) {
    const int textCell = pic.textX / step;
    // Whole columns leave nothing of the previous picture when the cells span the surface.
    if (dpr != std::floor(dpr) || device(cells * step, dpr) < surface.width()) surface.fill(back);
    ColumnSet& columns =
        columnSet({pic.face, box, surface.height(), y, pic.bold, pic.back, pic.base, pic.lit});
    uint32_t* dst = reinterpret_cast<uint32_t*>(surface.bits());
    const qsizetype stride = surface.bytesPerLine() / 4;
    const int last = std::max(cells, textCell + int(pic.text.size()));  // one past
    for (int j = 0; j < last; ++j) {
      const int x = device(j * step, dpr);
      if (x >= surface.width()) break;
      const int i = j - textCell;
      const uint8_t mask = i >= 0 && i < pic.text.size() ? segmentMask(pic.text[i]) : 0;
      const bool unlit = j < cells;
      if (!unlit && mask == 0) continue;
      blitColumn(dst, stride, surface.width(), columns.column(mask, unlit), x);
    }
    return;
  }

  surface.fill(back);
  QPainter p(&surface);
  const QImage unlit = glyph({pic.face, kAllSegments, box, pic.bold, pic.base});
  for (int i = 0; i < cells; ++i) p.drawImage(device(i * cellStep, dpr), y, unlit);
  for (int i = 0; i < pic.text.size(); ++i) {
    const int x = device(pic.textX + double(i) * cellStep, dpr);
    if (x >= surface.width()) break;
    const uint8_t mask = segmentMask(pic.text[i]);
    if (mask == 0 || x + box.width() <= 0) continue;
    p.drawImage(x, y, glyph({pic.face, mask, box, pic.bold, pic.lit}));
  }
}
