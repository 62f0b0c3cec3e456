// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/BitmapFace.h"

#include <QFile>
#include <zlib.h>

namespace {

constexpr uint32_t kProperties = 1, kAccelerators = 2, kMetrics = 4, kBitmaps = 8, kEncodings = 32,
                   kBdfAccelerators = 256;
constexpr uint32_t kByteMsb = 1u << 2, kBitMsb = 1u << 3, kCompressedMetrics = 0x100;
constexpr qsizetype kMaxUncompressed = 64 << 20;

// Bounds-checked reads in the byte order of a table.
struct Reader {
  const QByteArray* bytes;
  qsizetype pos;
  qsizetype end;
  bool msb = false;
  bool ok = true;

  bool need(qsizetype n) {
    if (!ok || n < 0 || pos + n > end) ok = false;
    return ok;
  }
  uint8_t at(qsizetype i) const { return uint8_t((*bytes)[i]); }
  uint32_t u8() { return need(1) ? at(pos++) : 0; }
  uint32_t u16() {
    if (!need(2)) return 0;
    const uint32_t a = at(pos), b = at(pos + 1);
    pos += 2;
    return msb ? (a << 8 | b) : (b << 8 | a);
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = at(pos + i);
      v |= msb ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    pos += 4;
    return v;
  }
  int s16() { return int16_t(u16()); }
  int s32() { return int32_t(u32()); }
};

struct Table {
  uint32_t format = 0;
  qsizetype offset = 0, size = 0;
};

std::optional<QByteArray> gunzip(const QByteArray& in) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  QByteArray out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = uInt(in.size());
  int rc = Z_OK;
  char buffer[1 << 15];
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    if (out.size() > kMaxUncompressed || (rc == Z_BUF_ERROR && z.avail_in == 0)) rc = Z_DATA_ERROR;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<BitmapFace> fail(QString* error, const QString& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<BitmapFace> BitmapFace::load(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(error, file.errorString());
  return parse(file.readAll(), error);
}

std::optional<BitmapFace> BitmapFace::parse(const QByteArray& raw, QString* error) {
  QByteArray bytes = raw;
  if (bytes.startsWith("\x1f\x8b")) {
    auto unpacked = gunzip(raw);
    if (!unpacked) return fail(error, QStringLiteral("damaged gzip data"));
    bytes = *unpacked;
  }
  if (!bytes.startsWith(QByteArray("\x01" "fcp", 4))) return fail(error, QStringLiteral("not a PCF face"));
  Reader head{&bytes, 4, bytes.size()};
  const uint32_t count = head.u32();
  if (!head.ok || count > 64) return fail(error, QStringLiteral("bad table count"));
  Table tables[9];
  bool present[9] = {};
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = head.u32(), format = head.u32(), size = head.u32(), offset = head.u32();
    if (!head.ok) return fail(error, QStringLiteral("cut table directory"));
    if (qsizetype(offset) > bytes.size()) return fail(error, QStringLiteral("table past the end"));
    // Writers pad the last table's size past the end of the file; the reads stay in bounds.
    const qsizetype length = std::min(qsizetype(size), bytes.size() - qsizetype(offset));
    for (int bit = 0; bit < 9; ++bit)
      if (type == (1u << bit)) tables[bit] = {format, qsizetype(offset), length}, present[bit] = true;
  }
  auto open = [&](uint32_t type, bool* found) {
    int bit = 0;
    while ((1u << bit) != type) ++bit;
    *found = present[bit];
    const Table& t = tables[bit];
    Reader r{&bytes, t.offset, t.offset + t.size};
    const uint32_t format = r.u32();  // always least significant byte first
    r.msb = format & kByteMsb;
    return std::pair{r, format};
  };

  BitmapFace face;
  bool found = false;
  // Line box from the accelerators.
  {
    auto [r, format] = open(kBdfAccelerators, &found);
    if (!found) std::tie(r, format) = open(kAccelerators, &found);
    if (!found) return fail(error, QStringLiteral("no accelerator table"));
    r.pos += 8;  // flags and padding
    face.m_ascent = r.s32();
    face.m_descent = r.s32();
    if (!r.ok || face.m_ascent < 0 || face.m_ascent > 256 || face.m_descent < 0 || face.m_descent > 256)
      return fail(error, QStringLiteral("bad line box"));
  }
  // Metrics.
  {
    auto [r, format] = open(kMetrics, &found);
    if (!found) return fail(error, QStringLiteral("no metrics table"));
    const bool compressed = format & kCompressedMetrics;
    const int n = compressed ? int(r.u16()) : r.s32();
    if (!r.ok || n < 0 || n > 100000) return fail(error, QStringLiteral("bad glyph count"));
    face.m_glyphs.resize(size_t(n));
    for (Glyph& g : face.m_glyphs) {
      if (compressed) {
        g.left = int(r.u8()) - 0x80, g.right = int(r.u8()) - 0x80, g.advance = int(r.u8()) - 0x80;
        g.ascent = int(r.u8()) - 0x80, g.descent = int(r.u8()) - 0x80;
      } else {
        g.left = r.s16(), g.right = r.s16(), g.advance = r.s16(), g.ascent = r.s16(), g.descent = r.s16();
        r.u16();
      }
      if (g.right < g.left || g.ascent + g.descent < 0 || g.right - g.left > 256 || g.ascent + g.descent > 256)
        return fail(error, QStringLiteral("bad glyph metrics"));
    }
    if (!r.ok) return fail(error, QStringLiteral("cut metrics table"));
  }
  // Bitmaps, normalised to rows of MSB-first bytes.
  {
    auto [r, format] = open(kBitmaps, &found);
    if (!found) return fail(error, QStringLiteral("no bitmap table"));
    const int n = r.s32();
    if (!r.ok || n != int(face.m_glyphs.size())) return fail(error, QStringLiteral("bitmap count differs"));
    std::vector<uint32_t> offsets(static_cast<size_t>(n));
    for (auto& o : offsets) o = r.u32();
    uint32_t sizes[4];
    for (auto& s : sizes) s = r.u32();
    if (!r.ok) return fail(error, QStringLiteral("cut bitmap table"));
    const qsizetype data = r.pos;
    const int pad = 1 << (format & 3);
    const int unit = 1 << ((format >> 4) & 3);
    const bool bitMsb = format & kBitMsb;
    const bool swapUnits = bitMsb != bool(format & kByteMsb) && unit > 1;
    // Rows are whole scan units.
    if (swapUnits && unit > pad) return fail(error, QStringLiteral("bad bitmap format"));
    qsizetype unpacked = 0;
    for (int i = 0; i < n; ++i) {
      Glyph& g = face.m_glyphs[size_t(i)];
      const int width = g.right - g.left, height = g.ascent + g.descent;
      const int stride = (width + 8 * pad - 1) / (8 * pad) * pad;
      const qsizetype start = data + offsets[size_t(i)];
      if (start < data || start + qsizetype(stride) * height > r.end)
        return fail(error, QStringLiteral("glyph bitmap past the end"));
      g.rowBytes = (width + 7) / 8;
      // Glyphs may share their bits in the file; what they unpack to stays bounded.
      unpacked += qsizetype(g.rowBytes) * height;
      if (unpacked > kMaxUncompressed) return fail(error, QStringLiteral("too many glyph bits"));
      g.rows.assign(size_t(g.rowBytes * height), 0);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          int byteIndex = x / 8;
          if (swapUnits) byteIndex = byteIndex / unit * unit + (unit - 1 - byteIndex % unit);
          const auto byte = uint8_t(bytes[start + qsizetype(y) * stride + byteIndex]);
          const bool on = bitMsb ? (byte >> (7 - x % 8)) & 1 : (byte >> (x % 8)) & 1;
          if (on) g.rows[size_t(y * g.rowBytes + x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    }
  }
  // Encoding.
  {
    auto [r, format] = open(kEncodings, &found);
    if (!found) return fail(error, QStringLiteral("no encoding table"));
    face.m_min2 = r.s16(), face.m_max2 = r.s16(), face.m_min1 = r.s16(), face.m_max1 = r.s16();
    r.s16();  // default character
    if (!r.ok || face.m_min2 < 0 || face.m_max2 > 255 || face.m_min1 < 0 || face.m_max1 > 255 ||
        face.m_max2 < face.m_min2 || face.m_max1 < face.m_min1)
      return fail(error, QStringLiteral("bad encoding range"));
    const size_t n = size_t(face.m_max2 - face.m_min2 + 1) * size_t(face.m_max1 - face.m_min1 + 1);
    face.m_index.resize(n);
    for (int& index : face.m_index) {
      const uint32_t v = r.u16();
      index = v == 0xFFFF || v >= face.m_glyphs.size() ? -1 : int(v);
    }
    if (!r.ok) return fail(error, QStringLiteral("cut encoding table"));
  }
  (void)kProperties;
  return face;
}

const BitmapFace::Glyph* BitmapFace::glyph(unsigned code) const {
  const int b1 = int(code >> 8), b2 = int(code & 0xFF);
  if (b1 < m_min1 || b1 > m_max1 || b2 < m_min2 || b2 > m_max2) return nullptr;
  const int index = m_index[size_t((b1 - m_min1) * (m_max2 - m_min2 + 1) + (b2 - m_min2))];
  return index < 0 ? nullptr : &m_glyphs[size_t(index)];
}

int BitmapFace::draw(QImage& cell, unsigned code, int x, int top) const {
  const Glyph* g = glyph(code);
  if (!g) return 0;
  const int baseline = top + m_ascent;
  for (int y = 0; y < g->ascent + g->descent; ++y) {
    const int py = baseline - g->ascent + y;
    if (py < 0 || py >= cell.height()) continue;
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(py));
    for (int i = 0; i < g->right - g->left; ++i) {
      const int px = x + g->left + i;
      if (px >= 0 && px < cell.width() && g->bit(i, y)) line[px] = qRgb(0, 0, 0);
    }
  }
  return g->advance;
}
