#pragma once
// The Japanese face names the program uses, resolved to the faces installed here. The real
// Windows face is used when it is installed; otherwise a Debian face chosen for how it looks.
#include <QFont>
#include <QString>
#include <QStringList>

#include "scroller/GlyphRules.h"

namespace Faces {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Registers the substitution table with QFont, once; safe to call again. Every window that
// names one of the faces above calls it (the board does at start-up).
void installFaceSubstitutions();

// The Windows face name of a dot-matrix face.
inline const QString& faceName(GlyphFace face) { return face == GlyphFace::Gothic ? kGothic : kMincho; }

// The family that draws the 16-dot glyphs of a face: the Windows face when installed, else
// the first installed family of its dot-matrix fallbacks.
QString dotFamily(GlyphFace face);

// The font the glyph cell prints with: 16 px, no smoothing, so inked pixels are exactly black.
// Bold is overstruck by the glyph cell, not taken from the font.
QFont dotFont(GlyphFace face);

}  // namespace Faces
