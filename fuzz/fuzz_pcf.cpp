// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz-links: zir4_scroller
// The PCF bitmap-face reader on arbitrary bytes (plain or gzip), and drawing what it read.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "scroller/BitmapFace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  const auto face = BitmapFace::parse(bytes, &error);
  if (!face) {
    if (error.isEmpty()) __builtin_trap();
    return 0;
  }
  QImage cell(16, 16, QImage::Format_RGB32);
  cell.fill(Qt::white);
  for (unsigned code : {0x41u, 0x2121u, 0x2141u, 0x3021u, 0xFFFFu}) (void)face->draw(cell, code, -3, -5);
  return 0;
}
