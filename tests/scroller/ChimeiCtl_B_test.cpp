// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ChimeiCtl_B.h"
#include "scroller/ChimeiLayout.h"

#include <QTest>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QScreen>
#include <cmath>

#include "TestClock.h"
#include "scroller/GlyphCell.h"
#include "scroller/ScrollFrames.h"

namespace {

class FakeClock final : public TestClock {
 public:
  qint64 nowUs() const override { return now; }
  qint64 now = 0;
};

constexpr ChimeiCtl_B::OleColour kFore = 0x0080C0FF;
const QRgb kForeRgb = qRgb(0xFF, 0xC0, 0x80);

struct StopName : ::testing::Test {
  FakeClock clock;
  ChimeiCtl_B ctl{nullptr, &clock};

  // The 16 × 16 dots of the cell whose top-left dot is at (2, top) of the strip.
  GlyphCell::Dots cellAt(int top) const {
    GlyphCell::Dots dots{};
    const QImage& s = ctl.strip();
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) {
        const int x = 2 + 2 * i, y = top + 2 * j;
        if (y >= 0 && y < s.height() && qAlpha(s.pixel(x, y)) != 0) dots[j] |= uint16_t(1u << i);
      }
    return dots;
  }
  // Rows of the strip with a lit pixel: first and last, -1 when none.
  std::pair<int, int> litRows() const {
    int first = -1, last = -1;
    const QImage& s = ctl.strip();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (qAlpha(s.pixel(x, y)) != 0) {
          if (first < 0) first = y;
          last = y;
        }
    return {first, last};
  }
  int litCount() const {
    int n = 0;
    const QImage& s = ctl.strip();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) n += qAlpha(s.pixel(x, y)) != 0;
    return n;
  }
  // Frames every 10 ms until us.
  void runUntil(qint64 us) {
    while (clock.now < us) {
      clock.now = std::min(us, clock.now + 10'000);
      ctl.advanceScroll();
    }
  }
};

struct Box {
  int left = 16, top = 16, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};
Box boxOf(const GlyphCell::Dots& d) {
  Box b;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      if (GlyphCell::lit(d, i, j)) {
        b.left = std::min(b.left, i), b.right = std::max(b.right, i);
        b.top = std::min(b.top, j), b.bottom = std::max(b.bottom, j);
      }
  return b;
}
int rowCount(const GlyphCell::Dots& d, int j) { return std::popcount(unsigned(d[j])); }
// Separate runs of lit dots in row j.
int runs(const GlyphCell::Dots& d, int j) {
  int n = 0;
  for (int i = 0; i < 16; ++i) n += GlyphCell::lit(d, i, j) && (i == 0 || !GlyphCell::lit(d, i - 1, j));
  return n;
}

}  // namespace

TEST_F(StopName, NewInstanceAndBoardStoredValues) {
  EXPECT_EQ(ctl.Speed(), 5);
  EXPECT_EQ(ctl.ScrollStartWait(), 1500);
  EXPECT_EQ(ctl.Mode(), 2);
  EXPECT_EQ(ctl.FontMode(), 0);
  EXPECT_FALSE(ctl.FontBold());
  EXPECT_EQ(ctl.BackColor(), 0x00404040u);
  EXPECT_EQ(ctl.ForeColor(), 0x0080C0FFu);
  EXPECT_EQ(ctl.viewportSize(), QSize(36, 192));
  EXPECT_EQ(ctl.size(), QSize(35, 192));

  ctl.ReadProperties(ChimeiCtl_B::boardStoredProperties());
  EXPECT_EQ(ctl.BackColor(), 0x00808080u);  // assumed for the missing key
  EXPECT_EQ(ctl.ForeColor(), 0x0080C0FFu);
  EXPECT_EQ(ctl.Appearance(), 0);
  EXPECT_EQ(ctl.viewportSize(), QSize(36, 192));  // read directly, not resized
  EXPECT_FALSE(ctl.propertiesChanged());
}

TEST_F(StopName, StoredPropertiesOmitAssumedValuesAndSurviveBadOnes) {
  ctl.ReadProperties({});
  EXPECT_EQ(ctl.ForeColor(), 0x0000BEFFu);
  EXPECT_TRUE(ctl.WriteProperties().isEmpty());

  ctl.setSpeed(300);
  ctl.setFontBold(true);
  ctl.setScrollStartWait(0);
  EXPECT_TRUE(ctl.propertiesChanged());
  const QVariantMap bag = ctl.WriteProperties();
  EXPECT_EQ(bag.keys(), (QStringList{"FontBold", "ScrollStartWait", "Speed"}));

  ChimeiCtl_B other(nullptr, &clock);
  other.ReadProperties(bag);
  EXPECT_EQ(other.Speed(), 300);
  EXPECT_EQ(other.ScrollStartWait(), 0);
  EXPECT_TRUE(other.FontBold());

  other.ReadProperties({{"Speed", "fast"}, {"Mode", 70000}, {"BackColor", -5}});
  EXPECT_EQ(other.Speed(), 5);
  EXPECT_EQ(other.Mode(), 2);
  EXPECT_EQ(other.BackColor(), 0x00808080u);
}

TEST_F(StopName, AppearanceResizesTheViewport) {
  ctl.setAppearance(0);
  EXPECT_EQ(ctl.viewportSize(), QSize(35, 185));
  ctl.setAppearance(1);
  EXPECT_EQ(ctl.viewportSize(), QSize(37, 195));
}

TEST_F(StopName, StaticLayoutOnRenderedDots) {
  struct Case {
    const char16_t* text;
    int16_t mode;
    int firstRow, lastRowAtMost;
  };
  const Case cases[] = {
      {u"駅", 2, 80, 111},
      {u"駅前", 2, 48, 143},
      {u"駅前", 0, 32, 159},
      {u"A", 2, 0, 31},  // a single half-width character sits at the top
      {u"市役所前駅東", 2, 0, 191},
  };
  for (const Case& c : cases) {
    ctl.setMode(c.mode);
    ctl.SetChimei(QString::fromUtf16(c.text));
    const auto [first, last] = litRows();
    EXPECT_GE(first, c.firstRow) << QString::fromUtf16(c.text).toStdString();
    EXPECT_LT(first, c.firstRow + 10) << QString::fromUtf16(c.text).toStdString();
    EXPECT_LE(last, c.lastRowAtMost) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(ctl.stripTop(), 0);
    EXPECT_EQ(ctl.stripHeight(), 192);
    EXPECT_FALSE(ctl.isScrolling());
  }
  // Two cells in Mode 2 sit 64 apart: the second is the first cell's glyph moved down.
  ctl.SetChimei(u"前前"_qs);
  EXPECT_EQ(cellAt(48), cellAt(112));
}

TEST_F(StopName, OddLengthDrawsTheLastByteAsAnExtraCell) {
  ctl.SetChimei(u"駅"_qs);
  const GlyphCell::Dots alone = cellAt(80);
  ctl.SetChimei(u"駅L"_qs);  // both drawn over each other at 80
  const GlyphCell::Dots both = cellAt(80);
  for (int j = 0; j < 16; ++j) EXPECT_EQ(both[j] & alone[j], alone[j]);
  EXPECT_GT(litCount(), 0);
  EXPECT_NE(both, alone);

  ctl.SetChimei(u"駅前L"_qs);  // Mode 2: the extra cell's upper half shows at 176
  EXPECT_GE(litRows().second, 176);
  ctl.SetChimei(u"駅前東L"_qs);  // at 16 + 3 × 64 = 208, below the strip
  EXPECT_LT(litRows().second, 176);
}

TEST_F(StopName, EmptyNameBlanksAndEndsTheScroll) {
  ctl.SetChimei(u"中央線快速東京駅"_qs);
  EXPECT_TRUE(ctl.isScrolling());
  ctl.SetChimei("");
  EXPECT_FALSE(ctl.isScrolling());
  EXPECT_EQ(ctl.stripTop(), 0);
  EXPECT_EQ(litCount(), 0);
  const QImage shot = ctl.renderViewport(1);
  for (int y = 0; y < shot.height(); y += 7) EXPECT_EQ(shot.pixel(10, y), qRgb(0x40, 0x40, 0x40));
}

TEST_F(StopName, BackColorErasesTheStrip) {
  ctl.SetChimei(u"駅"_qs);
  ASSERT_GT(litCount(), 0);
  ctl.setBackColor(0x00102030);
  EXPECT_EQ(litCount(), 0);
  EXPECT_EQ(ctl.renderViewport(1).pixel(18, 90), qRgb(0x30, 0x20, 0x10));
}

TEST_F(StopName, ForeColorActsOnDotsDrawnAfterwards) {
  ctl.SetChimei(u"駅"_qs);
  ctl.setForeColor(0x0000FF00);
  const auto [first, last] = litRows();
  ASSERT_GE(first, 0);
  ctl.DrawDot16(2, 0, u"前"_qs);
  bool oldColour = false, newColour = false;
  for (int y = 0; y < ctl.stripHeight(); ++y)
    for (int x = 0; x < 37; ++x) {
      const QRgb p = ctl.strip().pixel(x, y);
      oldColour |= qAlpha(p) && p == kForeRgb;
      newColour |= qAlpha(p) && p == qRgb(0, 0xFF, 0);
    }
  EXPECT_TRUE(oldColour);
  EXPECT_TRUE(newColour);
}

TEST_F(StopName, VerticalFormsOnRenderedDots) {
  ctl.ReadProperties(ChimeiCtl_B::boardStoredProperties());
  for (int16_t fontMode : {0, 1}) {
    ctl.setFontMode(fontMode);
    const auto dotsOf = [&](const QString& text) {
      ctl.SetChimei(text);
      return cellAt(80);
    };
    // "ー" is a vertical bar.
    const Box bar = boxOf(dotsOf(u"ー"_qs));
    EXPECT_LE(bar.width(), 2) << fontMode;
    EXPECT_GE(bar.height(), 10) << fontMode;

    // "→" points down: a tall shape, the head's widest row low, a narrow tip at the bottom.
    const GlyphCell::Dots arrow = dotsOf(u"→"_qs);
    const Box a = boxOf(arrow);
    EXPECT_GT(a.height(), a.width()) << fontMode;
    int widest = a.top;
    for (int j = a.top; j <= a.bottom; ++j)
      if (rowCount(arrow, j) > rowCount(arrow, widest)) widest = j;
    EXPECT_GT(widest, (a.top + a.bottom) / 2) << fontMode;
    EXPECT_LE(rowCount(arrow, a.bottom), 2) << fontMode;

    // "（" opens downward: one run across the top, two legs at the bottom.
    const GlyphCell::Dots paren = dotsOf(u"（"_qs);
    const Box p = boxOf(paren);
    EXPECT_GT(p.width(), p.height()) << fontMode;
    EXPECT_EQ(runs(paren, p.top), 1) << fontMode;
    EXPECT_EQ(runs(paren, p.bottom), 2) << fontMode;

    // "。" and "、" lie in the upper right.
    for (const QString& mark : {u"。"_qs, u"、"_qs}) {
      const Box m = boxOf(dotsOf(mark));
      ASSERT_GE(m.right, 0) << fontMode;
      EXPECT_GE(m.left, 8) << fontMode;
      EXPECT_LT(m.bottom, 8) << fontMode;
    }
  }
}

TEST_F(StopName, YamaStandsOneDotRightInTheGothicModes) {
  // FontMode 9 draws Gothic without the shift.
  ctl.setFontMode(9);
  ctl.SetChimei(u"山"_qs);
  const GlyphCell::Dots plain = cellAt(80);
  for (int16_t mode : {0, 2}) {
    ctl.setFontMode(mode);
    ctl.SetChimei(u"山"_qs);
    const GlyphCell::Dots shifted = cellAt(80);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(shifted[j], uint16_t(plain[j] << 1)) << "row " << j;
  }
}

TEST_F(StopName, BoldLightsMoreDotsAndEmptyCellsNone) {
  ctl.SetChimei(u"駅"_qs);
  const int regular = litCount();
  ctl.setFontBold(true);
  ctl.SetChimei(u"駅"_qs);
  EXPECT_GT(litCount(), regular);
  ctl.DrawDot16(2, 0, "");
  EXPECT_EQ(litCount() > 0, true);
  ctl.SetChimei("");
  ctl.DrawDot16(2, 0, "");
  EXPECT_EQ(litCount(), 0);
}

TEST(GlyphCellSampling, OnlyExactlyBlackPixelsLight) {
  QImage cell = GlyphCell::makeCell();
  cell.setPixel(3, 4, qRgb(0, 0, 0));
  cell.setPixel(5, 4, qRgb(1, 1, 1));
  cell.setPixel(6, 4, qRgb(128, 128, 128));
  const GlyphCell::Dots dots = GlyphCell::sample(cell);
  EXPECT_EQ(dots[4], uint16_t(1u << 3));
  EXPECT_EQ(GlyphCell::transpose(dots)[3], uint16_t(1u << 4));
}

TEST_F(StopName, SevenCellsScrollFirstVisibleAfterThePauseAndWrapAtMinus416) {
  ctl.setSpeed(200);  // a pixel a pass keeps the numbers round
  ctl.SetChimei(u"中央線快速東京駅"_qs);  // eight cells
  ctl.SetChimei(u"市役所前駅東口"_qs);     // seven: the last name wins
  EXPECT_TRUE(ctl.isScrolling());
  EXPECT_EQ(ctl.stripHeight(), 224);
  EXPECT_EQ(ctl.stripTop(), 192);

  const QRgb back = qRgb(0x40, 0x40, 0x40);
  auto windowIsBlank = [&] {
    const QImage shot = ctl.renderViewport(1);
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) != back) return false;
    return true;
  };
  runUntil(1'499'000);
  EXPECT_EQ(ctl.stripTop(), 192);
  EXPECT_TRUE(windowIsBlank());
  runUntil(1'500'000 + 100 * ScrollMotion::kPassUs);
  EXPECT_EQ(ctl.stripTop(), 92);
  EXPECT_FALSE(windowIsBlank());

  runUntil(1'500'000 + 607 * ScrollMotion::kPassUs);
  EXPECT_EQ(ctl.stripTop(), -415);
  runUntil(1'500'000 + 608 * ScrollMotion::kPassUs);
  EXPECT_EQ(ctl.stripTop(), 192);  // wrapped, hidden below for the next pause
  EXPECT_TRUE(windowIsBlank());

  // Speed from the slider acts during the scroll.
  const qint64 resume = 1'500'000 + 608 * ScrollMotion::kPassUs + 1'500'000;
  runUntil(resume);
  ctl.setSpeed(400);
  runUntil(resume + 10 * ScrollMotion::kPassUs);
  EXPECT_EQ(ctl.stripTop(), 172);

  ctl.SetChimei(u"駅前"_qs);
  EXPECT_FALSE(ctl.isScrolling());
  EXPECT_EQ(ctl.stripTop(), 0);
  runUntil(resume + 5'000'000);
  EXPECT_EQ(ctl.stripTop(), 0);
}

TEST_F(StopName, SpeedZeroBecomesOneWhenTheScrollStarts) {
  ctl.setSpeed(0);
  ctl.setScrollStartWait(0);
  ctl.SetChimei(u"市役所前駅東口"_qs);
  runUntil(10'000);
  EXPECT_EQ(ctl.Speed(), 1);
  EXPECT_EQ(ctl.WriteProperties().value("Speed"), QVariant::fromValue(int16_t(1)));
  EXPECT_LT(ctl.stripTop(), 192);
}

TEST(DisplayTimer, TheFrameTimerDrivesTheScrollAndSetChimeiReturnsAtOnce) {
  ChimeiCtl_B ctl;
  ctl.show();
  ctl.setScrollStartWait(0);
  ctl.setSpeed(2000);
  ctl.SetChimei(u"中央線快速東京駅前"_qs);
  EXPECT_EQ(ctl.stripTop(), 192);
  // A loaded machine may deliver the first frames late; the scroll only has to happen.
  QDeadlineTimer deadline(10000);
  while (ctl.stripTop() == 192 && !deadline.hasExpired()) QTest::qWait(20);
  EXPECT_NE(ctl.stripTop(), 192);
  EXPECT_GT(ctl.scrollFrames(), 0);
}

TEST_F(StopName, OneLampPerDotAtRatio2AndOnePixelAtRatio1) {
  ctl.SetChimei(u"ー"_qs);  // a vertical bar: lit dots at x = 2 + 2i down one column
  const GlyphCell::Dots bar = cellAt(80);
  const Box b = boxOf(bar);
  ASSERT_GE(b.right, 0);
  const int x = 2 + 2 * b.left, y = 80 + 2 * (b.top + 2);
  const QRgb back = qRgb(0x40, 0x40, 0x40);

  const QImage one = ctl.renderViewport(1);
  EXPECT_EQ(one.pixel(x, y), kForeRgb);
  EXPECT_EQ(one.pixel(x, y + 1), back);  // the unlit pixel between dots

  const QImage two = ctl.renderViewport(2);
  ASSERT_EQ(two.size(), QSize(70, 384));
  // The lamp's middle is the dot colour; its corners are round, and the gap stays dark.
  EXPECT_EQ(two.pixel(2 * x, 2 * y), kForeRgb);
  EXPECT_EQ(two.pixel(2 * x + 1, 2 * y + 1), kForeRgb);
  EXPECT_NE(two.pixel(2 * x - 1, 2 * y - 1), kForeRgb);
  EXPECT_EQ(two.pixel(2 * x + 3, 2 * y), back);
}

TEST_F(StopName, ANameFromADamagedFileIsCutToWhatTheStripCanHold) {
  ctl.SetChimei(QString(35000, QChar(u'駅')));  // 70000 bytes: past any real stop name
  EXPECT_EQ(ctl.stripHeight(), ChimeiLayout::kMaxNameBytes / 2 * ChimeiLayout::kCellHeight);
  ctl.SetChimei(QStringLiteral("市役所前"));
  EXPECT_EQ(ctl.stripHeight(), ChimeiLayout::kViewportHeight);
}

namespace {
// What the window shows, as the screen has it: the strip's lit pixels over the background.
void expectOnScreen(ChimeiCtl_B& ctl, const char* when) {
  const QImage shown = ctl.screen()->grabWindow(ctl.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), ctl.size()) << when;
  const QRgb back = qRgb(0x40, 0x40, 0x40);
  const int top = int(std::lround(ctl.stripTop()));
  int lit = 0, wrong = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const int sy = y - top;
      const bool dot = sy >= 0 && sy < ctl.stripHeight() && qAlpha(ctl.strip().pixel(x, sy)) != 0;
      lit += dot;
      wrong += shown.pixel(x, y) != (dot ? ctl.strip().pixel(x, sy) : back);
    }
  EXPECT_GT(lit, 20) << when;
  EXPECT_EQ(wrong, 0) << when;
}
}  // namespace

TEST(ShownDisplay, PaintsTheNameAndANameSetBeforeABlockingWaitIsOnScreenAtOnce) {
  ChimeiCtl_B ctl;
  ctl.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl));
  ctl.SetChimei(u"駅前"_qs);
  QTest::qWait(20);
  expectOnScreen(ctl, "after the event loop ran");
  // No event is handled between SetChimei and the wait that follows it (the lamp test's).
  ctl.SetChimei(u"系統選別中"_qs);
  expectOnScreen(ctl, "before the blocking wait");
}

namespace {

// The display's own frame timer moves the name on a simulated clock: nobody calls
// advanceScroll, no real time passes, and the strip stands where the same moments put it.
TEST(StopNameOnTheClock, TheFrameTimerScrollsByItselfAsTheClockAdvances) {
  SimulatedClock clock;
  ChimeiCtl_B ctl{nullptr, &clock};
  ctl.setSpeed(1);  // 50 dots a second
  ctl.SetChimei(u"市役所前駅東口"_qs);
  ASSERT_TRUE(ctl.isScrolling());
  clock.advance(1'499);
  EXPECT_EQ(ctl.stripTop(), 192);  // still in the pause
  clock.advance(2'001);
  // Frames come at the timer's beat: the last one is less than a dot behind the clock.
  EXPECT_NEAR(ctl.stripTop(), 92, 1);
  // A short name stops the timer: the clock runs on and nothing moves.
  ctl.SetChimei(u"駅前"_qs);
  clock.advance(10'000);
  EXPECT_EQ(ctl.stripTop(), 0);
  EXPECT_EQ(clock.activeTimers(), 0);
}

}  // namespace

namespace {

// Frames are copied from a strip drawn once per name, size, colour and pixel ratio: at every
// size, ratio and scroll position they must be the pixels the painter draws with no cache,
// also after whatever the cache is built from has changed.
TEST(CachedFrames, AreThePaintersPixelsAtEverySizeAndAfterEveryChange) {
  int compared = 0;
  // One pixel ratio a run, so that each frame is drawn from what the frame before it cached.
  for (qreal dpr : {1.0, 2.0}) {
    FakeClock clock;
    ChimeiCtl_B ctl{nullptr, &clock};
    ctl.ReadProperties(ChimeiCtl_B::boardStoredProperties());
    ctl.setScrollStartWait(0);
    auto expectSame = [&](const char* when) {
      const QImage cached = ctl.renderViewport(dpr), direct = ctl.renderViewportUncached(dpr);
      ASSERT_EQ(cached.size(), direct.size()) << when;
      int wrong = 0;
      for (int y = 0; y < cached.height(); ++y)
        for (int x = 0; x < cached.width(); ++x) wrong += cached.pixel(x, y) != direct.pixel(x, y);
      EXPECT_EQ(wrong, 0) << when << " at zoom " << ctl.zoom() << ", ratio " << dpr << ", top " << ctl.stripTop();
      ++compared;
    };
    // Rising from below, in full view, leaving at the top; whole and fractional sizes, and
    // the full-screen zoom of a 3840-pixel-wide screen.
    for (qreal zoom : {1.0, 1.5, 3.0, 4.0, 3840.0 / 643}) {
      ctl.setZoom(zoom);
      ctl.SetChimei(u"桜ヶ丘ニュータウン中央"_qs);
      for (clock.now = 0; clock.now < 2'400'000; clock.now += 230'000) {
        ctl.advanceScroll();
        expectSame("scrolling");
      }
    }
    ctl.setZoom(2);
    expectSame("a new size");
    ctl.SetChimei(u"中央病院"_qs);
    expectSame("a short name after a long one");
    ctl.SetChimei(u"市役所前"_qs);
    expectSame("another name of the same length");
    ctl.setForeColor(0x0000FF00);
    ctl.SetChimei(u"市役所前"_qs);
    expectSame("a new dot colour");
    ctl.setBackColor(0x00102030);  // as the backlight sets it
    expectSame("a new background");
    ctl.SetChimei(u"市役所前"_qs);
    expectSame("a name on the new background");
    ctl.setAppearance(1);
    expectSame("a larger viewport");
    ctl.setZoom(0.75);  // drawn by the painter itself
    expectSame("smaller than its dots");
  }
  EXPECT_GT(compared, 100);
}

}  // namespace

namespace {

// The scroll as a frame timer at the display's beat gave it: a frame every beat from the end
// of each pause, one timer to the end of a pause. Its top at each moment is the reference.
struct EveryBeat {
  ScrollMotion motion;
  int16_t speed;
  qint64 periodUs, nextUs = 0, wakeUps = 0;
  bool repeating = false;
  EveryBeat(int16_t s, qint64 period, int stripHeight) : speed(s), periodUs(period) {
    motion.start(0, 192, stripHeight, 1500);
    nextUs = motion.pauseEndUs();
  }
  void runTo(qint64 us) {
    while (nextUs <= us) {
      const qint64 t = nextUs;
      ++wakeUps;
      motion.advance(t, speed, 1500);
      if (motion.pausing()) {
        repeating = false;
        nextUs = t + (motion.pauseEndUs() - t + 999) / 1000 * 1000;
      } else {
        nextUs = t + periodUs;
      }
    }
  }
};

// The display sleeps until the picture changes, and shows at every moment the row the frame
// timer at every beat showed then: through the rise, the name leaving the view, the wrap, the
// pause and the next rise.
TEST(StopNameOnTheClock, WakesOnlyWhenThePictureChangesAndDrawsWhatEveryBeatDrew) {
  struct Case {
    int16_t speed;
    qreal zoom;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{5, 1}, Case{1, 4}, Case{2, 4}, Case{5, 4}}) {
    SimulatedClock clock;
    ChimeiCtl_B ctl{nullptr, &clock};
    ctl.setZoom(c.zoom);
    ctl.setSpeed(c.speed);
    ctl.SetChimei(u"市役所前駅東口"_qs);
    const qreal rate = ctl.screen() && ctl.screen()->refreshRate() > 1 ? ctl.screen()->refreshRate() : 60.0;
    EveryBeat beat(c.speed, qint64(std::floor(1000.0 / rate)) * 1000, ctl.stripHeight());
    // The rows of the window the strip's top is drawn at, or none when the name is out of view.
    ScrollMotion::Raster raster;
    raster.scale = c.zoom;
    raster.windowEnd = int(std::lround(192 * c.zoom));
    raster.stripRows = int(std::ceil(ctl.stripHeight() * c.zoom));
    int changes = 0, wrong = 0, lastRow = ScrollMotion::kOutOfView;
    const qint64 endMs = c.speed == 1 ? 17'000 : c.speed == 2 ? 11'000 : 7'000;
    for (qint64 ms = 1; ms <= endMs; ++ms) {
      clock.advance(1);
      beat.runTo(ms * 1000);
      const int row = ScrollMotion::drawnRow(ctl.stripTop(), raster);
      const int expected = ScrollMotion::drawnRow(beat.motion.top(), raster);
      if (row != expected && wrong++ < 3)
        ADD_FAILURE() << "speed " << c.speed << " zoom " << c.zoom << " at " << ms << " ms: row " << row << ", "
                      << expected << " expected";
      changes += row != lastRow;
      lastRow = row;
    }
    EXPECT_EQ(wrong, 0) << "speed " << c.speed << " zoom " << c.zoom;
    EXPECT_GE(beat.motion.wraps(), 1) << "speed " << c.speed;
    EXPECT_GT(changes, 50);
    EXPECT_EQ(ctl.scrollFrames(), changes) << "speed " << c.speed << " zoom " << c.zoom;
    EXPECT_LT(ctl.scrollWakeUps(), beat.wakeUps) << "speed " << c.speed << " zoom " << c.zoom;
    RecordProperty(QString("wakeups_speed%1_zoom%2").arg(c.speed).arg(c.zoom).toStdString(),
                   QString("%1/%2").arg(ctl.scrollWakeUps()).arg(beat.wakeUps).toStdString());
  }
}

// The frame thread's loop, woken at the times it asks for, sends at every moment the row the
// frame timer at every beat drew, one frame per changed row, with fewer wake-ups; the frame
// covers the whole window; the backing store is told to catch up once the name left the view.
TEST(ScrollFramesOnTheClock, WakeAtTheTimesTheyAskAndSendWhatEveryBeatDrew) {
  struct Case {
    int16_t speed;
    int zoom;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{5, 1}, Case{1, 4}, Case{5, 4}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " zoom " << c.zoom);
    const int stripHeight = ChimeiLayout::stripHeight(7);
    constexpr qint64 kPeriodUs = 16'000;
    ScrollFrames loop;
    loop.motion.start(0, 192, stripHeight, 1500);
    loop.speed = c.speed;
    loop.waitMs = 1500;
    loop.raster = {double(c.zoom), 0, 185 * c.zoom, stripHeight * c.zoom};
    loop.beat.periodUs = kPeriodUs;
    loop.window = QRect(0, 0, 35 * c.zoom, 185 * c.zoom);
    loop.at = QPoint(10, 20);
    loop.strip = QSize(37 * c.zoom, stripHeight * c.zoom);
    loop.shownRow = 192 * c.zoom;
    EveryBeat beat(c.speed, kPeriodUs, stripHeight);
    int changes = 0, wrong = 0, sent = 0, catchUps = 0, lastRow = ScrollMotion::kOutOfView;
    qint64 wake = loop.nextWakeUs(0);
    const qint64 endMs = c.speed == 1 ? 17'000 : c.speed == 2 ? 11'000 : 7'000;
    for (qint64 ms = 1; ms <= endMs; ++ms) {
      while (wake <= ms * 1000) {
        const ScrollFrames::Frame f = loop.wake(wake);
        if (f.send) {
          ++sent;
          // The band and the fill are the whole window, in the X window's pixels.
          EXPECT_EQ(QRegion(f.fill) + f.band, QRegion(loop.window.translated(loop.at)));
          EXPECT_TRUE(f.band.isEmpty() || f.band.top() - f.source.y() == loop.row() + loop.at.y());
        }
        catchUps += f.catchUp;
        wake = loop.nextWakeUs(wake);
      }
      beat.runTo(ms * 1000);
      const int row = ScrollMotion::drawnRow(loop.motion.top(), loop.raster);
      const int expected = ScrollMotion::drawnRow(beat.motion.top(), loop.raster);
      if (row != expected && wrong++ < 3) ADD_FAILURE() << "at " << ms << " ms: row " << row << ", " << expected << " expected";
      changes += row != lastRow;
      lastRow = row;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(beat.motion.wraps(), 1);
    EXPECT_EQ(loop.frames, changes);
    EXPECT_EQ(loop.serverFrames, sent);
    EXPECT_GE(sent, changes - 2 * beat.motion.wraps());  // all but the moves wholly out of view
    EXPECT_EQ(catchUps, beat.motion.wraps());
    EXPECT_LT(loop.wakeUps, beat.wakeUps);
  }
}

// A speed of 0 stops the name where it stands with no timer left; a speed again moves it.
TEST(StopNameOnTheClock, AStoppedScrollSleepsUntilItsSpeedChanges) {
  SimulatedClock clock;
  ChimeiCtl_B ctl{nullptr, &clock};
  ctl.setSpeed(5);
  ctl.setScrollStartWait(0);
  ctl.SetChimei(u"市役所前駅東口"_qs);
  clock.advance(200);
  ctl.setSpeed(0);
  const float top = ctl.stripTop();
  EXPECT_LT(top, 192);
  const qint64 wakes = ctl.scrollWakeUps();
  clock.advance(5'000);
  EXPECT_EQ(ctl.stripTop(), top);
  EXPECT_EQ(ctl.scrollWakeUps(), wakes);
  EXPECT_EQ(clock.activeTimers(), 0);
  ctl.setSpeed(5);
  clock.advance(200);  // 200 ms at 250 dots a second
  EXPECT_NEAR(ctl.stripTop(), top - 50, 4);
}

}  // namespace
