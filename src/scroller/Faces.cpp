#include "scroller/Faces.h"

#include <QFontDatabase>
#include <mutex>

namespace Faces {

namespace {
// Scalable faces for text at any size (labels, the panel).
const QStringList kGothicText = {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("IPAゴシック"), QStringLiteral("Unifont-JP")};
const QStringList kMinchoText = {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                                 QStringLiteral("IPA明朝"), QStringLiteral("Unifont-JP")};
const QStringList kPGothicText = {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                  QStringLiteral("IPA Pゴシック"), QStringLiteral("IPAGothic")};

// At 16 dots without smoothing. Unifont-JP is drawn for 16 dots: every stroke one dot wide
// and unbroken, where IPA Gothic merges the strokes of 駅, 橋 and 線 into blots. IPA Mincho is
// the only Mincho here; its hinted 16-pixel strokes stay legible.
const QStringList kGothicDots = {QStringLiteral("MS Gothic"), QStringLiteral("Unifont-JP"),
                                 QStringLiteral("IPAGothic")};
const QStringList kMinchoDots = {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                                 QStringLiteral("Unifont-JP")};
}  // namespace

void installFaceSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitutions(kGothic, kGothicText);
    QFont::insertSubstitutions(kMincho, kMinchoText);
    QFont::insertSubstitutions(kPGothic, kPGothicText);
  });
}

QString dotFamily(GlyphFace face) {
  const QString& windowsName = faceName(face);
  if (QFontDatabase::hasFamily(windowsName)) return windowsName;
  for (const QString& family : face == GlyphFace::Gothic ? kGothicDots : kMinchoDots)
    if (QFontDatabase::hasFamily(family)) return family;
  installFaceSubstitutions();
  return windowsName;
}

QFont dotFont(GlyphFace face) {
  QFont font(dotFamily(face));
  font.setPixelSize(16);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

}  // namespace Faces
