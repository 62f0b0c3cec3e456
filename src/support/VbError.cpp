// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace VbError {

// Turns error numbers into translated messages and works out which number fits a file that would
// not open. An Error built from a number alone takes its text from the switch here, so its wording
// is fixed when it is raised, in the language installed then.
QString description(int number) {
  switch (number) {
    case Overflow:
      return QCoreApplication::translate("VbError", "オーバーフローしました。");
    case SubscriptOutOfRange:
      return QCoreApplication::translate("VbError", "インデックスが有効範囲にありません。");
    case TypeMismatch:
      return QCoreApplication::translate("VbError", "型が一致しません。");
    case BadFileName:
      return QCoreApplication::translate("VbError", "ファイル名または番号が不正です。");
    case FileNotFound:
      return QCoreApplication::translate("VbError", "ファイルが見つかりません。");
    case DeviceIo:
      return QCoreApplication::translate("VbError", "デバイス I/O エラーです。");
    case DiskFull:
      return QCoreApplication::translate("VbError", "ディスクの空き容量が不足しています。");
    case InputPastEnd:
      return QCoreApplication::translate("VbError", "ファイルにこれ以上データがありません。");
    case PermissionDenied:
      return QCoreApplication::translate("VbError", "書き込みできません。");
    case PathFileAccess:
      return QCoreApplication::translate("VbError", "パス名が無効です。");
    case PathNotFound:
      return QCoreApplication::translate("VbError", "パスが見つかりません。");
    case InvalidPropertyValue:
      return QCoreApplication::translate("VbError", "プロパティの値が不正です。");
    case InvalidPicture:
      return QCoreApplication::translate("VbError", "ピクチャが不正です。");
    // Any number without a case of its own gets the general text, so the result is never empty for
    // an unknown number.
    default:
      return QCoreApplication::translate("VbError",
                                         "アプリケーション定義またはオブジェクト定義のエラーです。");
  }
}

int openFailure(const QString& path) {
  if (path.isEmpty()) return BadFileName;
  QFileInfo info(path);
  // A folder also exists, so it must be caught before the next test.
  if (info.isDir()) return PathFileAccess;
  if (info.exists()) return info.isReadable() ? PathFileAccess : PermissionDenied;
  // With the file itself missing, its folder decides: a missing folder gives 76, a present one 53.
  QFileInfo parent(info.absolutePath());
  if (!parent.exists() || !parent.isDir()) return PathNotFound;
  return FileNotFound;
}

Error::Error(int number, const QString& text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text) {}

}  // namespace VbError
