// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace VbError {

QString description(int number) {
  switch (number) {
    case Overflow: return QStringLiteral("オーバーフローしました。");
    case SubscriptOutOfRange: return QStringLiteral("インデックスが有効範囲にありません。");
    case TypeMismatch: return QStringLiteral("型が一致しません。");
    case BadFileName: return QStringLiteral("ファイル名または番号が不正です。");
    case FileNotFound: return QStringLiteral("ファイルが見つかりません。");
    case DeviceIo: return QStringLiteral("デバイス I/O エラーです。");
    case DiskFull: return QStringLiteral("ディスクの空き容量が不足しています。");
    case InputPastEnd: return QStringLiteral("ファイルにこれ以上データがありません。");
    case PermissionDenied: return QStringLiteral("書き込みできません。");
    case PathFileAccess: return QStringLiteral("パス名が無効です。");
    case PathNotFound: return QStringLiteral("パスが見つかりません。");
    case InvalidPropertyValue: return QStringLiteral("プロパティの値が不正です。");
    case InvalidPicture: return QStringLiteral("ピクチャが不正です。");
    default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
  }
}

int openFailure(const QString& path) {
  if (path.isEmpty()) return BadFileName;
  QFileInfo info(path);
  if (info.isDir()) return PathFileAccess;
  if (info.exists()) return info.isReadable() ? PathFileAccess : PermissionDenied;
  QFileInfo parent(info.absolutePath());
  if (!parent.exists() || !parent.isDir()) return PathNotFound;
  return FileNotFound;
}

Error::Error(int number, const QString& text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text) {}

}  // namespace VbError
