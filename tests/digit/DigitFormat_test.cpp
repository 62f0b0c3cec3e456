// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit/DigitFormat.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace {

// Checks how a value and four display properties become the text a digit part shows, and which
// texts count as numbers. Each row pairs an input with its expected text, and a single loop sends
// them all through formatDigitText. Separate tests then check that formatting leaves its argument
// untouched and that digitNumber yields a number or nothing.
struct Case {
  const char* name;
  DigitValue value;
  DigitFormatProps props;  // Keta, ZeroMode, Shift, FillZero
  QString shown;
};

// Gives a row's value the text alternative of the variant; a bare 0 or -1 takes the number
// alternative, and several rows differ in nothing else.
QString t(const char* s) { return QString::fromUtf8(s); }

// Rows combine the steps in order: zero substitution, zero fill, blanks appended for Shift, then
// the rightmost Keta characters. So 7 with FillZero 2 and Shift 1 goes "07", then "07 ", and fits
// three cells.
const Case kCases[] = {
    // Zero substitution.
    {"mode0 zero is blank", 0, {3, 0, 0, 0}, ""},
    {"mode0 empty is blank", t(""), {3, 0, 0, 0}, ""},
    {"mode0 text zero is blank", t("0"), {3, 0, 0, 0}, ""},
    {"mode0 minus one stays", -1, {3, 0, 0, 0}, "-1"},
    {"mode1 zero lit", 0, {3, 1, 0, 0}, "0"},
    {"mode1 empty lit zero", t(""), {3, 1, 0, 0}, "0"},
    {"mode1 minus one stays", -1, {3, 1, 0, 0}, "-1"},
    {"mode2 minus one is zero", -1, {3, 2, 0, 0}, "0"},
    {"mode2 zero is blank", 0, {3, 2, 0, 0}, ""},
    {"mode2 text minus one", t(" -1 "), {3, 2, 0, 0}, "0"},
    {"mode2 empty stays empty", t(""), {3, 2, 0, 0}, ""},
    {"mode3 minus one", -1, {3, 3, 0, 0}, "0"},
    {"mode3 zero", 0, {3, 3, 0, 0}, "0"},
    {"mode3 empty", t(""), {3, 3, 0, 0}, "0"},
    {"mode3 one stays", 1, {3, 3, 0, 0}, "1"},
    {"mode -1 no substitution", 0, {3, -1, 0, 0}, "0"},
    {"mode -1 empty stays", t(""), {3, -1, 0, 0}, ""},
    {"text that is no number never equals zero", t("ABC"), {3, 3, 0, 0}, "ABC"},
    {"blank text is not empty", t(" "), {3, 0, 0, 0}, " "},
    {"blank text mode 3", t(" "), {3, 3, 0, 0}, " "},
    {"text 0.0 equals zero", t("0.0"), {3, 1, 0, 0}, "0"},
    // Zero fill.
    {"fill 7 to 007", 7, {3, 0, 0, 3}, "007"},
    {"fill text 12", t("12"), {3, 0, 0, 3}, "012"},
    {"fill keeps longer number", 1234, {4, 0, 0, 3}, "1234"},
    {"fill substituted zero", 0, {3, 1, 0, 3}, "000"},
    {"fill leaves blank after substitution", 0, {3, 0, 0, 3}, ""},
    {"fill negative number", -5, {4, 0, 0, 3}, "-005"},
    {"fill ignores text that is no number", t("AB"), {3, 0, 0, 3}, "AB"},
    {"fill rounds a fraction", t("12.5"), {3, 0, 0, 3}, "013"},
    {"negative fill shows the value", 5, {3, 0, 0, -2}, "5"},
    {"fill text with blanks", t(" 4 "), {3, 0, 0, 2}, "04"},
    {"no fill shows a fraction as it is", t("2.5"), {3, 0, 0, 0}, "2.5"},
    {"no fill keeps a text's blanks", t(" 12 "), {4, 0, 0, 0}, " 12 "},
    {"fill leaves a grouped number as text", t("1,000"), {5, 0, 0, 5}, "1,000"},
    // Shift and the rightmost Keta characters.
    {"shift one", 5, {3, 0, 1, 0}, "5 "},
    {"shift two", 5, {3, 0, 2, 0}, "5  "},
    {"shift pushes digits out", 123, {3, 0, 1, 0}, "23 "},
    {"rightmost three", 1234, {3, 0, 0, 0}, "234"},
    {"rightmost of text", t("12345"), {3, 0, 0, 0}, "345"},
    {"fill then shift", 7, {3, 0, 1, 2}, "07 "},
    {"route text with letters", t("12A"), {3, 0, 0, 0}, "12A"},
    {"no cells shows nothing", 5, {0, 0, 0, 0}, ""},
};

TEST(DigitFormat, Table) {
  // The row name is streamed because a failure in the loop would otherwise not tell which row it
  // came from.
  for (const Case& c : kCases) EXPECT_EQ(formatDigitText(c.value, c.props), c.shown) << c.name;
}

TEST(DigitFormat, FormattingLeavesTheValueAlone) {
  const DigitValue v = QString("7");
  // These properties would turn "7" into "007", then "007 ", then "07 ", so a change made in place
  // would show.
  formatDigitText(v, {3, 1, 1, 3});
  EXPECT_EQ(v, DigitValue(QString("7")));
}

TEST(DigitFormat, WhatReadsAsANumber) {
  EXPECT_EQ(digitNumber(QString(" -1 ")), -1.0);
  EXPECT_EQ(digitNumber(QString("+3")), 3.0);
  EXPECT_EQ(digitNumber(QString("1e2")), 100.0);
  // Full-width digits are refused too, and so are blanks between digits, although blanks around a
  // number are accepted.
  for (const char* s : {"", " ", "inf", "nan", "1-", "--1", "0x10", "１２", "1 2"})
    EXPECT_FALSE(digitNumber(QString::fromUtf8(s))) << s;
}

}  // namespace
