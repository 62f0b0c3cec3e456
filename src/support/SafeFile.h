// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written whole or not at all, and a failed write told with the system's reason. Every
// write is unbuffered: Qt 6.4 commits a buffered QSaveFile whose last flush failed (a full
// disk), so a buffered writer would report a cut file as saved.
#include <QByteArray>
#include <QString>

namespace SafeFile {

// Replaces path by bytes through a temporary beside it; false with why set, path untouched.
bool replace(const QString& path, const QByteArray& bytes, QString* why);

// Writes bytes to path, creating or truncating it; false with why set.
bool write(const QString& path, const QByteArray& bytes, QString* why);

// Tests: every write from now fails with this errno, as a full disk would (0: none).
void injectWriteError(int error);

}  // namespace SafeFile
