// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolOutput.h"

#include "support/TerminalText.h"

namespace ToolOutput {

// Escapes text through TerminalText and counts a write as done only when the device took every
// byte.
QString printable(const QString& text) { return TerminalText::printable(text); }

bool put(QIODevice& device, const QByteArray& bytes) { return device.write(bytes) == bytes.size(); }

}  // namespace ToolOutput
