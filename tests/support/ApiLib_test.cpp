// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ApiLib.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FileExists, HiddenFilesAndFoldersOnTheWay) {
  QTemporaryDir dir;
  touch(dir.filePath(".hidden.bmp"));
  touch(dir.filePath("plain.txt"));
  struct Case {
    QString path;
    bool exists;
    int error;
  };
  const std::vector<Case> cases{
      {dir.filePath(".hidden.bmp"), false, 0},  // hidden files are left out of the listing
      {dir.filePath("*.bmp"), false, 0},        // ... by a wildcard too
      {dir.filePath("plain.txt"), true, 0},
      {dir.filePath("missing/x.bmp"), false, 0},     // a missing folder is just no match
      {dir.filePath("plain.txt/x.bmp"), false, 76},  // a file on the way cannot be entered
      {dir.filePath("plain.txt/*.bmp"), false, 76},
      {dir.filePath(QString(300, u'a')), false, 52},  // longer than a name can be
      {QString::fromUtf16(u"a\0b", 3), false, 52},
      {dir.path() + "/", false, 0},
  };
  for (const Case& c : cases) {
    int error = -1;
    EXPECT_EQ(ApiLib::FileExists(c.path, &error), c.exists) << c.path.toStdString();
    EXPECT_EQ(error, c.error) << c.path.toStdString();
  }
}

TEST(FileExists, FolderThatCannotBeEntered) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("locked");
  touch(dir.filePath("locked/p.bmp"));
  QFile::setPermissions(dir.filePath("locked"), QFile::Permissions());
  int error = 0;
  EXPECT_FALSE(ApiLib::FileExists(dir.filePath("locked/p.bmp"), &error));
  EXPECT_EQ(error, 76);
  QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
