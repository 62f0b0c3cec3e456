// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bitmap face read from an X11 PCF file (plain or gzip-compressed): the 16-dot Japanese
// faces drawn dot by dot for screens of this size. Glyphs are looked up by the font's own
// two-byte code (byte1 × 256 + byte2).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class BitmapFace {
 public:
  struct Glyph {
    int left = 0, right = 0;     // ink columns relative to the pen
    int ascent = 0, descent = 0;  // ink rows above and below the baseline
    int advance = 0;
    std::vector<uint8_t> rows;   // (right - left) bits per row, MSB first, rowBytes each
    int rowBytes = 0;
    bool bit(int x, int y) const { return (rows[size_t(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1; }
  };

  // Reads a face from the bytes of a .pcf or .pcf.gz file; nullopt and a reason when the
  // bytes are not a face this can draw.
  static std::optional<BitmapFace> parse(const QByteArray& bytes, QString* error = nullptr);
  static std::optional<BitmapFace> load(const QString& path, QString* error = nullptr);

  const Glyph* glyph(unsigned code) const;
  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }

  // Draws the glyph in black with the top of the face's line box at top; returns the advance.
  int draw(QImage& cell, unsigned code, int x, int top) const;

 private:
  int m_ascent = 0, m_descent = 0;
  int m_min2 = 0, m_max2 = -1, m_min1 = 0, m_max1 = -1;
  std::vector<int> m_index;  // per code, -1 when missing
  std::vector<Glyph> m_glyphs;
};
