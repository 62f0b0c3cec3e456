// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace ApiLib {

// True when a listing of path for ordinary files (no directories, no hidden files) returns a
// name. The last component may hold the wildcards '*' and '?', matched as a directory listing
// would (case-insensitively). When the listing itself fails (a folder on the way that cannot
// be entered, a malformed name), the result is false and *error, when given, receives the
// error number (76 path not found, 52 bad file name, 57 device error); otherwise it is set to 0.
bool FileExists(const QString& path, int* error = nullptr);

}  // namespace ApiLib
