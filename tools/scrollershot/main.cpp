// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the stop-name display to PNG files so its look can be checked by eye.
//   scrollershot faces <out.png> [family...]   16-dot samples of common stop-name kanji per face
//   scrollershot board <out.png>               short, six-cell and long name (mid-scroll) in each
//                                              font mode and in bold, at pixel ratios 1 and 2
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QTextStream>

#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "scroller/GlyphCell.h"

namespace {

// Time moved by hand; the display's timer never fires, frames are advanced as it would give them.
class ManualClock final : public Clock {
 public:
  qint64 nowUs() const override { return now; }
  QDateTime wallTime() const override { return m_sim.wallTime(); }
  void sleep(int) override {}
  void processEvents() override {}
  ClockTimer* createTimer(QObject* parent = nullptr) override { return m_sim.createTimer(parent); }
  qint64 now = 0;

 private:
  SimulatedClock m_sim;
};

constexpr int kZoom = 6;

int faces(const QString& out, QStringList families) {
  if (families.isEmpty())
    families = {"IPAGothic", "IPAMincho", "IPAPGothic", "Unifont-JP", "Unifont"};
  const QString sample = QStringLiteral("駅前所橋県線停留場通東西丁目丨（→。Ab");
  QImage sheet(sample.size() * (16 * kZoom + 8) + 200, (families.size() + 2) * (16 * kZoom + 8) + 8,
               QImage::Format_RGB32);
  sheet.fill(QColor(0x30, 0x30, 0x30));
  QPainter p(&sheet);
  QImage cell = GlyphCell::makeCell();
  const int rows = families.size() + 2;
  for (int f = 0; f < rows; ++f) {
    const bool dotFace = f >= families.size();
    const GlyphFace which = f == families.size() ? GlyphFace::Gothic : GlyphFace::Mincho;
    const QFont font = dotFace ? QFont() : Faces::sixteenPixelFont(families[f]);
    const QString label = dotFace ? "dot face: " + Faces::dotFace(which).description()
                                  : families[f] + " → " + QFontInfo(font).family();
    const int y = 4 + f * (16 * kZoom + 8);
    p.setPen(Qt::white);
    p.drawText(QRect(4, y, 190, 16 * kZoom), Qt::AlignVCenter | Qt::TextWordWrap, label);
    for (int c = 0; c < sample.size(); ++c) {
      if (dotFace)
        Faces::dotFace(which).print(cell, sample.mid(c, 1), 0, 0, false);
      else
        GlyphCell::print(cell, font, sample.mid(c, 1), 0, 0);
      const GlyphCell::Dots dots = GlyphCell::sample(cell);
      const int x = 200 + c * (16 * kZoom + 8);
      p.fillRect(x, y, 16 * kZoom, 16 * kZoom, QColor(0x40, 0x40, 0x40));
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          if (GlyphCell::lit(dots, i, j)) p.fillRect(x + i * kZoom, y + j * kZoom, kZoom - 1, kZoom - 1, QColor(255, 192, 128));
    }
  }
  p.end();
  return sheet.save(out) ? 0 : 1;
}

int board(const QString& out) {
  const QStringList names = {QStringLiteral("市役所前"), QStringLiteral("県庁前駅東口"),
                             QStringLiteral("中央線（快速）西国分寺駅→北口。")};
  const qreal dprs[] = {1, 2};
  const int columnWidth = 2 * ChimeiCtl_B::kWidth + 12;
  QImage sheet(6 * (2 * names.size() * columnWidth + 8) + 16, 2 * ChimeiCtl_B::kHeight + 40, QImage::Format_RGB32);
  sheet.setDevicePixelRatio(1);
  sheet.fill(QColor(0x20, 0x20, 0x20));
  QPainter p(&sheet);
  ManualClock clock;
  ChimeiCtl_B display(nullptr, &clock);
  display.ReadProperties(ChimeiCtl_B::boardStoredProperties());
  int x = 8;
  // Each font mode, then FontMode 0 in bold.
  for (int group = 0; group < 6; ++group) {
    const int16_t mode = int16_t(group % 5);
    const bool bold = group == 5;
    display.setFontMode(mode);
    display.setFontBold(bold);
    p.setPen(Qt::white);
    p.drawText(x, 16, QStringLiteral("FontMode %1%2").arg(mode).arg(bold ? " bold" : ""));
    for (const QString& name : names) {
      clock.now = 0;
      display.SetChimei(name);
      // Part way up the window: past the pause and 240 px of travel at speed 5.
      const qint64 until = qint64(display.ScrollStartWait()) * 1000 + 240 * 200 / display.Speed() * ScrollMotion::kPassUs;
      while (clock.now < until) {
        clock.now += 16'000;  // frames as the timer gives them
        display.advanceScroll();
      }
      for (qreal dpr : dprs) {
        const QImage shot = display.renderViewport(dpr);
        p.drawImage(QRectF(x, 28, 2 * ChimeiCtl_B::kWidth, 2 * ChimeiCtl_B::kHeight), shot);
        x += columnWidth;
      }
    }
    x += 8;
  }
  p.end();
  return sheet.save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Faces::installFaceSubstitutions();
  const QStringList args = app.arguments().mid(1);
  if (args.size() >= 2 && args[0] == "faces") return faces(args[1], args.mid(2));
  if (args.size() == 2 && args[0] == "board") return board(args[1]);
  QTextStream(stderr) << "usage: scrollershot faces <out.png> [family...] | board <out.png>\n";
  return 2;
}
