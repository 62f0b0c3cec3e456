#pragma once
#include <QString>

namespace ApiLib {

// True when path names an ordinary file. The last component may hold the wildcards
// '*' and '?', matched as a directory listing would (case-insensitively).
bool FileExists(const QString& path);

}  // namespace ApiLib
