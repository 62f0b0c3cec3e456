// SPDX-License-Identifier: GPL-3.0-or-later
// digitshot: renders the board's 32 fare parts, the two clock parts and a sheet of every
// face and size class to PNG files at several device pixel ratios, for looking at them.
//   digitshot [output folder]   (default: the current folder)
// Parts are rendered through the same picture renderer their surfaces use; grab.png is the
// widgets themselves at this process's own pixel ratio (set QT_SCALE_FACTOR to try others).
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <memory>
#include <vector>

#include "digit/M_Degit.h"
#include "widgets/Colour.h"

namespace {

constexpr int kMargin = 8, kGapX = 6, kGapY = 18;

struct Placed {
  std::unique_ptr<M_Degit> part;
  QPoint at;  // logical pixels on the sheet
};

QImage renderSheet(const std::vector<Placed>& parts, QSize logical, qreal dpr) {
  QImage sheet((QSizeF(logical) * dpr).toSize(), QImage::Format_RGB32);
  sheet.fill(QColor(24, 24, 24));
  QPainter p(&sheet);
  for (const Placed& pl : parts) {
    QImage surface((QSizeF(pl.part->size()) * dpr).toSize(), QImage::Format_RGB32);
    renderDigitPicture(surface, pl.part->picture(), dpr);
    p.drawImage(QPoint(int(std::lround(pl.at.x() * dpr)), int(std::lround(pl.at.y() * dpr))), surface);
  }
  return sheet;
}

std::unique_ptr<M_Degit> makePart(int16_t keta, int16_t size, int16_t style) {
  auto d = std::make_unique<M_Degit>();
  d->setKeta(keta);
  d->setDegitSize(size);
  d->setDegitStyle(style);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  QDir().mkpath(out.path());
  QTextStream log(stdout);
  QWidget window;  // before the parts, so they are gone before it is

  // The fare grid: four rows of eight three-cell parts in the fare face, as on the board.
  std::vector<Placed> board;
  const DigitValue fares[32] = {0,
                                150,
                                170,
                                190,
                                210,
                                230,
                                250,
                                270,
                                290,
                                310,
                                330,
                                350,
                                1230,
                                -1,
                                5,
                                7,
                                12,
                                99,
                                100,
                                888,
                                460,
                                510,
                                640,
                                720,
                                QString("AbC"),
                                QString("dEF"),
                                QString("HLP"),
                                QString("U-"),
                                0,
                                0,
                                0,
                                0};
  int x = kMargin, y = kMargin;
  for (int i = 0; i < 32; ++i) {
    auto d = makePart(3, 2, 1);
    if (i == 14) d->setShift(1);     // 5 in the middle cell
    if (i == 15) d->setFillZero(3);  // 007
    if (i == 28) d->setZeroMode(1);  // lit 0
    d->setValue(fares[i]);
    if (i == 29) d->ResetDegit(true);  // every segment lit
    if (i == 30) d->ResetDegit(false);
    const QPoint at(x + (i % 8) * (d->width() + kGapX), y + (i / 8) * (d->height() + kGapY));
    board.push_back({std::move(d), at});
  }
  const int gridW = 8 * (board[0].part->width() + kGapX) - kGapX,
            gridH = 4 * (board[0].part->height() + kGapY);
  // The clock: hour and minute, two cells each in face A, leading zero on the minute.
  y = kMargin + gridH;
  auto hour = makePart(2, 0, 0);
  hour->setValue(9);
  auto minute = makePart(2, 0, 0);
  minute->setFillZero(2);
  minute->setValue(5);
  board.push_back({std::move(hour), QPoint(kMargin, y)});
  board.push_back({std::move(minute), QPoint(kMargin + 26 + kGapX, y)});
  const QSize boardSize(2 * kMargin + gridW, y + 20 + kMargin);

  // Every face at every size class, with all the characters a cell can show.
  std::vector<Placed> faces;
  y = kMargin;
  int sheetW = 0;
  for (int16_t size : {3, 0, 1, 2}) {
    int h = 0;
    x = kMargin;
    for (int16_t style : {0, 1, 2}) {
      auto d = makePart(15, size, style);
      d->setValue(QString("0123456789-AbCd"));
      auto e = makePart(15, size, style);
      e->setValue(QString("EFHLPU .     88"));
      h = d->height();
      faces.push_back({std::move(d), QPoint(x, y)});
      faces.push_back({std::move(e), QPoint(x, y + h + 4)});
      x += faces.back().part->width() + 3 * kGapX;
    }
    sheetW = std::max(sheetW, x);
    y += 2 * h + 4 + kGapY;
  }
  const QSize facesSize(sheetW, y);

  for (qreal dpr : {1.0, 1.5, 2.0}) {
    const QString tag = QString::number(dpr);
    const QString b = out.filePath(QString("board-dpr%1.png").arg(tag));
    const QString f = out.filePath(QString("faces-dpr%1.png").arg(tag));
    renderSheet(board, boardSize, dpr).save(b);
    renderSheet(faces, facesSize, dpr).save(f);
    log << b << '\n' << f << '\n';
  }

  // The widgets as they paint themselves.
  window.setAutoFillBackground(true);
  window.resize(boardSize);
  for (Placed& pl : board) {
    pl.part->setParent(&window);
    pl.part->move(pl.at);
  }
  window.show();
  const QString g = out.filePath("grab.png");
  window.grab().save(g);
  log << g << " (pixel ratio " << window.devicePixelRatioF() << ")\n";
  return 0;
}
