// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitPicture.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace {

// Surfaces of a format other than RGB32 take the painter path; the column copies of the
// usual path must give exactly the same pixels.
TEST(DigitPicture, ColumnCopiesMatchThePainterPath) {
  struct {
    const char* text;
    int cells, textX, width;
  } const cases[] = {
      {"150", 3, 0, 57}, {"5 ", 3, 19, 57}, {"", 3, 57, 57},      {"888", 3, 0, 57},
      {"AbC", 3, 0, 57}, {"12", 3, 38, 76}, {"1234", 3, -19, 57}, {"7", 2, 19, 38},
      {"-1", 4, 38, 76}, {"9", 3, 0, 40},   {"9", 2, 57, 76},     {"8", 1, 60, 79},
  };
  for (qreal dpr : {1.0, 1.5, 2.0})
    for (DigitFaceId face : {DigitFaceId::A, DigitFaceId::B, DigitFaceId::C})
      for (const auto& c : cases) {
        DigitPicture pic;
        pic.back = 0x102030;
        pic.base = 0x405060;
        pic.lit = 0x00D0F0;
        pic.cells = c.cells;
        pic.text = c.text;
        pic.textX = c.textX;
        pic.face = face;
        pic.pointSize = 27;
        const QSize size = (QSizeF(c.width, 29) * dpr).toSize();
        QImage fast(size, QImage::Format_RGB32), painted(size, QImage::Format_ARGB32_Premultiplied);
        fast.fill(Qt::red);  // what a previous picture left must not show through
        painted.fill(Qt::red);
        renderDigitPicture(fast, pic, dpr);
        renderDigitPicture(painted, pic, dpr);
        EXPECT_EQ(fast, painted.convertToFormat(QImage::Format_RGB32))
            << c.text << " at " << c.textX << " width " << c.width << " dpr " << dpr << " face " << int(face);
      }
}

}  // namespace
