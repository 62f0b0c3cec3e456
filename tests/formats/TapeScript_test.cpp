// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/TapeScript.h"

#include <gtest/gtest.h>

#include "support/Cp932.h"

using namespace mdlM_Tape;
using Reason = ScriptError::Reason;

TEST(TapeScriptCountLines, EveryLineEndAndAnUnendedLastLine) {
  const struct {
    const char* bytes;
    int count;
  } cases[] = {{"", 0},         {"a", 1},        {"a\r\n", 1},     {"a\r\nb", 2}, {"a\rb\n", 2},
               {"\r\n\r\n", 2}, {"a\n\nb\n", 3}, {"a\r\n\x1A", 1}, {"a\x1A", 1},  {"a\n\x1A\nb\n", 1}};
  for (const auto& c : cases) EXPECT_EQ(countLines(c.bytes), c.count) << c.bytes;
}

TEST(TapeScriptRead, FieldsOfEachLineWithQuotesAndCp932) {
  const QByteArray bytes = Cp932::encode(QStringLiteral(
      "\"次は、市役所前, です。\",1,2\r\n  お降りの方は ,0, 3\n\"扉が閉まります\"ignored,-1,0"));
  const ScriptReadResult r = readScript(bytes);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.lines[0], (TapeLine{QStringLiteral("次は、市役所前, です。"), 1, 2}));
  EXPECT_EQ(r.lines[1], (TapeLine{QStringLiteral("お降りの方は"), 0, 3}));
  EXPECT_EQ(r.lines[2], (TapeLine{QStringLiteral("扉が閉まります"), -1, 0}));
}

TEST(TapeScriptRead, ShortLineTakesTheNextLinesFields) {
  // A line end separates fields as a comma does, so the second line completes the first record.
  const ScriptReadResult r = readScript("a,1\r\n2\r\nb,0,1\r\n");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.recordsRead, 2);
  EXPECT_EQ(r.lines[0], (TapeLine{"a", 1, 2}));
  EXPECT_EQ(r.lines[1], (TapeLine{"b", 0, 1}));
  EXPECT_EQ(r.lines[2], TapeLine{});
}

TEST(TapeScriptRead, TrailingEmptyLinesAndEmptyFlagsAreAccepted) {
  const ScriptReadResult r = readScript("a,,\r\nb,1,\r\n\r\n\x1A");
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_EQ(r.count, 3);  // the empty line is a silent position; the end-of-file mark is none
  EXPECT_EQ(r.lines[0], (TapeLine{"a", 0, 0}));
  EXPECT_EQ(r.lines[1], (TapeLine{"b", 1, 0}));
  EXPECT_EQ(r.lines[2], TapeLine{});

  // A comma as the file's last byte leaves an empty last field.
  const ScriptReadResult unended = readScript("a,1,2\r\nb,1,");
  ASSERT_TRUE(unended.ok()) << unended.error->message().toStdString();
  EXPECT_EQ(unended.lines[1], (TapeLine{"b", 1, 0}));
}

TEST(TapeScriptRead, FailuresNameLineAndFieldAndKeepWhatWasRead) {
  const struct {
    const char* bytes;
    Reason reason;
    int line, field, recordsRead;
  } cases[] = {
      {"a,1,2\r\nb,1", Reason::PastEnd, 2, 3, 1},      // short last line
      {"a,1,2\r\nb,1\r\n", Reason::PastEnd, 2, 3, 1},  // the line end after it is no further line
      {"a,1,2\r\nb,1\r\n\x1A", Reason::PastEnd, 2, 3, 1},
      {"a,1,2\r\nb\r\n1\r\n", Reason::PastEnd, 3, 3, 1},  // the record spans two lines
      {"a,1,2\r\nb", Reason::PastEnd, 2, 2, 1},
      {"a,x,2\r\n", Reason::TypeMismatch, 1, 2, 0},
      {"a,1,2\r\nb,1,\"two\"", Reason::TypeMismatch, 2, 3, 1},
      {"a,40000,2", Reason::Overflow, 1, 2, 0},
      {"a,1,2,b,1,2", Reason::TooManyRecords, 1, 1, 1},  // two records on one counted line
      {"a,1\r\nb,1,2", Reason::TypeMismatch, 2, 3, 0},   // "b" lands in the sound flag
  };
  for (const auto& c : cases) {
    const ScriptReadResult r = readScript(c.bytes);
    ASSERT_FALSE(r.ok()) << c.bytes;
    EXPECT_EQ(r.error->reason, c.reason) << c.bytes;
    EXPECT_EQ(r.error->line, c.line) << c.bytes;
    EXPECT_EQ(r.error->field, c.field) << c.bytes;
    EXPECT_EQ(r.recordsRead, c.recordsRead) << c.bytes;
    EXPECT_FALSE(r.error->message().isEmpty());
  }
  const ScriptReadResult partial = readScript("a,1,2\r\nb,1");
  EXPECT_EQ(partial.lines[0], (TapeLine{"a", 1, 2}));
  EXPECT_EQ(partial.lines[1], (TapeLine{"b", 1, 0}));
}

TEST(TapeScriptRead, FlagsRoundHalfToEven) {
  const ScriptReadResult r = readScript("a,1.5,2.5\r\nb,-0.4,+3\r\n");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.lines[0], (TapeLine{"a", 2, 2}));
  EXPECT_EQ(r.lines[1], (TapeLine{"b", 0, 3}));
}
