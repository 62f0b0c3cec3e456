#include "digit/DigitPicture.h"

#include <QHash>
#include <QPainter>
#include <cmath>

#include "support/Colour.h"

namespace {

// One glyph in one colour, rendered once per size and face: redrawing a part is then a fill
// and a few blits rather than anti-aliased polygon fills.
struct SpriteKey {
  DigitFaceId face;
  uint8_t mask;
  QSize box;
  bool bold;
  uint32_t colour;
  bool operator==(const SpriteKey&) const = default;
};

size_t qHash(const SpriteKey& k, size_t seed = 0) {
  return qHashMulti(seed, int(k.face), k.mask, k.box.width(), k.box.height(), k.bold, k.colour);
}

constexpr qsizetype kMaxSprites = 1024;

const QImage& sprite(const SpriteKey& key) {
  static QHash<SpriteKey, QImage> cache;
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  // Colours change rarely; a full cache is simply started again.
  if (cache.size() >= kMaxSprites) cache.clear();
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

int device(double logical, qreal dpr) { return int(std::lround(logical * dpr)); }

}  // namespace

void renderDigitPicture(QImage& surface, const DigitPicture& pic, qreal dpr) {
  surface.fill(colourFromBgr(pic.back));
  if (pic.cells <= 0 && pic.text.isEmpty()) return;
  const DigitFaceMetrics m = digitFaceMetrics(pic.pointSize);
  const QSize box(std::max(1, device(m.advance, dpr)), std::max(1, device(m.height, dpr)));
  const int y = device(-1, dpr);
  const int step = m.advance + pic.charExtra;

  QPainter p(&surface);
  const QImage& unlit = sprite({pic.face, kAllSegments, box, pic.bold, pic.base});
  for (int i = 0; i < pic.cells; ++i) {
    const int x = device(i * step, dpr);
    if (x >= surface.width()) break;
    p.drawImage(x, y, unlit);
  }
  for (int i = 0; i < pic.text.size(); ++i) {
    const uint8_t mask = segmentMask(pic.text[i]);
    if (mask == 0) continue;
    p.drawImage(device(pic.textX + i * step, dpr), y, sprite({pic.face, mask, box, pic.bold, pic.lit}));
  }
}
