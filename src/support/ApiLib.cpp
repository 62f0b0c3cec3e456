// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ApiLib.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "support/VbError.h"

namespace ApiLib {

namespace {

// The error number of a failed look-up, or 0 when the path simply is not there.
int lookupError(int err) {
  switch (err) {
    case ENOENT:
      return 0;
    // A non-folder on the way, a folder that may not be entered and a loop of links all mean that
    // the path cannot be reached.
    case ENOTDIR:
    case EACCES:
    case ELOOP:
      return VbError::PathNotFound;
    case ENAMETOOLONG:
      return VbError::BadFileName;
    default:
      return VbError::DeviceIo;
  }
}

bool hiddenName(const QString& name) { return name.startsWith(u'.'); }

}  // namespace

bool FileExists(const QString& path, int* error) {
  int dummy = 0;
  // Binding to dummy lets every exit below set the error without testing the pointer.
  int& failure = error ? *error : dummy;
  failure = 0;
  if (path.isEmpty()) return false;
  // A NUL would end the C string given to stat early, and a different, shorter path would be
  // tested.
  if (path.contains(QChar(u'\0'))) {
    failure = VbError::BadFileName;
    return false;
  }
  const QString native = QDir::fromNativeSeparators(path);
  const QFileInfo info(native);
  const QString name = info.fileName();
  // A path ending in a slash names no file, which is a plain false and not an error.
  if (name.isEmpty()) return false;

  if (!name.contains(u'*') && !name.contains(u'?')) {
    struct stat st {};
    if (::stat(QFile::encodeName(native).constData(), &st) != 0) {
      failure = lookupError(errno);
      return false;
    }
    // stat follows links, so a link to an ordinary file counts; the hidden test looks at the given
    // name, not the target's.
    return S_ISREG(st.st_mode) && !hiddenName(name);
  }

  const QString folder = info.path();
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
    failure = lookupError(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    failure = VbError::PathNotFound;
    return false;
  }
  QDir dir(folder);
  // entryList returns an empty list for an unreadable folder too, so only this check tells that
  // failure from no match.
  if (!dir.isReadable()) {
    failure = VbError::PathNotFound;
    return false;
  }
  // Without QDir::Hidden the listing leaves out dot-files, as a listing for ordinary files does.
  const QStringList hits = dir.entryList({name}, QDir::Files, QDir::Name);
  return !hits.isEmpty();
}

}  // namespace ApiLib
