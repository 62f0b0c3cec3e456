// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollMotion.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kPass = ScrollMotion::kPassUs;

// A seven-cell strip (224 tall) in the 192-pixel window.
struct SevenCells : ::testing::Test {
  ScrollMotion motion;
  int16_t speed = 5;
  int32_t wait = 1500;
  qint64 last = 0;
  void start(qint64 at = 0) {
    motion.start(at, 192, 224, wait);
    last = at;
  }
  // Frames every 10 ms up to us, as the frame timer gives them; true when the top moved.
  bool at(qint64 us) {
    bool moved = false;
    while (last < us) {
      last = std::min(us, last + 10'000);
      moved |= motion.advance(last, speed, wait);
    }
    return moved;
  }
};
}  // namespace

TEST_F(SevenCells, HiddenBelowDuringThePauseThenRises) {
  start();
  EXPECT_TRUE(motion.pausing());
  EXPECT_FALSE(at(1'500'000 - 1));
  EXPECT_FLOAT_EQ(motion.top(), 192);
  at(1'500'000 + 40 * kPass);  // 40 passes of 0.025 px
  EXPECT_FALSE(motion.pausing());
  EXPECT_NEAR(motion.position(), 191.0, 1e-9);
}

TEST_F(SevenCells, WrapsWhenTheTopReachesMinus416ThenPausesAgain) {
  speed = 200;  // one pixel a pass: 608 passes from 192 to -416
  start();
  at(1'500'000 + 607 * kPass);
  EXPECT_FLOAT_EQ(motion.top(), -415);
  EXPECT_EQ(motion.wraps(), 0);
  at(1'500'000 + 608 * kPass);
  EXPECT_EQ(motion.wraps(), 1);
  EXPECT_FLOAT_EQ(motion.top(), 192);
  EXPECT_TRUE(motion.pausing());
  EXPECT_EQ(motion.pauseEndUs(), 1'500'000 + 608 * kPass + 1'500'000);
  // The next pass after the pause starts again from the window's height.
  at(motion.pauseEndUs() + kPass);
  EXPECT_FLOAT_EQ(motion.top(), 191);
}

TEST_F(SevenCells, SlowSpeedAddsUpAndWrapsAtTheSameEdge) {
  start();  // speed 5: 0.025 px a pass
  at(1'500'000 + 24'318 * kPass);
  EXPECT_EQ(motion.wraps(), 0);
  EXPECT_GT(motion.top(), -416);
  // p = -415.975 is stored as -416 in whole twips: the top has reached -416.
  at(1'500'000 + 24'319 * kPass);
  EXPECT_EQ(motion.wraps(), 1);
}

TEST_F(SevenCells, SpeedIsReadAfreshEveryPass) {
  wait = 0;
  start();
  at(10 * kPass);
  EXPECT_NEAR(motion.position(), 192 - 0.25, 1e-9);
  speed = 2000;
  at(20 * kPass);
  EXPECT_NEAR(motion.position(), 192 - 0.25 - 100, 1e-9);
}

TEST_F(SevenCells, SpeedZeroBecomesOneWhenTheFirstPauseEnds) {
  speed = 0;
  start();
  at(1'000'000);
  EXPECT_EQ(speed, 0);  // still pausing
  at(1'500'000 + 200 * kPass);
  EXPECT_EQ(speed, 1);
  EXPECT_NEAR(motion.position(), 191.0, 1e-9);
  speed = 0;  // set later it stops the strip
  EXPECT_FALSE(at(1'500'000 + 400 * kPass));
  EXPECT_EQ(speed, 0);
}

TEST_F(SevenCells, SpeedZeroBecomesOneOnlyAfterTheFirstPauseOfEachScroll) {
  speed = 0;
  start();
  at(1'500'000 + kPass);
  ASSERT_EQ(speed, 1);
  // Not after the pause that follows a wrap.
  speed = 200;
  at(1'500'000 + 700 * kPass);
  ASSERT_EQ(motion.wraps(), 1);
  ASSERT_TRUE(motion.pausing());
  speed = 0;
  at(motion.pauseEndUs() + 100 * kPass);
  EXPECT_FALSE(motion.pausing());
  EXPECT_EQ(speed, 0);
  EXPECT_FLOAT_EQ(motion.top(), 192);
  // A new scroll has a first pause of its own.
  start(last);
  at(last + 1'500'000 + kPass);
  EXPECT_EQ(speed, 1);
}

TEST_F(SevenCells, NoPauseWithZeroOrNegativeWait) {
  for (int32_t w : {0, -1}) {
    wait = w;
    start();
    at(kPass);
    EXPECT_NEAR(motion.position(), 192 - 0.025, 1e-9) << w;
  }
}

TEST_F(SevenCells, ABlockedThreadHaltsTheScrollInsteadOfJumping) {
  // A frame gap (µs) and the travel it brings, in passes: a slow frame catches up, a gap
  // longer than that is a block, after which the strip goes on from where it stood.
  struct Case {
    qint64 gapUs;
    int passes;
  };
  const Case cases[] = {{30'000, 300}, {ScrollMotion::kMaxFrameGapUs, 500}, {2'000'000, 0}, {5'000'000, 0}};
  for (const Case& c : cases) {
    wait = 0;
    start();
    at(100 * kPass);
    const double before = motion.position();
    last += c.gapUs;
    motion.advance(last, speed, wait);
    EXPECT_NEAR(before - motion.position(), 0.025 * c.passes, 1e-9) << c.gapUs;
    // The next frame moves on at the usual pace.
    at(last + 10'000);
    EXPECT_NEAR(before - motion.position(), 0.025 * (c.passes + 100), 1e-9) << c.gapUs;
  }
}

TEST_F(SevenCells, ABlockDuringThePauseStartsTheRiseWhereItWas) {
  start();
  last = 1'500'000 + 2'000'000;  // the pause ends during a block of two seconds
  motion.advance(last, speed, wait);
  EXPECT_FALSE(motion.pausing());
  EXPECT_NEAR(motion.position(), 192.0, 1e-9);
  at(last + 10'000);
  EXPECT_NEAR(motion.position(), 192 - 100 * 0.025, 1e-9);
}

TEST_F(SevenCells, StoppedMotionDoesNotMove) {
  wait = 0;
  start();
  motion.stop();
  EXPECT_FALSE(at(1000 * kPass));
  EXPECT_FLOAT_EQ(motion.top(), 192);
}

TEST_F(SevenCells, PassesTheCallerSleptThroughRunAndOnlyALaterBlockHalts) {
  // The call was awaited 1 s after the last frame: that second's passes run; a block past the
  // awaited moment halts the scroll from there on.
  struct Case {
    qint64 lateUs;  // how long after the awaited moment the call came
    int passes;
  };
  for (const Case c : {Case{0, 10'000}, Case{30'000, 10'300}, Case{2'000'000, 10'000}}) {
    wait = 0;
    start();
    at(100 * kPass);
    const double before = motion.position();
    const qint64 awaited = last + 1'000'000;
    motion.advance(awaited + c.lateUs, speed, wait, awaited);
    EXPECT_NEAR(before - motion.position(), 0.025 * c.passes, 1e-6) << c.lateUs;
  }
}

TEST_F(SevenCells, TheNextChangeIsThePassThatDrawsAnotherRowOrTheWrap) {
  wait = 0;
  start();
  at(kPass);  // at 191.975: drawn at row 192, the window's end
  ScrollMotion::Raster window{1, 0, 192, 224};
  EXPECT_EQ(ScrollMotion::drawnRow(motion.top(), window), ScrollMotion::kOutOfView);
  // Row 191 (in view) once the top rounds below 191.5: the 20th pass of 0.025 px from 192.
  EXPECT_EQ(motion.nextChangeUs(speed, window), 20 * kPass);
  // Four rows a dot: row 767 at a top of 191.9 (in whole twips: 191.8667), the 4th pass.
  ScrollMotion::Raster fourTimes{4, 0, 768, 896};
  EXPECT_EQ(motion.nextChangeUs(speed, fourTimes), 4 * kPass);
  EXPECT_EQ(motion.nextChangeUs(0, window), ScrollMotion::kNever);
  // Out of view above the window, the next change is the wrap.
  speed = 200;
  at(kPass + 416 * kPass);  // top -224: just out of view
  EXPECT_EQ(ScrollMotion::drawnRow(motion.top(), window), ScrollMotion::kOutOfView);
  EXPECT_EQ(motion.nextChangeUs(speed, window), (417 + 192) * kPass);
}
