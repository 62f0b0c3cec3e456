// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/FolderOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace FolderOpener {

// Resolves a data-folder setting to an absolute path and opens it on the desktop, returning an
// empty string on success or a message for the user.
QString folderInUse(const QString& text) {
  if (text.isEmpty()) return QDir::currentPath();
  return QFileInfo(QString(text).replace(u'\\', u'/')).absoluteFilePath();
}

QString open(const QString& text) {
  const QString folder = folderInUse(text);
  const QString shown = QDir::toNativeSeparators(folder);
  // Checked before the desktop is asked, so that a missing folder gets its own message.
  if (!QFileInfo(folder).isDir())
    return QCoreApplication::translate("FolderOpener", "フォルダー %1 はありません").arg(shown);
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    return QCoreApplication::translate("FolderOpener",
                                       "フォルダー %1 を開けませんでした。開くことのできるファイルマネージャーが見つかりません")
        .arg(shown);
  return {};
}

}  // namespace FolderOpener
