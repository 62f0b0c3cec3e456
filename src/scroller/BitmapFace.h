// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 16-dot bitmap face (an X11 PCF file, plain or gzip-compressed) read through FreeType: the
// Japanese faces drawn dot by dot for screens of this size. Glyphs are looked up by the font's
// own code (JIS row × 256 + cell for a two-byte face, the byte for a one-byte face).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

struct FT_FaceRec_;
struct FT_LibraryRec_;

class BitmapFace {
 public:
  // The face of a .pcf or .pcf.gz file; null and a reason when FreeType cannot draw it.
  static std::unique_ptr<BitmapFace> open(const QString& path, QString* error = nullptr);
  ~BitmapFace();
  BitmapFace(const BitmapFace&) = delete;
  BitmapFace& operator=(const BitmapFace&) = delete;

  bool has(unsigned code) const;
  // Draws the glyph in black with its baseline at row baseline and its pen at column x;
  // returns the advance, 0 when the face lacks the glyph.
  int draw(QImage& cell, unsigned code, int x, int baseline) const;

 private:
  BitmapFace(std::shared_ptr<FT_LibraryRec_> library, QByteArray bytes, FT_FaceRec_* face);

  std::shared_ptr<FT_LibraryRec_> m_library;  // outlives the face
  QByteArray m_bytes;                         // the face reads its tables from here
  FT_FaceRec_* m_face;
};
