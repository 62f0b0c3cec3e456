// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts from files and feeds on their way into a one-line widget (a list cell, a status line).
#include <QString>

namespace WidgetText {

// Each control character (a tab, a line end, NUL, ESC…) becomes a space: a widget would break
// the line or draw a box, and a terminal's escapes (TerminalText) mean nothing to a reader there.
QString oneLine(QString text);

}  // namespace WidgetText
