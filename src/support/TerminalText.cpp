// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TerminalText.h"

namespace TerminalText {

// Line breaks and tabs are control characters too, so a newline comes out as \x0A and the result
// stays on one line. Backslashes already in the text pass unchanged.
QString printable(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    if (c.category() != QChar::Other_Control)
      shown += c;
    else
      shown += (c.unicode() < 0x80 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
               QString::number(c.unicode(), 16).toUpper().rightJustified(c.unicode() < 0x80 ? 2 : 4, '0');
  }
  return shown;
}

}  // namespace TerminalText
