// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/M_Degit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "NullSupportLibrary.h"
#include "QtPrinters.h"
#include "digit/DigitFace.h"
#include "digit/DigitFormat.h"
#include "support/SupportLibrary.h"
#include "widgets/Colour.h"

namespace {

// Checks the digit part through its setters, its formatted text and the pixels it draws. Most
// drawing tests build a Part, set properties, grab an image and count pixels of one colour inside
// a cell, so the three colours must stay distinct. Others check stored values, sizes and the
// changed flag without looking at pixels. A fake support library plays the settings box, and
// layouts are loaded directly to get past the limits the setters apply. Colours are written as
// blue, green, red from the high byte down.
constexpr uint32_t kBack = 0x000000, kBase = 0x00FF00, kLit = 0x0000FF;  // black, green, red

// A three-cell fare part in colours that cannot be confused.
struct Part {
  M_Degit d;
  // The defaults give three cells of size class 2, a surface of 57 x 29 pixels.
  explicit Part(int16_t keta = 3, int16_t size = 2, int16_t style = 1) {
    d.setKeta(keta);
    d.setDegitSize(size);
    d.setDegitStyle(style);
    d.setBackColor(kBack);
    d.setBaseForeColor(kBase);
    d.setDegitForeColor(kLit);
  }
  // grab() renders the widget without it being shown on a screen; the fixed format lets images be
  // compared and read pixel by pixel.
  QImage shot() { return d.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Pixels of an RGB32 image read back with alpha 0xFF, so the expected colour must carry it as
// well.
QRgb rgb(uint32_t bgr) { return colourFromBgr(bgr).rgb() | 0xFF000000; }

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the
// inclusive bounds.
int countPixels(const QImage& img, QRect r, uint32_t bgr) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == rgb(bgr);
  return n;
}

// Valid for unscaled cells that share the width evenly: 57 / 3 gives 19, so cell 1 covers columns
// 19 to 37. Keta must not be zero.
QRect cellRect(const M_Degit& d, int i) {
  const int w = d.width() / d.Keta();
  return QRect(i * w, 0, w, d.height());
}

// Which cells show lit pixels.
std::vector<bool> litCells(Part& p) {
  const QImage img = p.shot();
  std::vector<bool> lit;
  // One lit pixel is enough; unlit segments are drawn in the base colour and do not count.
  for (int i = 0; i < p.d.Keta(); ++i) lit.push_back(countPixels(img, cellRect(p.d, i), kLit) > 0);
  return lit;
}

using Lit = std::vector<bool>;

// With Keta at 3, Shift is held within 0 to 2 and FillZero is capped at 3 but may be negative. A
// ZeroMode or DegitSize out of range becomes 0, while ZeroMode -1 is kept.
TEST(M_Degit, SetRules) {
  M_Degit d;
  d.setKeta(3);
  struct {
    void (M_Degit::*set)(int16_t);
    int16_t (M_Degit::*get)() const;
    int16_t in, stored;
  } const cases[] = {
      {&M_Degit::setShift, &M_Degit::Shift, 5, 2},
      {&M_Degit::setShift, &M_Degit::Shift, -2, 0},
      {&M_Degit::setShift, &M_Degit::Shift, 1, 1},
      {&M_Degit::setFillZero, &M_Degit::FillZero, 5, 3},
      {&M_Degit::setFillZero, &M_Degit::FillZero, -3, -3},
      {&M_Degit::setZeroMode, &M_Degit::ZeroMode, 9, 0},
      {&M_Degit::setZeroMode, &M_Degit::ZeroMode, 4, 0},
      {&M_Degit::setZeroMode, &M_Degit::ZeroMode, 3, 3},
      {&M_Degit::setZeroMode, &M_Degit::ZeroMode, -1, -1},
      {&M_Degit::setDegitSize, &M_Degit::DegitSize, 7, 0},
      {&M_Degit::setDegitSize, &M_Degit::DegitSize, 3, 3},
      {&M_Degit::setDegitSize, &M_Degit::DegitSize, -1, 0},
      {&M_Degit::setDegitStyle, &M_Degit::DegitStyle, 9, 9},
  };
  for (const auto& c : cases) {
    (d.*c.set)(c.in);
    EXPECT_EQ((d.*c.get)(), c.stored) << "in " << c.in;
  }
  // Widths from 1 to 15 are kept; one outside that range becomes 4 and is not moved to the nearest
  // limit.
  for (auto [in, stored] : {std::pair<int16_t, int16_t>{0, 4}, {16, 4}, {-3, 4}, {15, 15}, {1, 1}}) {
    d.setKeta(in);
    EXPECT_EQ(d.Keta(), stored) << "Keta " << in;
  }
}

TEST(M_Degit, SizeClassesResizeThePart) {
  M_Degit d;
  // Width follows the cell count: 4 x 13 gives 52 here, and two cells of the same class give 26
  // below.
  EXPECT_EQ(d.size(), QSize(52, 20));  // four cells, class 0
  d.setKeta(3);
  d.setDegitSize(2);
  EXPECT_EQ(d.size(), QSize(57, 29));  // the fare part, 855 x 435 twips
  d.setKeta(2);
  d.setDegitSize(0);
  EXPECT_EQ(d.size(), QSize(26, 20));  // the clock part, 390 x 300 twips
  d.setDegitSize(1);
  EXPECT_EQ(d.size(), QSize(34, 26));
  d.setDegitSize(3);
  EXPECT_EQ(d.size(), QSize(22, 15));
}

TEST(M_Degit, ValueReadsBackExactly) {
  M_Degit d;
  EXPECT_EQ(d.Value(), DigitValue(0));
  d.setZeroMode(1);
  d.setFillZero(3);
  d.setValue(QString("5"));
  // The comparison covers the type as well as the content, so a number 5 would not equal the text
  // "5".
  EXPECT_EQ(d.Value(), DigitValue(QString("5")));  // a text stays a text, never formatted in place
  d.setValue(-1);
  EXPECT_EQ(d.Value(), DigitValue(-1));
}

TEST(M_Degit, ShiftLightsOnlyTheMiddleCell) {
  Part p;
  p.d.setShift(1);
  p.d.setValue(5);
  // Two characters in three cells are aligned right: cell 0 stays empty, the 5 falls in cell 1 and
  // the blank in cell 2.
  EXPECT_EQ(litCells(p), (Lit{false, true, false}));
  EXPECT_EQ(p.d.shownText(), "5 ");
}

TEST(M_Degit, LongValueLosesItsLeftmostDigits) {
  Part p;
  p.d.setValue(1234);
  const QImage img = p.shot();
  // Each cell looks exactly like a one-cell part showing that digit.
  for (int i = 0; i < 3; ++i) {
    Part one(1);
    // 1234 is cut to "234", so cells 0, 1 and 2 must show 2, 3 and 4.
    one.d.setValue(2 + i);
    EXPECT_EQ(img.copy(cellRect(p.d, i)), one.shot()) << "cell " << i;
  }
}

TEST(M_Degit, NarrowedCellsShowEveryDigitOfAFourDigitFare) {
  // The board's four-digit fares: four cells in the room of three.
  Part p(4);
  p.d.setCellScale(3.0 / 4.0);
  p.d.setValue(1234);
  // Four cells of 19 pixels at three quarters take 57 pixels, the width of three full cells.
  ASSERT_EQ(p.d.width(), Part(3).d.width());
  const QImage img = p.shot();
  const double cellStep = digitFaceMetrics(digitSizeClass(2).pointSize).advance * 3.0 / 4.0;
  // Each narrowed cell looks exactly like a narrowed one-cell part showing that digit.
  for (int i = 0; i < 4; ++i) {
    Part one(1);
    one.d.setCellScale(3.0 / 4.0);
    one.d.setValue(1 + i);
    const QImage cell = one.shot();
    // Each position is rounded from the exact product, so rounding errors do not add up. With an
    // advance of 19 the step would be 14.25 and the cells would start at 0, 14, 29 and 43.
    const QRect at(int(std::lround(i * cellStep)), 0, cell.width(), cell.height());
    EXPECT_EQ(img.copy(at), cell) << "cell " << i;
    // Two blank pictures would also be equal, so the digit must be seen to be lit.
    EXPECT_GT(countPixels(img, at, kLit), 0) << "cell " << i;
  }
}

TEST(M_Degit, ZeroModesAsLitCells) {
  struct {
    int16_t zeroMode;
    DigitValue value;
    Lit lit;
  } const cases[] = {
      {0, 0, {false, false, false}},        {1, 0, {false, false, true}},
      {2, -1, {false, false, true}},        {2, 0, {false, false, false}},
      {3, QString(), {false, false, true}}, {3, -1, {false, false, true}},
      {0, -1, {false, true, true}},         {0, QString(" "), {false, false, false}},
  };
  for (const auto& c : cases) {
    // A new part for each row keeps the previous row's mode and value out of the result.
    Part p;
    p.d.setZeroMode(c.zeroMode);
    p.d.setValue(c.value);
    EXPECT_EQ(litCells(p), c.lit) << "ZeroMode " << c.zeroMode << " value "
                                  << digitValueText(c.value).toStdString();
  }
}

TEST(M_Degit, MinusUsesTheMiddleBarOnly) {
  Part p;
  p.d.setValue(-1);
  const QImage img = p.shot();
  // "-1" fills the two rightmost of three cells, which puts the minus in cell 1. At height 29 the
  // bands below are rows 9 to 19 for the middle, 0 to 9 for the top and 19 to 28 for the bottom.
  const QRect minus = cellRect(p.d, 1);
  const int h = p.d.height();
  EXPECT_GT(countPixels(img, minus.adjusted(0, h / 3, 0, -h / 3), kLit), 0);
  EXPECT_EQ(countPixels(img, minus.adjusted(0, 0, 0, -2 * h / 3), kLit), 0);
  EXPECT_EQ(countPixels(img, minus.adjusted(0, 2 * h / 3, 0, 0), kLit), 0);
}

TEST(M_Degit, ResetLightsEverySegmentAndKeepsFormatting) {
  Part p;
  p.d.setShift(1);
  p.d.setZeroMode(2);
  p.d.setFillZero(3);
  // The test pattern bypasses formatting: with Shift 1 a formatted "888" would show as "88 ".
  p.d.ResetDegit(true);
  const QImage img = p.shot();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(countPixels(img, cellRect(p.d, i), kLit), 0) << "cell " << i;
    // An 8 uses every segment, so no base colour may remain in the cell.
    EXPECT_EQ(countPixels(img, cellRect(p.d, i), kBase), 0) << "an unlit segment shows in cell " << i;
  }
  EXPECT_EQ(p.d.shownText(), "888");
  EXPECT_EQ(p.d.Value(), DigitValue(QString("888")));
  EXPECT_EQ(p.d.Shift(), 1);
  EXPECT_EQ(p.d.ZeroMode(), 2);
  EXPECT_EQ(p.d.FillZero(), 3);

  p.d.ResetDegit(false);
  EXPECT_EQ(litCells(p), (Lit{false, false, false}));
  // The segments are still drawn, only unlit, which tells an empty value from a bare background.
  EXPECT_GT(countPixels(p.shot(), p.d.rect(), kBase), 0);
  EXPECT_EQ(p.d.Value(), DigitValue(QString()));
  EXPECT_EQ(p.d.Shift(), 1);
}

TEST(M_Degit, FormattingSettersWaitForTheNextRedraw) {
  Part p;
  p.d.setValue(5);
  const QImage before = p.shot();
  p.d.setShift(2);
  p.d.setZeroMode(3);
  p.d.setFillZero(3);
  p.d.setUserSet(false);
  // Grabbing paints the widget again, yet the picture stays the same, because these setters store
  // their value without rendering the digits anew.
  EXPECT_EQ(p.shot(), before);
  p.d.setDegitForeColor(kLit);  // any redrawing setter brings the formatting in
  EXPECT_EQ(litCells(p), (Lit{true, false, false}));
  EXPECT_EQ(p.d.shownText(), "5  ");  // "005" and two blanks, rightmost three
}

TEST(M_Degit, ColoursOfTheSurface) {
  Part p;
  p.d.setValue(1);
  const QImage img = p.shot();
  const int all = img.width() * img.height();
  const int back = countPixels(img, img.rect(), kBack), base = countPixels(img, img.rect(), kBase),
            lit = countPixels(img, img.rect(), kLit);
  EXPECT_GT(back, all / 2);
  EXPECT_GT(base, 0);
  EXPECT_GT(lit, 0);
  p.d.setBackColor(0xFFFFFF);
  // Only the background changes colour, so there must be as many white pixels now as there were
  // black ones before.
  EXPECT_EQ(countPixels(p.shot(), img.rect(), 0xFFFFFF), back);
}

// Plays the settings box: it records the values handed in, overwrites them through the references
// and returns a chosen result, with no dialog opened.
class FakeSupport : public NullSupportLibrary {
 public:
  QWidget* owner = nullptr;
  int16_t keta = 0;
  int16_t zeroMode = 9, shift = 9, fillZero = -4;
  // Differs from the 0 that ShowSetDlg gives when no library is set, so the test can tell that the
  // box's own result is passed on.
  int result = 7;
  int Call_dlg100(QWidget* o, int16_t k, int16_t& zm, int16_t& sh, int16_t& fz) override {
    owner = o;
    keta = k;
    // Must be recorded before the assignments below, which overwrite the caller's values.
    seen = {zm, sh, fz};
    zm = zeroMode;
    sh = shift;
    fz = fillZero;
    return result;
  }
  std::array<int16_t, 3> seen{};
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t, int16_t) override {}
};

TEST(M_Degit, SettingsBoxValuesAreTakenAsTheBoxLeftThem) {
  Part p;
  EXPECT_EQ(p.d.ShowSetDlg(), 0);  // no support library: nothing happens
  FakeSupport support;
  support.zeroMode = 1;
  support.shift = 9;  // beyond the set rule on purpose
  support.fillZero = 2;
  p.d.setSupportLibrary(&support);
  p.d.setZeroMode(2);
  p.d.setShift(1);
  p.d.setFillZero(3);
  // The setters above have marked the part as changed; clearing the mark lets the later check show
  // that the box itself does not set it.
  p.d.clearPropertiesChanged();
  EXPECT_EQ(p.d.ShowSetDlg(), 7);
  EXPECT_EQ(support.owner, &p.d);
  EXPECT_EQ(support.keta, 3);
  EXPECT_EQ(support.seen, (std::array<int16_t, 3>{2, 1, 3}));
  EXPECT_EQ(p.d.ZeroMode(), 1);
  EXPECT_EQ(p.d.Shift(), 9);
  EXPECT_EQ(p.d.FillZero(), 2);
  EXPECT_FALSE(p.d.propertiesChanged());
  // It redrew: the value 0 now shows as a lit "00" shifted out of all cells.
  EXPECT_EQ(p.d.shownText(), "   ");
  support.shift = 0;
  p.d.ShowSetDlg();
  // The box again leaves ZeroMode 1 and FillZero 2, so 0 becomes "0", then "00", and without a
  // shift fills the two right cells.
  EXPECT_EQ(litCells(p), (Lit{false, true, true}));
}

TEST(M_Degit, DoubleClickRaisesDblClick) {
  M_Degit d;
  // The spy counts only signals emitted after it is created, so it has to come before the click.
  QSignalSpy spy(&d, &M_Degit::DblClick);
  QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(spy.count(), 1);
}

TEST(M_Degit, SettersMarkTheLayoutChanged) {
  M_Degit d;
  EXPECT_FALSE(d.propertiesChanged());
  d.setUserSet(false);
  EXPECT_TRUE(d.propertiesChanged());
}

TEST(M_Degit, LoadedLayoutIsTakenAsStoredAndShowsOnlyTheBackground) {
  M_Degit d;
  DigitLayout l;
  l.Keta = 20;  // no set rule on load
  l.Shift = 9;
  l.DegitSize = 2;
  l.Value = 123;
  l.BackColor = 0xFF0000;
  d.ReadProperties(l);
  EXPECT_EQ(d.WriteProperties(), l);
  // DegitSize 2 would call for another size if it came through its setter, but loading leaves the
  // four-cell start size.
  EXPECT_EQ(d.size(), QSize(52, 20));  // not resized
  const QImage img = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The stored value 123 is not drawn yet: each pixel still has the background colour.
  EXPECT_EQ(countPixels(img, img.rect(), 0xFF0000), img.width() * img.height());
  EXPECT_FALSE(d.propertiesChanged());
  // The first redraw draws what was stored, over the width the part has.
  d.setDegitForeColor(kLit);
  // Three digits and nine blanks make twelve characters, fewer than the 20 cells, so nothing is
  // cut off.
  EXPECT_EQ(d.shownText(), "123" + QString(9, u' '));
  // Twelve characters are wider than the part: the digits lie beyond its left edge.
  EXPECT_EQ(countPixels(d.grab().toImage().convertToFormat(QImage::Format_RGB32), d.rect(), kLit), 0);
}

TEST(M_Degit, DamagedLayoutValuesDrawWithoutFault) {
  M_Degit d;
  DigitLayout l;
  l.Keta = -5;
  l.Shift = 32000;
  l.FillZero = 32000;
  l.DegitSize = 99;
  d.ReadProperties(l);
  d.setValue(12);
  // A negative cell count leaves no room for text, so the value shows as empty.
  EXPECT_EQ(d.shownText(), QString());
  l.Keta = 32000;
  d.ReadProperties(l);
  d.setValue(12);
  // Fill and shift together ask for 64000 characters; the cut to Keta keeps the last 32000.
  EXPECT_EQ(d.shownText().size(), 32000);
}

TEST(DigitLayout, PropertiesLeaveOutDefaultsAndFillMissingKeys) {
  EXPECT_TRUE(DigitLayout{}.toProperties().isEmpty());
  DigitLayout fare;
  fare.Keta = 3;
  fare.DegitSize = 2;
  fare.DegitStyle = 1;
  fare.Value = QString("12");
  const QVariantMap map = fare.toProperties();
  // QVariantMap keeps its keys sorted, so the expected list is alphabetical and not in order of
  // assignment.
  EXPECT_EQ(map.keys(), (QStringList{"DegitSize", "DegitStyle", "Keta", "Value"}));
  EXPECT_EQ(DigitLayout::fromProperties(map), fare);
  // A number stays a number; a damaged entry keeps its default.
  const DigitLayout d = DigitLayout::fromProperties({{"Value", 7}, {"Keta", "abc"}, {"ZeroMode", 70000}});
  EXPECT_EQ(d.Value, DigitValue(7));
  EXPECT_EQ(d.Keta, 4);
  // 70000 does not fit the 16-bit property, so it is dropped and not truncated to some other mode.
  EXPECT_EQ(d.ZeroMode, 0);
}

}  // namespace
