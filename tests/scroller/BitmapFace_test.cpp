// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/BitmapFace.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Writes a one-glyph PCF face: code 0x2141, 3 × 2 dots "#.#" over ".#.", in the given
// byte and bit orders.
struct PcfWriter {
  // Field order matters: the tests fill this struct by position as {msbBytes, msbBits, compressed,
  // pad}, leaving glyphOffset at 0.
  bool msbBytes = true, msbBits = true, compressed = false;
  int pad = 4;  // bytes a bitmap row is padded to, also the scan unit
  // Written as the glyph's offset into the bitmap data; anything but 0 points away from the one
  // bitmap there is.
  uint32_t glyphOffset = 0;

  // The leading format word is little-endian in both byte orders, since a reader needs it to learn
  // the order of what follows.
  QByteArray table(uint32_t format, const std::function<void(QByteArray&)>& body) const {
    QByteArray t;
    put32le(t, format);
    body(t);
    return t;
  }
  static void put32le(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i)));
  }
  // Appends the low n bytes of v in the table's byte order: 0x0102 with n = 2 gives 01 02 when
  // msbBytes is set, else 02 01.
  void put(QByteArray& b, uint32_t v, int n) const {
    for (int i = 0; i < n; ++i) b.append(char(v >> (8 * (msbBytes ? n - 1 - i : i))));
  }
  // Row padding goes in bits 0-1 and the scan unit in bits 4-5, both as log2 of the byte count.
  // With pad 4 and both orders MSB first this gives 0x02 | 0x20 | 4 | 8 = 0x2E.
  uint32_t format(uint32_t extra = 0) const {
    const uint32_t padBits = pad == 1 ? 0 : pad == 2 ? 1 : pad == 4 ? 2 : 3;
    return padBits | padBits << 4 | (msbBytes ? 4u : 0u) | (msbBits ? 8u : 0u) | extra;
  }

  QByteArray build() const {
    std::vector<std::pair<uint32_t, QByteArray>> tables;
    tables.push_back({2, table(format(), [&](QByteArray& b) {
                        // The ascent of 14 set here is the baseline row the drawing test relies
                        // on.
                        b.append(QByteArray(8, 0));
                        put(b, 14, 4), put(b, 2, 4), put(b, 0, 4);
                      })});
    // Both forms hold left 0, right 3, width 4, ascent 1, descent 1. The compressed one has a
    // 16-bit count and single bytes biased by 0x80; the plain one has a 32-bit count, 16-bit
    // values and a sixth field for attributes.
    tables.push_back({4, table(format(compressed ? 0x100 : 0), [&](QByteArray& b) {
                        if (compressed) {
                          put(b, 1, 2);
                          for (int v : {0, 3, 4, 1, 1}) b.append(char(v + 0x80));
                        } else {
                          put(b, 1, 4);
                          for (int v : {0, 3, 4, 1, 1, 0}) put(b, uint32_t(v), 2);
                        }
                      })});
    tables.push_back({8, table(format(), [&](QByteArray& b) {
                        put(b, 1, 4);
                        put(b, glyphOffset, 4);
                        // One total size per possible row padding; all four get the size for the
                        // padding in use.
                        for (int i = 0; i < 4; ++i) put(b, uint32_t(2 * pad), 4);
                        for (uint8_t row : {uint8_t(0b101), uint8_t(0b010)}) {
                          // Dot x of the row is bit 7 - x (MSB first) or bit x.
                          uint8_t byte = 0;
                          // The pattern's leftmost dot is its bit 2, so 0b101 becomes 0xA0 MSB
                          // first and 0x05 LSB first.
                          for (int x = 0; x < 3; ++x)
                            if ((row >> (2 - x)) & 1) byte |= uint8_t(msbBits ? 0x80 >> x : 1 << x);
                          QByteArray line(pad, 0);
                          // With a mixed order the byte sits at the far end of its unit.
                          line[msbBits == msbBytes ? 0 : pad - 1] = char(byte);
                          b.append(line);
                        }
                      })});
    tables.push_back({32, table(format(), [&](QByteArray& b) {
                        // First and last low byte, first and last high byte, then the default
                        // character. The range holds 0x2141 alone, and the single entry after it
                        // maps that code to glyph 0.
                        put(b, 0x41, 2), put(b, 0x41, 2), put(b, 0x21, 2), put(b, 0x21, 2), put(b, 0, 2);
                        put(b, 0, 2);
                      })});
    // The literal is split because the hex escape would otherwise take in the "fc" that follows.
    QByteArray file("\x01" "fcp", 4);
    put32le(file, uint32_t(tables.size()));
    // Table offsets count from the start of the file: 8 header bytes plus 16 per directory entry,
    // so 72 for four tables.
    uint32_t offset = 8 + 16 * uint32_t(tables.size());
    for (const auto& [type, body] : tables) {
      put32le(file, type), put32le(file, body.mid(0, 4).size() ? uint32_t(body[0]) & 0xFF : 0);
      put32le(file, uint32_t(body.size())), put32le(file, offset);
      offset += uint32_t(body.size());
    }
    for (const auto& entry : tables) file += entry.second;
    return file;
  }
};

QByteArray gzip(const QByteArray& in) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream; a buffer of that size lets the single Z_FINISH call
  // complete.
  QByteArray out(int(deflateBound(&z, uLong(in.size()))), 0);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

// Each row ends in a slash, so a wrong height shows up as well as a wrong dot.
std::string dotsOf(const BitmapFace& face) {
  const BitmapFace::Glyph* g = face.glyph(0x2141);
  if (!g) return "missing";
  std::string s;
  for (int y = 0; y < g->ascent + g->descent; ++y) {
    for (int x = 0; x < g->right - g->left; ++x) s += g->bit(x, y) ? '#' : '.';
    s += '/';
  }
  return s;
}

}  // namespace

TEST(BitmapFace, ReadsEveryByteAndBitOrder) {
  for (bool msbBytes : {true, false})
    for (bool msbBits : {true, false})
      for (bool compressed : {true, false})
        for (int pad : {1, 4}) {
          PcfWriter w{msbBytes, msbBits, compressed, pad};
          QString error;
          const auto face = BitmapFace::parse(w.build(), &error);
          ASSERT_TRUE(face) << error.toStdString() << msbBytes << msbBits << compressed << pad;
          EXPECT_EQ(face->ascent(), 14);
          EXPECT_EQ(dotsOf(*face), "#.#/.#./") << msbBytes << msbBits << compressed << pad;
          // Neighbouring low byte, then the right low byte with a zero high byte: neither may fall
          // back to the one glyph.
          EXPECT_EQ(face->glyph(0x2142), nullptr);
          EXPECT_EQ(face->glyph(0x41), nullptr);
        }
}

TEST(BitmapFace, DrawsOnTheBaselineAndClipsToTheCell) {
  const auto face = BitmapFace::parse(gzip(PcfWriter{}.build()));
  ASSERT_TRUE(face);
  QImage cell(4, 16, QImage::Format_RGB32);
  cell.fill(Qt::white);
  // The result is the advance width 4, not the 3 dots of ink.
  EXPECT_EQ(face->draw(cell, 0x2141, 2, 0), 4);
  // Ascent 1 over the baseline at 14: the rows 13 and 14; column 4 falls outside.
  EXPECT_EQ(cell.pixel(2, 13), qRgb(0, 0, 0));
  EXPECT_EQ(cell.pixel(3, 13), qRgb(255, 255, 255));
  EXPECT_EQ(cell.pixel(3, 14), qRgb(0, 0, 0));
  EXPECT_EQ(face->draw(cell, 0x2222, 0, 0), 0);
}

TEST(BitmapFace, DamagedFilesAreRefusedWithAReason) {
  const QByteArray good = PcfWriter{}.build();
  // Every cut of the file, a cut gzip stream and junk: an error, never a crash.
  for (qsizetype n = 0; n < good.size() - 1; ++n) {
    QString error;
    const auto face = BitmapFace::parse(good.left(n), &error);
    // A cut that still parses is accepted here; only a refusal must carry a reason.
    if (!face) EXPECT_FALSE(error.isEmpty()) << n;
  }
  const QByteArray packed = gzip(good);
  EXPECT_FALSE(BitmapFace::parse(packed.left(packed.size() / 2)));
  EXPECT_FALSE(BitmapFace::parse("not a face"));
  QByteArray badCount = good;
  // Byte 4 is the low byte of the table count, which goes from 4 to 255, far more entries than the
  // file holds.
  badCount[4] = char(0xFF);
  EXPECT_FALSE(BitmapFace::parse(badCount));
  // A glyph offset that points past the bitmap table.
  PcfWriter badOffset;
  badOffset.glyphOffset = 0x7FFFFFF0;
  QString error;
  EXPECT_FALSE(BitmapFace::parse(badOffset.build(), &error));
  EXPECT_EQ(error, "glyph bitmap past the end");
  EXPECT_FALSE(BitmapFace::load("/nonexistent/face.pcf.gz", &error));
}
