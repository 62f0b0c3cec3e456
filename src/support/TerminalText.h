// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts from files on their way to a terminal.
#include <QString>

namespace TerminalText {

// A control character among names and texts from a file would reach the terminal as a
// command, so each is shown as an escape instead (\x1B, \x00, \u0085).
QString printable(const QString& text);

}  // namespace TerminalText
