// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Japanese face names the program uses, resolved to the faces installed here. The real
// Windows face is used when it is installed; otherwise a Debian face chosen for how it looks.
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

#include "scroller/GlyphRules.h"

class BitmapFace;

namespace Faces {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Registers the substitution table with QFont, once; safe to call again. Every window that
// names one of the faces above calls it (the board does at start-up).
void installFaceSubstitutions();

// The installed face the font system picks for name through the substitution table. A font made
// with it skips the search through the stand-ins and its fallback query of the font
// configuration, which start-up would otherwise pay for every size and weight of a face.
QString installedFamily(const QString& name);

// The Windows face name of a dot-matrix face.
inline const QString& faceName(GlyphFace face) { return face == GlyphFace::Gothic ? kGothic : kMincho; }

// A face as the 16 × 16 glyph cell prints it.
class DotFace {
 public:
  enum FullFaceRows { kAllRows, kNoLettersAndDigits };
  // full: the two-byte face by JIS X 0208 code, for the rows given; half: the one-byte face
  // of JIS X 0201. The font draws what they leave.
  DotFace(QFont font, std::shared_ptr<const BitmapFace> full = nullptr,
          std::shared_ptr<const BitmapFace> half = nullptr, FullFaceRows rows = kAllRows);
  // Clears the cell to white and prints text in black with the top-left corner of its line
  // box at (ox, oy). Bold is overstruck one pixel to the right, as the system emboldens a
  // face that has no bold style.
  void print(QImage& cell, const QString& text, int ox, int oy, bool bold) const;
  // Which faces draw it, for the tools.
  QString description() const;

 private:
  QFont m_font;  // the whole face, or the characters the bitmaps lack
  std::shared_ptr<const BitmapFace> m_full, m_half;
  FullFaceRows m_rows;
};

// The dot-matrix face: the Windows face when installed, else the Shinonome 16-dot bitmaps
// with a scalable face for the characters they lack. Each face is built on its first use.
const DotFace& dotFace(GlyphFace face);

// Builds the faces fontMode draws with and prints a cell in each, so that the first name shown
// does not pay for opening the bitmap faces and loading the scalable one. Cheap once done.
void prepare(int16_t fontMode);

// The bitmap font files read so far, each once, in the order they were opened.
QStringList openedFontFiles();

// A font for printing at 16 px without smoothing, so inked pixels are exactly black.
QFont sixteenPixelFont(const QString& family);

}  // namespace Faces
