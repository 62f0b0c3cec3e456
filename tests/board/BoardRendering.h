// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board set up as start-up leaves it, with a few states to show and a rendering of the
// whole window, parts included.
#include <QImage>
#include <QPixmap>

#include "BoardFakes.h"
#include "board/Form1.h"
#include "board/SetProp.h"
#include "scroller/ChimeiCtl_B.h"
#include "TestClock.h"
#include "settings/OptionSettings.h"

namespace BoardRendering {

class FixedClock final : public TestClock {
 public:
  qint64 nowUs() const override { return now; }
  qint64 now = 0;
};

// Fares of one stop: blanks (0), the late-night -1, three digits and one that is cut.
inline int fareAt(int n) {
  if (n <= 2) return 0;
  if (n == 3) return -1;
  if (n == 32) return 1230;
  return 150 + 10 * n;
}

struct Rig {
  FakeSupport support;
  FakeClock clock;
  FixedClock scrollClock;
  Form1 board{support, clock};
  OptionSettings settings;

  Rig() {
    board.ChimeiCtl->setClock(&scrollClock);
    board.FareDegitSet();
    board.PanelDefaultSet(settings, [this] { SetProp(settings, board, {true, false, false}); });
  }

  void showStop() {
    for (int n = 1; n <= Form1::kFareParts; ++n) board.setDegitValue(n, fareAt(n));
    board.setChimei(QStringLiteral("市役所前"));
  }

  // A name of eleven cells, 0.4 s into its rise: 100 board pixels above its start.
  void showScrollingName() {
    showStop();
    board.setChimei(QStringLiteral("桜ヶ丘ニュータウン中央"));
    for (scrollClock.now = 0; scrollClock.now < 1'900'000;) {
      scrollClock.now += 20'000;
      board.ChimeiCtl->advanceScroll();
    }
  }
};

inline QImage render(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget drawn over a ground of one colour, so a pixel it leaves unpainted shows.
inline QImage renderOver(QWidget& widget, const QColor& ground) {
  QImage img(widget.size(), QImage::Format_RGB32);
  img.fill(ground);
  widget.render(&img);
  return img;
}

}  // namespace BoardRendering
