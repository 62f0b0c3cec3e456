// SPDX-License-Identifier: GPL-3.0-or-later
// A text from a file or a feed goes to a terminal as escapes, into a widget's line as spaces.
#include <gtest/gtest.h>

#include "support/TerminalText.h"
#include "support/WidgetText.h"

namespace {

TEST(ShownText, ControlCharactersAreEscapedForATerminalAndSpacedInAWidget) {
  struct Case {
    QString raw, terminal, widget;
  } cases[] = {
      {QStringLiteral("a\x1b]0;x\x07"
                      "b"),
       QStringLiteral("a\\x1B]0;x\\x07b"), QStringLiteral("a ]0;x b")},
      {QStringLiteral("to\tC"), QStringLiteral("to\\x09C"), QStringLiteral("to C")},
      {QString::fromUtf8("n\0\r\n", 4), QStringLiteral("n\\x00\\x0D\\x0A"), QStringLiteral("n   ")},
      {QStringLiteral("x\u0085y\u009bz"), QStringLiteral("x\\u0085y\\u009Bz"), QStringLiteral("x y z")},
      {QStringLiteral("平日 07:00"), QStringLiteral("平日 07:00"), QStringLiteral("平日 07:00")},
      {QString(), QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalText::printable(c.raw), c.terminal) << c.terminal.toStdString();
    EXPECT_EQ(WidgetText::oneLine(c.raw), c.widget) << c.terminal.toStdString();
  }
}

}  // namespace
