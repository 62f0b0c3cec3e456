// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/Faces.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <mutex>

#include "scroller/BitmapFace.h"
#include "support/Cp932.h"

namespace Faces {

namespace {
// Scalable faces for text at any size (labels, the panel).
const QStringList kGothicText = {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("IPAゴシック"), QStringLiteral("Unifont-JP")};
const QStringList kMinchoText = {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                                 QStringLiteral("IPA明朝"), QStringLiteral("Unifont-JP")};
const QStringList kPGothicText = {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                  QStringLiteral("IPA Pゴシック"), QStringLiteral("IPAGothic")};

// The Shinonome 16-dot faces are drawn dot by dot for this size: every stroke of 駅, 橋 or 線
// one dot wide and unbroken, punctuation in the lower left of its cell as the Windows faces
// have it. The scalable faces merge strokes into blots at 16 pixels, so they only stand in
// for characters the bitmaps lack (the vendor extensions of code page 932, such as 丨).
const QStringList kBitmapDirs = {QStringLiteral("/usr/share/fonts/X11/misc"),
                                 QStringLiteral("/usr/local/share/fonts/X11/misc")};
const QStringList kGothicFallback = {QStringLiteral("Unifont-JP"), QStringLiteral("IPAGothic")};
const QStringList kMinchoFallback = {QStringLiteral("IPAMincho"), QStringLiteral("Unifont-JP")};
// The bitmap faces' line box is 16 tall with the baseline 14 down, as the Windows faces'.
constexpr int kBaseline = 14;

QStringList& openedFiles() {
  static QStringList files;
  return files;
}

std::shared_ptr<const BitmapFace> loadBitmap(const QString& name) {
  for (const QString& dir : kBitmapDirs) {
    for (const QString& suffix : {QStringLiteral(".pcf.gz"), QStringLiteral(".pcf")}) {
      const QString path = dir + '/' + name + suffix;
      if (!QFileInfo::exists(path)) continue;
      openedFiles().append(path);
      if (auto face = BitmapFace::open(path)) return face;
    }
  }
  return nullptr;
}

// The 8 × 16 face of JIS X 0201: the roman half for ASCII bytes, the katakana half for the
// half-width katakana A1..DF (the "a" faces of the same size are ISO 8859-1). Read once.
const std::shared_ptr<const BitmapFace>& halfWidthBitmap() {
  static const std::shared_ptr<const BitmapFace> face = loadBitmap(QStringLiteral("shnm8x16r"));
  return face;
}

QString firstInstalled(const QStringList& families) {
  for (const QString& family : families)
    if (QFontDatabase::hasFamily(family)) return family;
  return families.isEmpty() ? QString() : families.front();
}

// JIS X 0208 row 3: the full-width digits and Latin letters.
constexpr unsigned kLettersAndDigitsRow = 0x23;

bool isHalfWidthKana(uint8_t byte) { return byte >= 0xA1 && byte <= 0xDF; }

// Shift-JIS bytes of a double-byte character to its JIS X 0208 row and cell.
unsigned jisFromSjis(uint8_t s1, uint8_t s2) {
  unsigned j1 = unsigned(s1 - (s1 <= 0x9F ? 0x70 : 0xB0)) << 1;
  unsigned j2;
  if (s2 < 0x9F) {
    j1 -= 1;
    j2 = s2 - 0x1F - (s2 >= 0x80 ? 1 : 0);
  } else {
    j2 = s2 - 0x7E;
  }
  return (j1 & 0xFF) << 8 | (j2 & 0xFF);
}

DotFace makeDotFace(GlyphFace face) {
  const QString& windowsName = faceName(face);
  const QString english =
      face == GlyphFace::Gothic ? QStringLiteral("MS Gothic") : QStringLiteral("MS Mincho");
  if (QFontDatabase::hasFamily(windowsName)) return DotFace(sixteenPixelFont(windowsName));
  if (QFontDatabase::hasFamily(english)) return DotFace(sixteenPixelFont(english));
  if (face == GlyphFace::Gothic)
    return DotFace(sixteenPixelFont(firstInstalled(kGothicFallback)), loadBitmap(QStringLiteral("shnmk16")),
                   halfWidthBitmap());
  // Shinonome's Mincho draws the full-width letters and digits as its Gothic does, and there
  // is no Mincho 8 × 16 face: those come from the scalable Mincho face, so that choosing
  // Mincho, or Gothic for letters and digits only, shows on them as with the Windows faces.
  return DotFace(sixteenPixelFont(firstInstalled(kMinchoFallback)), loadBitmap(QStringLiteral("shnmk16min")),
                 nullptr, DotFace::kNoLettersAndDigits);
}
}  // namespace

void installFaceSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitutions(kGothic, kGothicText);
    QFont::insertSubstitutions(kMincho, kMinchoText);
    QFont::insertSubstitutions(kPGothic, kPGothicText);
  });
}

QString installedFamily(const QString& name) {
  installFaceSubstitutions();
  // Asked once per name: the face the font system itself picks for it through the table.
  static std::mutex lock;
  static QHash<QString, QString> known;
  const std::lock_guard<std::mutex> guard(lock);
  auto it = known.find(name);
  if (it == known.end()) {
    // The first of the name and its stand-ins that is installed, as the font system matches
    // them, found without loading a face at a size nobody draws; else the system's own choice.
    // (QFontDatabase::hasFamily asks the font configuration about every name it lacks.)
    const QStringList families = QFontDatabase::families();
    QString family;
    for (const QString& candidate : QStringList{name} + QFont::substitutes(name))
      if (families.contains(candidate, Qt::CaseInsensitive)) {
        family = candidate;
        break;
      }
    it = known.insert(name, family.isEmpty() ? QFontInfo(QFont(name)).family() : family);
  }
  return *it;
}

QFont sixteenPixelFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(16);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

DotFace::DotFace(QFont font, std::shared_ptr<const BitmapFace> full, std::shared_ptr<const BitmapFace> half,
                 FullFaceRows rows)
    : m_font(std::move(font)), m_full(std::move(full)), m_half(std::move(half)), m_rows(rows) {}

void DotFace::print(QImage& cell, const QString& text, int ox, int oy, bool bold) const {
  cell.fill(Qt::white);
  if (text.isEmpty()) return;
  int pen = ox;
  std::unique_ptr<QPainter> painter;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString ch = text.mid(i, n);
    i += n - 1;
    const QByteArray bytes = Cp932::encode(ch);
    const BitmapFace* bitmap = nullptr;
    unsigned code = 0;
    if (bytes.size() == 2 && m_full) {
      code = jisFromSjis(uint8_t(bytes[0]), uint8_t(bytes[1]));
      if (m_rows == kAllRows || code >> 8 != kLettersAndDigitsRow) bitmap = m_full.get();
    } else if (bytes.size() == 1 && m_half &&
               (uint8_t(bytes[0]) < 0x80 || isHalfWidthKana(uint8_t(bytes[0])))) {
      bitmap = m_half.get(), code = uint8_t(bytes[0]);
    }
    if (bitmap && bitmap->has(code) && Cp932::canEncode(ch)) {
      pen += bitmap->draw(cell, code, pen, oy + kBaseline);
      continue;
    }
    if (!painter) {
      painter = std::make_unique<QPainter>(&cell);
      painter->setRenderHint(QPainter::TextAntialiasing, false);
      painter->setFont(m_font);
      painter->setPen(Qt::black);
    }
    const QFontMetrics metrics(m_font);
    painter->drawText(QPoint(pen, oy + metrics.ascent()), ch);
    pen += metrics.horizontalAdvance(ch);
  }
  painter.reset();
  if (!bold) return;
  for (int y = 0; y < cell.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = cell.width() - 1; x > 0; --x)
      if ((line[x - 1] & 0xFFFFFF) == 0) line[x] = qRgb(0, 0, 0);
  }
}

QString DotFace::description() const {
  const QString family = QFontInfo(m_font).family();
  return m_full ? QStringLiteral("Shinonome 16 dots + %1").arg(family) : family;
}

const DotFace& dotFace(GlyphFace face) {
  if (face == GlyphFace::Gothic) {
    static const DotFace gothic = makeDotFace(GlyphFace::Gothic);
    return gothic;
  }
  static const DotFace mincho = makeDotFace(GlyphFace::Mincho);
  return mincho;
}

void prepare(int16_t fontMode) {
  // A kanji, a kana, a full-width and a half-width letter (each kind a font mode may give its own
  // face), and a letter no bitmap holds, which the scalable face draws.
  for (const QString& sample : {QStringLiteral("駅"), QStringLiteral("あ"), QStringLiteral("Ａ"), QStringLiteral("A")}) {
    QImage cell(16, 16, QImage::Format_RGB32);
    dotFace(GlyphRules::faceFor(fontMode, sample)).print(cell, sample + QStringLiteral("\u00e9"), 0, 0, false);
  }
}

QStringList openedFontFiles() { return openedFiles(); }

}  // namespace Faces
