// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X server the scrolling name's frames are copies the server makes from the strip
// it holds: what the screen shows must be what the painter draws, at every step of the rise.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "TestClock.h"
#include "scroller/ChimeiCtl_B.h"

namespace {

struct FixedClock final : TestClock {
  qint64 nowUs() const override { return now; }
  qint64 now = 0;
};

// Pixels of the screen's window that differ from the display drawn without a cache.
int differences(QWidget& top, const ChimeiCtl_B& ctl) {
  const QRect at(ctl.mapTo(&top, QPoint(0, 0)), ctl.size());
  const QImage shown = top.screen()->grabWindow(top.winId(), at.x(), at.y(), at.width(), at.height()).toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage drawn = ctl.renderViewportUncached(1);
  if (shown.size() != drawn.size()) return -1;
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) wrong += shown.pixel(x, y) != drawn.pixel(x, y);
  return wrong;
}

TEST(ServerFrames, TheScreenShowsThePaintersPixelsAtEveryStepOfTheRise) {
  for (qreal zoom : {1.0, 3.0}) {
    SCOPED_TRACE(zoom);
    FixedClock clock;
    QWidget top(nullptr, Qt::FramelessWindowHint);
    auto* ctl = new ChimeiCtl_B(&top, &clock);
    ctl->ReadProperties(ChimeiCtl_B::boardStoredProperties());
    ctl->setScrollStartWait(0);
    ctl->setZoom(zoom);
    ctl->move(int(30 * zoom), int(20 * zoom));  // not at the window's corner
    top.resize(ctl->width() + int(60 * zoom), ctl->height() + int(40 * zoom));
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    if (top.devicePixelRatioF() != 1) GTEST_SKIP() << "the screen scales its windows";
    ctl->SetChimei(u"桜ヶ丘ニュータウン中央"_qs);
    QTest::qWait(50);
    int checked = 0;
    auto rise = [&](qint64 untilUs) {
      for (const qint64 start = clock.now; clock.now < untilUs;) {
        clock.now += 20'000;
        ctl->advanceScroll();
        if ((clock.now - start) % 300'000 != 0) continue;
        EXPECT_EQ(differences(top, *ctl), 0) << "top " << ctl->stripTop();
        ++checked;
      }
    };
    // Below the window, rising through it, leaving at the top, and back below after the wrap.
    rise(3'600'000);
    // A new name of the same length replaces the strip the server holds.
    ctl->SetChimei(u"桜ヶ丘ニュータウン東口"_qs);
    rise(5'000'000);
    EXPECT_GE(checked, 14);
    EXPECT_GT(ctl->serverFrames(), ctl->scrollFrames() / 2);
    // Once the scroll rests, the window's own picture has caught up: a repaint from it looks the same.
    QTest::qWait(50);
    top.repaint();
    QTest::qWait(50);
    EXPECT_EQ(differences(top, *ctl), 0) << "after a repaint";
  }
}

}  // namespace
