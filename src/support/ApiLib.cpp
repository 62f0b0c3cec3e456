#include "support/ApiLib.h"

#include <QDir>
#include <QFileInfo>

namespace ApiLib {

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  QString native = QDir::fromNativeSeparators(path);
  QFileInfo info(native);
  QString name = info.fileName();
  if (!name.contains('*') && !name.contains('?')) return info.isFile();
  QDir dir = info.dir();
  if (!dir.exists()) return false;
  const QStringList hits = dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  return !hits.isEmpty();
}

}  // namespace ApiLib
