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

// At 16 dots without smoothing.
const QStringList kGothicDots = {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("Unifont-JP")};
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

QFont dotFont(GlyphFace face, bool bold) {
  QFont font(dotFamily(face));
  font.setPixelSize(16);
  font.setBold(bold);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

}  // namespace Faces
