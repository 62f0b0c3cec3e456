// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options' buttons that show a data folder in the file manager.
#include <QString>

namespace FolderOpener {

// The folder a data-folder setting names, as the fare and script reading use it: the folder
// the program was started in when the text is empty; Windows backslashes read as slashes.
QString folderInUse(const QString& text);

// Asks the desktop to open that folder. Empty when it did; otherwise what to tell the user
// (no such folder, or nothing could open it).
QString open(const QString& text);

}  // namespace FolderOpener
