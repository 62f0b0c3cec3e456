// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket-number labels drawn from their kept tiles, against plain labels drawn over the
// board: the same pixels at every size and pixel ratio, and after every change a tile must
// follow.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstring>
#include <functional>

#include "BoardRendering.h"
#include "board/Backlight.h"
#include "board/BoardGeometry.h"
#include "board/Form1.h"
#include "board/TileLabel.h"

namespace {

using BoardRendering::Rig;

QImage renderAt(QWidget& widget, qreal ratio) {
  QImage img((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(ratio);
  img.fill(Qt::magenta);
  widget.render(&img);
  return img;
}

// Rows that differ, or -1 for another size.
int differingRows(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return -1;
  int rows = 0;
  const auto bytes = size_t(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y) rows += std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0;
  return rows;
}

// Two boards in the same state: one as the program has it, one with plain labels.
struct Boards {
  Rig tiled, plain;

  Boards() {
    for (int n = 1; n <= Form1::kFareParts; ++n)
      static_cast<TileLabel*>(plain.board.lblSeiriNum[n])->setBackground({});
    both([](Rig& r) { r.showStop(); });
  }
  void both(const std::function<void(Rig&)>& f) {
    f(tiled);
    f(plain);
  }
  qint64 tilesMade() const {
    qint64 n = 0;
    for (int i = 1; i <= Form1::kFareParts; ++i) n += static_cast<TileLabel*>(tiled.board.lblSeiriNum[i])->tilesMade();
    return n;
  }
};

TEST(LabelTiles, SameAsPlainLabelsAtEverySizeAndRatio) {
  Boards b;
  const qreal fullHd = BoardGeometry::fullScreen({1920, 1080}).zoom, uhd = BoardGeometry::fullScreen({3840, 2160}).zoom;
  for (qreal zoom : {1.0, 4.0, fullHd, uhd})
    // 1.5 puts most labels off the device's pixel grid: drawn directly, as the plain ones.
    for (qreal ratio : {1.0, 2.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", ratio " << ratio);
      b.both([zoom](Rig& r) { r.board.setZoom(zoom); });
      const QImage want = renderAt(b.plain.board, ratio);
      EXPECT_EQ(differingRows(renderAt(b.tiled.board, ratio), want), 0);
      const qint64 made = b.tilesMade();
      EXPECT_EQ(differingRows(renderAt(b.tiled.board, ratio), want), 0);
      EXPECT_EQ(b.tilesMade(), made) << "a second paint is drawn from the tiles it kept";
      if (ratio != 1.5) EXPECT_GT(made, 0);
    }
  // In full screen, off the window's corner, and through the window's own picture.
  b.both([](Rig& r) { r.board.setFullScreenBoard(true); });
  EXPECT_EQ(differingRows(renderAt(b.tiled.board, 1), renderAt(b.plain.board, 1)), 0);
  EXPECT_EQ(BoardRendering::render(b.tiled.board), BoardRendering::render(b.plain.board));
}

TEST(LabelTiles, EveryChangeReachesTheTiles) {
  const std::vector<std::pair<const char*, std::function<void(Rig&)>>> changes{
      {"numbering", [](Rig& r) { r.board.SeirikenNumSet(3, 1); }},
      {"colour", [](Rig& r) { Backlight::setLabelColour(r.board.lblSeiriNum[9], 0x0000FF); }},
      {"font", [](Rig& r) {
         QFont f = r.board.lblSeiriNum[12]->font();
         f.setBold(true);
         r.board.lblSeiriNum[12]->setFont(f);
       }},
      {"text", [](Rig& r) { r.board.lblSeiriNum[20]->setText(QStringLiteral("Ｘ")); }},
      {"picture", [](Rig& r) {
         QPixmap p(Form1::kWidth, Form1::kHeight);
         p.fill(Qt::darkCyan);
         r.board.setPicture(p);
       }},
      {"size", [](Rig& r) { r.board.setZoom(2.5); }},
      {"full screen", [](Rig& r) { r.board.setFullScreenBoard(true); }},
      {"back to the picture of the panel", [](Rig& r) { r.board.setPicture(r.board.imgRes[0]); }},
      {"window", [](Rig& r) { r.board.setFullScreenBoard(false); }},
      {"hidden label", [](Rig& r) { r.board.lblSeiriNum[7]->hide(); }},
      {"normal size", [](Rig& r) { r.board.setZoom(1); }},
  };
  for (qreal ratio : {1.0, 2.0}) {
    Boards b;
    renderAt(b.tiled.board, ratio);
    // Each change, painted at the ratio the tiles were made for.
    for (const auto& [what, change] : changes) {
      SCOPED_TRACE(testing::Message() << what << ", ratio " << ratio);
      b.both(change);
      EXPECT_EQ(differingRows(renderAt(b.tiled.board, ratio), renderAt(b.plain.board, ratio)), 0);
    }
  }
}

}  // namespace
