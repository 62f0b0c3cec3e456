// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X server the scrolling name's frames are copies the server makes from the strip
// it holds: what the screen shows must be what the painter draws, at every step of the rise.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include "TestClock.h"
#include "scroller/ChimeiCtl_B.h"
#include "scroller/ScrollThread.h"
#include "scroller/ServerStrip.h"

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

// On the machine's clock a thread of its own sends the frames on a connection of its own. Held
// between two frames at any moment of the rise, the screen shows the painter's pixels. Hidden,
// the display takes the frames back; destroyed while the thread sends, it ends it; when the
// thread's connection breaks, the frames go on from the UI thread.
TEST(ServerFrames, TheFrameThreadShowsThePaintersPixelsAndHandsTheFramesBack) {
  for (qreal zoom : {1.0, 3.0}) {
    SCOPED_TRACE(zoom);
    QWidget top(nullptr, Qt::FramelessWindowHint);
    auto* ctl = new ChimeiCtl_B(&top);
    ctl->ReadProperties(ChimeiCtl_B::boardStoredProperties());
    ctl->setScrollStartWait(0);
    ctl->setZoom(zoom);
    ctl->move(int(30 * zoom), int(20 * zoom));
    top.resize(ctl->width() + int(60 * zoom), ctl->height() + int(40 * zoom));
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    if (top.devicePixelRatioF() != 1) GTEST_SKIP() << "the screen scales its windows";
    ctl->SetChimei(u"桜ヶ丘ニュータウン中央"_qs);
    QTest::qWait(50);
    ASSERT_TRUE(ctl->framesOnThread());
    const qint64 wakes0 = ctl->scrollWakeUps();
    // The 11-cell name rises through the window, leaves it at the top and wraps within 3 s.
    QElapsedTimer clock;
    clock.start();
    int checked = 0;
    bool seenOut = false;
    while ((clock.elapsed() < 3'200 || checked < 15) && clock.elapsed() < 20'000) {
      QTest::qWait(97);
      ScrollThread* thread = ctl->frameThreadForTest();
      ASSERT_NE(thread, nullptr);
      thread->holdForTest(true);
      ASSERT_TRUE(thread->serverForTest().sync());
      EXPECT_EQ(differences(top, *ctl), 0) << "top " << ctl->stripTop();
      seenOut |= ctl->stripTop() * zoom + ctl->stripHeight() * zoom < 0;
      thread->holdForTest(false);
      ++checked;
    }
    EXPECT_TRUE(seenOut);
    EXPECT_GT(ctl->serverFrames(), 60);
    EXPECT_GT(ctl->scrollWakeUps() - wakes0, 60);

    // Moved within its window, the frames follow it.
    ctl->move(ctl->pos() + QPoint(7, 5));
    QTest::qWait(150);
    ASSERT_TRUE(ctl->framesOnThread());
    ctl->frameThreadForTest()->holdForTest(true);
    ASSERT_TRUE(ctl->frameThreadForTest()->serverForTest().sync());
    EXPECT_EQ(differences(top, *ctl), 0) << "moved, top " << ctl->stripTop();
    ctl->frameThreadForTest()->holdForTest(false);

    top.hide();
    EXPECT_FALSE(ctl->framesOnThread());
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QTest::qWait(50);
    EXPECT_TRUE(ctl->framesOnThread());
    if (zoom != 1) continue;  // destroyed while the thread sends

    ctl->frameThreadForTest()->serverForTest().breakConnectionForTest();
    QDeadlineTimer handedBack(3'000);
    while (ctl->framesOnThread() && !handedBack.hasExpired()) QTest::qWait(20);
    EXPECT_FALSE(ctl->framesOnThread());
    const float before = ctl->stripTop();
    QTest::qWait(200);
    EXPECT_NE(ctl->stripTop(), before) << "the scroll goes on";
    ctl->setSpeed(0);  // its frame drawn on the UI thread's connection, read back on it
    QTest::qWait(50);
    EXPECT_EQ(differences(top, *ctl), 0) << "top " << ctl->stripTop();
    // At rest the window's own picture has caught up: uncovered, it shows the same.
    QWidget cover(nullptr, Qt::FramelessWindowHint);
    cover.setGeometry(top.geometry());
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.hide();
    QTest::qWait(100);
    EXPECT_EQ(differences(top, *ctl), 0) << "uncovered at rest, top " << ctl->stripTop();
  }
}

// A blocking sleep on the UI thread (the lamp test, a waited sound's pause) halts the scroll the
// frame thread draws, as it halted the frame timer's; afterwards it goes on from where it stood.
TEST(ServerFrames, TheFrameThreadHaltsWhileTheUiThreadIsBlocked) {
  SteadyClock clock;
  QWidget top(nullptr, Qt::FramelessWindowHint);
  auto* ctl = new ChimeiCtl_B(&top, &clock);
  ctl->ReadProperties(ChimeiCtl_B::boardStoredProperties());
  ctl->setScrollStartWait(0);
  ctl->move(30, 20);
  top.resize(ctl->width() + 60, ctl->height() + 40);
  top.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  ctl->SetChimei(u"桜ヶ丘ニュータウン中央"_qs);
  QTest::qWait(300);
  ASSERT_TRUE(ctl->framesOnThread());
  const float before = ctl->stripTop();
  clock.sleep(400);  // 100 dots of the rise at speed 5
  const float after = ctl->stripTop();
  EXPECT_NEAR(after, before, 20);
  QTest::qWait(200);
  EXPECT_LT(ctl->stripTop(), after - 25) << "the scroll goes on";
}

}  // namespace
