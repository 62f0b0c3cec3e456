// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Cp932.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "support/ApiLib.h"
#include "support/ByteString.h"
#include "support/SupportLibrary.h"

// Checks the conversion between QString and code page 932 bytes, and the helpers for byte
// positions, file lookup and file dialog filters. Cp932 is tested in both directions: known
// characters against fixed bytes, then whole ranges of byte pairs against Qt's own Shift_JIS
// decoder. That decoder is the reference for decode, and decode in turn is the reference for
// firstInvalid, so a wrong decode can show up in both tests.
TEST(Cp932, TwoByteNameRoundTrips) {
  const QString name = QStringLiteral("市役所前");
  // Starts as the opposite of the expected result, which shows that encode really sets it.
  bool ok = false;
  QByteArray bytes = Cp932::encode(name, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(bytes, QByteArray("\x8e\x73\x96\xf0\x8f\x8a\x91\x4f"));
  EXPECT_EQ(Cp932::decode(bytes), name);
}

TEST(Cp932, WaveDashUsesWindowsMapping) {
  // The pair decodes to the fullwidth tilde U+FF5E and not to the wave dash U+301C.
  EXPECT_EQ(Cp932::decode(QByteArray("\x81\x60")), QString(QChar(0xFF5E)));
  EXPECT_EQ(Cp932::encode(QString(QChar(0xFF5E))), QByteArray("\x81\x60"));
}

// Feeds write the JIS forms; the bytes are the code page's, and decode as its forms.
TEST(Cp932, JisFormsOfWaveDashAndMinusTakeTheirShiftJisBytes) {
  struct Case {
    char16_t jis;
    QByteArray bytes;
    char16_t decoded;
  } cases[] = {{0x301C, "\x81\x60", 0xFF5E}, {0x2212, "\x81\x7C", 0xFF0D}, {0x2016, "\x81\x61", 0x2225},
               {0x00A2, "\x81\x91", 0xFFE0}, {0x00A3, "\x81\x92", 0xFFE1}, {0x00AC, "\x81\xCA", 0xFFE2}};
  for (const Case& c : cases) {
    const QString text = QStringLiteral("駅") + QChar(c.jis) + QStringLiteral("前");
    bool ok = false;
    const QByteArray bytes = Cp932::encode(text, &ok);
    EXPECT_TRUE(ok) << int(c.jis);
    EXPECT_EQ(bytes, "\x89\x77" + c.bytes + "\x91\x4f") << int(c.jis);
    EXPECT_TRUE(Cp932::canEncode(text));
    const QString back = Cp932::decode(bytes);
    EXPECT_EQ(back, QStringLiteral("駅") + QChar(c.decoded) + QStringLiteral("前")) << int(c.jis);
    // The text may change on the first round trip, but the bytes do not: U+301C gives 81 60, which
    // decodes to U+FF5E, which gives 81 60 again.
    EXPECT_EQ(Cp932::encode(back), bytes);
  }
  // With a character that has no form, the rest is still written right.
  EXPECT_EQ(Cp932::encode(QStringLiteral("1\u301C2\u00e9")), QByteArray("1\x81\x60"
                                                                        "2?"));
}

TEST(Cp932, CharacterOutsideTheCodePageBecomesQuestionMark) {
  bool ok = true;
  // The last character takes two UTF-16 units in a QString and must still give a single question
  // mark.
  QByteArray bytes = Cp932::encode(QStringLiteral("A\u00e9B\U0001F68C"), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(bytes, QByteArray("A?B?"));
  EXPECT_FALSE(Cp932::canEncode(QStringLiteral("\u00e9")));
  // The text holds a real question mark, so finding one in the output cannot be the sign of a
  // failure.
  EXPECT_TRUE(Cp932::canEncode(QStringLiteral("ｱｲｳ漢字?")));
}

// The converter is kept between calls: a text it could not encode must not change the next.
TEST(Cp932, ATextEncodesTheSameWhateverWasEncodedBeforeIt) {
  const QString text = QStringLiteral("\u5E02\u001Ax");
  const QByteArray first = Cp932::encode(text);
  EXPECT_EQ(Cp932::decode(first), text);
  // Neither character can be encoded. The same text as before follows at once, to show that
  // nothing of this failure is left in the converter.
  EXPECT_EQ(Cp932::encode(QStringLiteral("\uAC00\uA060")), QByteArray("??"));
  bool ok = false;
  EXPECT_EQ(Cp932::encode(text, &ok), first);
  EXPECT_TRUE(ok);
}

TEST(ByteString, LengthAndMiddleCountBytes) {
  const QString name = QStringLiteral("駅ﾊﾞｽ1");  // 2 + 1 + 1 + 1 + 1 bytes
  EXPECT_EQ(ByteString::LenB_ASCII(name), 6);
  // Positions count bytes from 1: the first character fills 1 and 2, the next two fill 3 and 4. A
  // length past the end is cut off, and a start of 0 or 7 gives an empty string.
  EXPECT_EQ(ByteString::MidB_ASCII(name, 1, 2), QStringLiteral("駅"));
  EXPECT_EQ(ByteString::MidB_ASCII(name, 3, 2), QStringLiteral("ﾊﾞ"));
  EXPECT_EQ(ByteString::MidB_ASCII(name, 5, 10), QStringLiteral("ｽ1"));
  EXPECT_EQ(ByteString::MidB_ASCII(name, 7, 2), QString());
  EXPECT_EQ(ByteString::MidB_ASCII(name, 0, 2), QString());
  EXPECT_EQ(ByteString::midBytes("abc", 2, -1), QByteArray());
}

TEST(ApiLib, FileExistsMatchesOrdinaryFilesAndWildcards) {
  QTemporaryDir dir;
  QFile f(dir.filePath("Panel1.BMP"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QDir(dir.path()).mkdir("sub.bmp");
  EXPECT_TRUE(ApiLib::FileExists(dir.filePath("Panel1.BMP")));
  // The folder sub.bmp cannot count, so the match has to be Panel1.BMP: wildcards ignore case.
  EXPECT_TRUE(ApiLib::FileExists(dir.filePath("*.bmp")));
  EXPECT_TRUE(ApiLib::FileExists(dir.filePath("Panel?.BMP")));
  EXPECT_FALSE(ApiLib::FileExists(dir.filePath("sub.bmp")));  // a directory is no file
  EXPECT_FALSE(ApiLib::FileExists(dir.filePath("*.gif")));
  EXPECT_FALSE(ApiLib::FileExists(dir.filePath("missing/*.bmp")));
  EXPECT_FALSE(ApiLib::FileExists(QString()));
}

TEST(SupportLibrary, NulSeparatedFilterBecomesQtFilter) {
  // The length is passed because a plain C string would end at the first NUL. In the result, "All"
  // gains its patterns in brackets, while "Wave (*.wav)" already shows its own and is not given
  // them twice.
  const QByteArray filter("Wave (*.wav)\0*.wav\0All\0*.wav;*.mp3\0\0", 35);
  EXPECT_EQ(qtFilterFromNulList(filter), QStringLiteral("Wave (*.wav);;All (*.wav *.mp3)"));
  EXPECT_EQ(qtFilterFromNulList(QByteArray()), QString());
}

TEST(Cp932, DecodingMatchesTheConverterOnEveryPairAndOnBrokenInput) {
  QStringDecoder reference("Shift_JIS", QStringConverter::Flag::Stateless);
  auto viaConverter = [&](const QByteArray& b) {
    QString t = reference.decode(b);
    // Clears what a broken sequence may have left, so each input is judged on its own.
    reference.resetState();
    return t;
  };
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    QByteArray row;
    // The "A" between pairs keeps a byte left over from one pair from joining the lead byte of the
    // next.
    for (int trail = 0x40; trail <= 0xFC; ++trail) row += QByteArray("A") + char(lead) + char(trail);
    EXPECT_EQ(Cp932::decode(row), viaConverter(row)) << lead;
  }
  for (const QByteArray& broken : {QByteArray("\x82"), QByteArray("ab\x82"), QByteArray("\x82\x20x"),
                                   QByteArray("\xff\xfe"), QByteArray("\x85\x40"), QByteArray("\xa0\xfd")})
    EXPECT_EQ(Cp932::decode(broken), viaConverter(broken)) << broken.toHex().toStdString();
}

TEST(Cp932, FirstInvalidFindsBytesThatAreNoCharacter) {
  EXPECT_EQ(Cp932::firstInvalid(QByteArray("ab\x8e\x73\xb1")), -1);  // ASCII, 市, half-width ｱ
  EXPECT_EQ(Cp932::firstInvalid(QByteArray("ab\x8e")), 2);           // a lead byte at the end
  EXPECT_EQ(Cp932::firstInvalid(QByteArray("a\x82\x20")), 1);        // a lead byte before a blank
  EXPECT_EQ(Cp932::firstInvalid(QByteArray()), -1);
  // Every byte and pair agrees with what the converter makes of it on its own.
  auto decodesToOne = [](const QByteArray& c) {
    const QString s = Cp932::decode(c);
    return s.size() == 1 && s[0] != QChar(0xFFFD) && (s[0] != QChar(0x1A) || c == "\x1A");
  };
  for (int b = 0x80; b <= 0xFF; ++b) {
    // The ranges are written out here, so the test does not lean on Cp932::isLeadByte.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead) {
      EXPECT_EQ(Cp932::firstInvalid(QByteArray(1, char(b))), decodesToOne(QByteArray(1, char(b))) ? -1 : 0)
          << b;
      continue;
    }
    for (int t = 0; t <= 0xFF; ++t) {
      const QByteArray pair = QByteArray(1, char(b)) + char(t);
      // A bad pair is reported at its lead byte, index 0, even when the second byte is at fault.
      // ASSERT stops at the first mismatch, as 60 lead bytes with 256 second bytes make 15360
      // pairs.
      ASSERT_EQ(Cp932::firstInvalid(pair), decodesToOne(pair) ? -1 : 0) << b << " " << t;
    }
  }
}

TEST(Cp932, LeadBytesAreTheTwoRangesOfTheCodePage) {
  // Both ends of each range; the list below has the bytes just outside them.
  for (int b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(Cp932::isLeadByte(uchar(b))) << b;
  for (int b : {0x00, 0x7F, 0x80, 0xA0, 0xA1, 0xDF, 0xFD, 0xFF})
    EXPECT_FALSE(Cp932::isLeadByte(uchar(b))) << b;
}
