// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mdlIniIo.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include "support/Cp932.h"

using namespace mdlIniIo;

namespace {

// Builds a file byte by byte, independently of the encoder.
struct Raw {
  // Each writer returns *this, so one chained statement follows the order of the fields on disk.
  // Since the bytes do not come from encode(), an order mistake made alike in encode() and
  // decode() still shows up, where a round trip would hide it.
  QByteArray b;
  Raw& i16(int v) {
    char c[2];
    qToLittleEndian(int16_t(v), c);
    b.append(c, 2);
    return *this;
  }
  // The int64_t parameter takes both unsigned colours and negative numbers. The cast keeps the low
  // 32 bits, so -3000 is stored as F4 FF 4... in two's complement, lowest byte first: 48 F4 FF FF.
  Raw& i32(int64_t v) {
    char c[4];
    qToLittleEndian(uint32_t(v), c);
    b.append(c, 4);
    return *this;
  }
  // A text is a 16-bit length followed by that many bytes, with no terminator. The length counts
  // bytes, not characters, so "D:\tp" is stored as 05 00 and five bytes.
  Raw& text(const QByteArray& bytes) {
    i16(int(bytes.size()));
    b.append(bytes);
    return *this;
  }
};

// A file in which every field has its own value, so a swapped pair shows.
QByteArray handMadeFile() {
  Raw r;
  r.text("C:\\fare").text("D:\\tp");                                 // block 1
  // Check1, the three colours of Command5, Combo2 and Check2, which makes 18 bytes before the
  // first option field.
  r.i16(1).i32(0x010203).i32(0x040506).i32(0x070809).i16(7).i16(2);  // block 2 ...
  // A selected option is stored as -1 and an unselected one as 0. The file order differs from the
  // index order: the third value belongs to index 7 and the fourth to index 6, which is why the
  // expected array looks shuffled against this line.
  r.i16(0).i16(-1).i16(0).i16(-1).i16(-1).i16(0).i16(0).i16(-1);     // Option3 0,1,7,6,3,2,4,5
  r.text("off.bmp").text("on1.gif").text("on2.jpg");
  r.i32(0x111111).i32(0x222222).i32(0x333333);  // block 3
  // Check3 and Combo4 are interleaved here. The last two values are Combo4[4] = 149 and then
  // Combo4[3] = 31, so the fourth index comes after the fifth.
  r.i16(1).i16(3).i16(1).i16(0).i16(4).i16(1).i16(5).i16(2).i16(149).i16(31);
  r.i32(0x444444).i32(0x555555).i16(2).i16(1);  // block 4
  r.text("s0.wav").text("s1.wav");              // block 5
  // The sound texts are not in index order either: 0, 1, 7, 8, 9, 10 and then 3 to 6, with option
  // states and Combo1 = 39 in between. Index 2 has no place in the file.
  r.i16(0).i16(-1).i16(-1).i16(0).text("s7.mp3").i16(39);
  r.text("s8.wav").text("s9.wav").text("s10.mid");
  r.i16(0).i16(-1).i16(0).i16(-1);
  r.text("s3.wav").text("s4.wav").text("s5.wav").text("s6.wav");
  r.i16(1).text("/plg/a.4SP").i16(0).i16(0).i16(-1).text("2024/02/29");  // block 6
  r.i16(1).i32(250).i32(1200).i16(1).i16(0).i32(-3000).i32(12345);       // block 7
  r.i32(-15).i32(30);                                                    // block 8
  for (int i = 0; i < 17; ++i) r.i32(0x100 + i);                         // block 9
  r.i16(32);                                                             // block 10
  // 32 records of three 16-bit values, 192 bytes in all. The different periods 3, 4 and 2 make a
  // swapped member visible in some record.
  for (int i = 0; i < 32; ++i) r.i16(i % 3).i16(i % 4).i16(i % 2);       // block 11
  return r.b;
}

}  // namespace

// Checks both directions against the same bytes: decode() must put each value in its field, and
// encode() must then give back the identical file.
TEST(mdlIniIoCodec, DecodesHandMadeFileFieldByFieldAndWritesItBackByteExact) {
  const QByteArray file = handMadeFile();
  DecodeError err;
  auto r = decode(file, &err);
  ASSERT_TRUE(r) << err.reason.toStdString();
  const OptionSettings& o = r->options;
  EXPECT_EQ(o.Text2[0], "C:\\fare");
  EXPECT_EQ(o.Text2[1], "D:\\tp");
  EXPECT_EQ(o.Check1, 1);
  EXPECT_EQ(o.Command5, (std::array<Colour, 3>{0x010203, 0x040506, 0x070809}));
  EXPECT_EQ(o.Combo2, 7);
  EXPECT_EQ(o.Check2, 2);
  // Option3 indices:          0      1     2      3      4      5     6      7
  EXPECT_EQ(o.Option3, (std::array<bool, 8>{false, true, false, true, false, true, true, false}));
  EXPECT_EQ(o.txtSelectPanel, (std::array<QString, 3>{"off.bmp", "on1.gif", "on2.jpg"}));
  EXPECT_EQ(o.Command8, (std::array<Colour, 3>{0x111111, 0x222222, 0x333333}));
  EXPECT_EQ(o.Check3, (std::array<Check, 5>{1, 0, 1, 2, 1}));
  EXPECT_EQ(o.Combo4, (std::array<Index, 5>{3, 4, 5, 31, 149}));
  EXPECT_EQ(o.Command9, (std::array<Colour, 2>{0x444444, 0x555555}));
  EXPECT_EQ(o.Combo3, 2);
  EXPECT_EQ(o.Check4, 1);
  EXPECT_EQ(o.txtSelectSound[0], "s0.wav");
  EXPECT_EQ(o.txtSelectSound[1], "s1.wav");
  EXPECT_TRUE(o.txtSelectSound[2].isEmpty());  // not in the file
  for (int i = 3; i <= 10; ++i)
    EXPECT_EQ(o.txtSelectSound[i], QString("s%1.%2").arg(i).arg(i == 7 ? "mp3" : i == 10 ? "mid" : "wav"));
  EXPECT_EQ(o.Option2, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(o.Option6, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(o.Option7, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(o.Combo1, 39);
  EXPECT_EQ(o.chkUseSeiriPrev, 1);
  EXPECT_EQ(o.txtSeiriPlgDir, "/plg/a.4SP");
  EXPECT_EQ(o.Option4, (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(o.Label10, "2024/02/29");
  EXPECT_EQ(r->ctrl, (CtrlDataInfo{1, {250, 1200}, 1, 0, -3000, 12345}));
  EXPECT_EQ(r->form, (FormInfo{-15, 30}));
  for (int i = 0; i < 17; ++i) EXPECT_EQ(o.CustColors[i], uint32_t(0x100 + i));
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(r->degit[i], (DegitPartInfo{int16_t(i % 3), int16_t(i % 4), int16_t(i % 2)}));

  EXPECT_EQ(encode(*r), file);
}

// The 138 bytes ahead of the fixed tail are 17 empty texts of two bytes each (34) plus 104 bytes
// of numbers. A field added to or dropped from the format changes this sum.
TEST(mdlIniIoCodec, DefaultsMakeTheSmallestFileWithCount32InBlock10) {
  IniRecords r;
  // Label10 has to be empty here, because each byte of its text would add to the size.
  r.options.Label10.clear();
  QByteArray file = encode(r);
  ASSERT_EQ(file.size(), kSmallestFileSize);
  // Blocks 7 to 11 are the last 292 bytes; block 10 sits just before the 192 bytes of block 11.
  EXPECT_EQ(qFromLittleEndian<int16_t>(file.constData() + file.size() - 192 - 2), 32);
  EXPECT_EQ(file.size() - kFixedTailSize, 138);
  // Empty texts are the two bytes 00 00.
  EXPECT_EQ(file.left(4), QByteArray(4, '\0'));
  // Defaults survive the trip (Label10 included once it is set).
  r.options.Label10 = "2025/01/02";
  auto back = decode(encode(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->options, r.options);
}

// Complements the hand-made file with values at the edges of their types and with Japanese text.
// It compares only what goes in with what comes out, so it says nothing about the order on disk.
TEST(mdlIniIoCodec, EveryFieldSurvivesARoundTrip) {
  IniRecords r;
  OptionSettings& o = r.options;
  o.Text2 = {"/運賃/データ", "/放送"};
  o.Check1 = 0;
  o.Command5 = {1, 2, 3};
  o.Combo2 = 11;
  o.Check2 = 1;
  // The four calls pick one index from each neighbouring pair of the file order 0,1 / 7,6 / 3,2 /
  // 4,5, in each case the one stored second.
  o.select(OptionArray::Option3, 1);
  o.select(OptionArray::Option3, 6);
  o.select(OptionArray::Option3, 2);
  o.select(OptionArray::Option3, 5);
  o.txtSelectPanel = {"a", "ｂ", "ｃ"};
  o.Command8 = {4, 5, 6};
  o.Check3 = {1, 1, 1, 1, 1};
  o.Combo4 = {31, 30, 29, 28, 149};
  o.Command9 = {7, 8};
  o.Combo3 = 4;
  o.Check4 = 1;
  // Index 2 is not stored, so a text set there would be lost and the comparison of the options
  // below would fail.
  for (int i = 0; i < 11; ++i)
    if (i != 2) o.txtSelectSound[i] = QString("音%1.wav").arg(i);
  o.select(OptionArray::Option2, 1);
  o.select(OptionArray::Option2, 3);
  o.select(OptionArray::Option6, 0);
  o.select(OptionArray::Option7, 1);
  o.Combo1 = 149;
  o.chkUseSeiriPrev = 1;
  o.txtSeiriPlgDir = "/プラグイン/券.4SP";
  o.select(OptionArray::Option4, 1);
  o.Label10 = "1999/12/31";
  for (int i = 0; i < 17; ++i) o.CustColors[i] = 0x00FFFFFF - i;
  // The last two members get the largest and the smallest 32-bit int. The smallest is written as a
  // subtraction because 2147483648 does not fit an int literal.
  r.ctrl = {1, {2000, 3000}, 1, 1, 2147483647, -2147483647 - 1};
  // -100 needs the sign and 99999 needs more than 16 bits, so a narrower or unsigned field would
  // change them.
  r.form = {-100, 99999};
  // Covers small, negative and near-maximum 16-bit values; the third member runs from 32767 down
  // to 32736.
  for (int i = 0; i < 32; ++i) r.degit[i] = {int16_t(i), int16_t(-i), int16_t(32767 - i)};

  auto back = decode(encode(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->options, o);
  EXPECT_EQ(back->ctrl, r.ctrl);
  EXPECT_EQ(back->form, r.form);
  EXPECT_EQ(back->degit, r.degit);
}

TEST(mdlIniIoCodec, TextsAreStoredAsShiftJis) {
  IniRecords r;
  r.options.Text2[0] = QString::fromUtf8("C:\\表～データ");  // 表 has 0x5C as its second byte
  r.options.Text2[1] = QString::fromUtf8("ü😀");              // not in code page 932
  QByteArray file = encode(r);
  const QByteArray sjis = Cp932::encode(r.options.Text2[0]);
  EXPECT_EQ(qFromLittleEndian<int16_t>(file.constData()), sjis.size());
  EXPECT_EQ(file.mid(2, sjis.size()), sjis);
  // The five bytes are C, a colon, a backslash and the two bytes of 表. The second of those equals
  // an ASCII backslash, so code that treats the text byte by byte could take it for a path
  // separator.
  EXPECT_EQ(file.mid(2, 5), QByteArray("C:\\\x95\x5C", 5));
  auto back = decode(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->options.Text2[0], r.options.Text2[0]);
  // One question mark per character: the emoji takes two UTF-16 units in the QString but still
  // becomes a single substitute.
  EXPECT_EQ(back->options.Text2[1], "??");  // the conversion's substitute characters
}

// The length field is a signed 16-bit number, so at most 32767 bytes fit. With the leading "a", 1
// + 16383 * 2 = 32767 fills it exactly; without it, 16383 * 2 = 32766 is the most that whole
// two-byte characters allow.
TEST(mdlIniIoCodec, OverlongTextIsCutAtACharacterBoundary) {
  const QString kana(20000, QChar(0x3042));  // two bytes each
  const struct {
    QString text, kept;
    int stored;  // bytes
  } cases[] = {
      {"a" + kana, "a" + kana.left(16383), 32767},
      {kana, kana.left(16383), 32766},  // the 32767th byte would be half a character
  };
  for (const auto& c : cases) {
    IniRecords r;
    r.options.Text2[0] = c.text;
    const QByteArray bytes = encode(r);
    EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData()), c.stored);  // the file's first field
    auto back = decode(bytes);
    ASSERT_TRUE(back);
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing two texts of over 16000
    // characters.
    EXPECT_TRUE(back->options.Text2[0] == c.kept);
  }
}

TEST(mdlIniIoCodec, Block10CountIsIgnoredOnReading) {
  IniRecords r;
  // Each record gets a different non-zero value, so records dropped after the fifth would show as
  // a mismatch.
  for (int i = 0; i < 32; ++i) r.degit[i].ZeroMode = int16_t(i + 1);
  QByteArray file = encode(r);
  // The count sits 194 bytes from the end: its own 2 bytes plus the 192 of block 11. Counting from
  // the end works whatever the length of the texts before it.
  qToLittleEndian(int16_t(5), file.data() + file.size() - 194);
  auto back = decode(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->degitCount, 5);
  EXPECT_EQ(back->degit, r.degit);
  // Written again, the count is the real one.
  EXPECT_EQ(qFromLittleEndian<int16_t>(encode(*back).constData() + file.size() - 194), 32);
}

// Any non-zero state selects its button, as the case {1, 0} shows. The states are applied in file
// order, so with {-1, -1} the second button replaces the first.
TEST(mdlIniIoCodec, OptionGroupsFollowTheStoredStatesInFileOrder) {
  struct Case {
    int16_t first, second;
    bool wantFirst, wantSecond;
  };
  // Both 0 happens only in a damaged file: then no button of the group is selected.
  const Case cases[] = {{0, 0, false, false},
                        {-1, 0, true, false},
                        {0, -1, false, true},
                        {-1, -1, false, true},
                        {1, 0, true, false}};
  for (const Case& c : cases) {
    IniRecords r;
    QByteArray file = encode(r);
    // Option3(0) and Option3(1) are the first two option fields of block 2.
    const int at = 4 + 2 + 12 + 2 + 2;
    // The offset is 22: two empty texts (4), Check1 (2), Command5 (12), Combo2 (2) and Check2 (2).
    // It holds only while both Text2 entries are empty, since longer ones would push the options
    // back.
    qToLittleEndian(c.first, file.data() + at);
    qToLittleEndian(c.second, file.data() + at + 2);
    auto back = decode(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->options.Option3[0], c.wantFirst) << c.first << "," << c.second;
    EXPECT_EQ(back->options.Option3[1], c.wantSecond) << c.first << "," << c.second;
    EXPECT_TRUE(back->options.Option3[7]);  // other groups untouched
  }
}

TEST(mdlIniIoCodec, RefusesShortFilesAndBadTextLengthsWithoutReadingPastTheEnd) {
  IniRecords r;
  r.options.Text2[0] = "abc";
  const QByteArray whole = encode(r);
  // Every cut of a whole file fails, as a fresh heap copy so the sanitizer sees any overread.
  for (qsizetype n = 0; n < whole.size(); ++n) {
    QByteArray cut(whole.constData(), n);
    DecodeError err;
    EXPECT_FALSE(decode(cut, &err)) << n;
    // The reported offset may equal the length of the cut, when the missing field would start
    // right at its end, but must not lie beyond it.
    EXPECT_LE(err.offset, n);
    EXPECT_FALSE(err.reason.isEmpty());
  }
  EXPECT_TRUE(decode(whole));

  QByteArray negative = whole;
  // The first two bytes are the length of Text2[0], so the error is reported at offset 0, where
  // that length stands, not behind it.
  qToLittleEndian(int16_t(-2), negative.data());
  DecodeError err;
  EXPECT_FALSE(decode(negative, &err));
  EXPECT_EQ(err.offset, 0);
  EXPECT_TRUE(err.reason.contains(QStringLiteral("負の値 -2")));

  QByteArray pastEnd = whole;
  // The largest positive length passes a check for negative values, so only a comparison with the
  // bytes left can refuse it.
  qToLittleEndian(int16_t(0x7FFF), pastEnd.data());
  EXPECT_FALSE(decode(pastEnd, &err));
  EXPECT_TRUE(err.reason.contains(QStringLiteral("32767 バイトの文字列がファイルの終わりを越えています")));
}
