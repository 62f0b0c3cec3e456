// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/MissingRoute.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace MissingRoute {

QString installedSamplesFolder() {
  // The path starts from the program's own folder, so the working directory has no effect on it.
  const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                                         QStringLiteral(ZIR4_SAMPLES_FROM_BIN));
  return QFileInfo(folder).isDir() ? folder : QString();
}

QString lookedFor(const QString& farePath, const QString& samplesFolder) {
  const QFileInfo file(farePath);
  const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
  // A folder that does not exist also lists no files, so it counts as one without routes.
  const bool noRoutes = QDir(file.absolutePath()).entryList({QStringLiteral("*.hy3")}, QDir::Files).isEmpty();
  // Both paths go into a single arg call, so a "%2" within the first is not taken as a
  // placeholder.
  if (noRoutes && !samplesFolder.isEmpty())
    return QCoreApplication::translate("MissingRoute", "探したファイル: %1 (このフォルダーに系統はありません。"
                                                       "サンプル路線は %2 にあります)")
        .arg(path, QDir::toNativeSeparators(samplesFolder));
  return QCoreApplication::translate("MissingRoute", "探したファイル: %1").arg(path);
}

}  // namespace MissingRoute
