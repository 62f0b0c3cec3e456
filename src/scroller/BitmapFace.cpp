// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/BitmapFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include <QFile>
#include <QtEndian>
#include <cstdlib>

namespace {

// Real faces unpack to well under a megabyte.
constexpr qsizetype kMaxUnpacked = 64 << 20;

void* allocate(FT_Memory, long size) { return std::malloc(size_t(size)); }
void release(FT_Memory, void* block) { std::free(block); }
void* reallocate(FT_Memory, long, long size, void* block) { return std::realloc(block, size_t(size)); }
FT_MemoryRec_ gMemory{nullptr, allocate, release, reallocate};

std::shared_ptr<FT_LibraryRec_> library() {
  static const std::shared_ptr<FT_LibraryRec_> shared = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return std::shared_ptr<FT_LibraryRec_>();
    return std::shared_ptr<FT_LibraryRec_>(lib, FT_Done_FreeType);
  }();
  return shared;
}

// The file unpacked in memory, so that loading a glyph never seeks back through a gzip
// stream (which starts inflating again from the top). The size comes from the gzip trailer;
// a wrong one makes FreeType refuse the data.
QByteArray unpack(const QByteArray& bytes) {
  if (!bytes.startsWith("\x1f\x8b") || bytes.size() < 18) return bytes;
  const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4);
  if (size <= 0 || size > kMaxUnpacked) return {};
  QByteArray out(size, Qt::Uninitialized);
  FT_ULong length = FT_ULong(size);
  if (FT_Gzip_Uncompress(&gMemory, reinterpret_cast<FT_Byte*>(out.data()), &length,
                         reinterpret_cast<const FT_Byte*>(bytes.constData()), FT_ULong(bytes.size())) != 0)
    return {};
  out.truncate(qsizetype(length));
  return out;
}

std::unique_ptr<BitmapFace> fail(QString* error, const QString& why) {
  if (error) *error = why;
  return nullptr;
}

}  // namespace

BitmapFace::BitmapFace(std::shared_ptr<FT_LibraryRec_> library, QByteArray bytes, FT_FaceRec_* face)
    : m_library(std::move(library)), m_bytes(std::move(bytes)), m_face(face) {}

BitmapFace::~BitmapFace() { FT_Done_Face(m_face); }

std::unique_ptr<BitmapFace> BitmapFace::open(const QString& path, QString* error) {
  const auto lib = library();
  if (!lib) return fail(error, QStringLiteral("FreeType cannot start"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(error, file.errorString());
  if (file.size() > kMaxUnpacked) return fail(error, QStringLiteral("too large for a bitmap face"));
  QByteArray bytes = unpack(file.readAll());
  if (bytes.isEmpty()) return fail(error, QStringLiteral("damaged or empty data"));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib.get(), reinterpret_cast<const FT_Byte*>(bytes.constData()),
                         FT_Long(bytes.size()), 0, &face) != 0)
    return fail(error, QStringLiteral("not a face FreeType reads"));
  // A PCF face has one character map in its own encoding and one size; FreeType selects
  // neither by itself when the encoding is not Unicode.
  if (!FT_HAS_FIXED_SIZES(face) || face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 ||
      FT_Select_Size(face, 0) != 0) {
    FT_Done_Face(face);
    return fail(error, QStringLiteral("not a bitmap face"));
  }
  return std::unique_ptr<BitmapFace>(new BitmapFace(lib, std::move(bytes), face));
}

bool BitmapFace::has(unsigned code) const { return FT_Get_Char_Index(m_face, code) != 0; }

int BitmapFace::draw(QImage& cell, unsigned code, int x, int baseline) const {
  const FT_UInt index = FT_Get_Char_Index(m_face, code);
  if (index == 0 || FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return 0;
  const FT_GlyphSlot slot = m_face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return 0;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int py = baseline - slot->bitmap_top + int(row);
    if (py < 0 || py >= cell.height()) continue;
    // A negative pitch stores the rows bottom up.
    const unsigned stored = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
    const unsigned char* bits = bitmap.buffer + qsizetype(stored) * std::abs(bitmap.pitch);
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(py));
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int px = x + slot->bitmap_left + int(column);
      if (px >= 0 && px < cell.width() && ((bits[column / 8] >> (7 - column % 8)) & 1))
        line[px] = qRgb(0, 0, 0);
    }
  }
  return int(slot->advance.x >> 6);
}
