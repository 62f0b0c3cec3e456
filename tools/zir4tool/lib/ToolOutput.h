// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command of the tool writes goes through these: texts from files escaped, and
// whether the bytes went out.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace ToolOutput {

// Names and texts come from the files: a control character among them would reach the
// terminal as a command, so each is shown as an escape instead.
QString printable(const QString& text);

// Whether all of bytes went out.
bool put(QIODevice& device, const QByteArray& bytes);

}  // namespace ToolOutput
