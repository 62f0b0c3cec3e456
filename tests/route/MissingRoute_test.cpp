// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/MissingRoute.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(MissingRoute, NamesTheFileAndTheSamplesOnlyWhenNoRouteIsThere) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("12.hy3");
  const QString samples = QStringLiteral("/usr/share/zir4/samples");
  struct Case {
    const char* name;
    bool otherRouteThere;
    QString samples;
    QString expected;
  } cases[] = {
      {"no route, installed", false, samples,
       "探したファイル: " + missing + " (このフォルダーに系統はありません。サンプル路線は " + samples + " にあります)"},
      {"no route, not installed", false, QString(), "探したファイル: " + missing},
      {"other routes there", true, samples, "探したファイル: " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dir.filePath("7.hy3"));
    if (c.otherRouteThere) {
      QFile f(dir.filePath("7.hy3"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(MissingRoute::lookedFor(missing, c.samples), c.expected);
  }
  // A relative path is named as the program's start folder makes it.
  EXPECT_EQ(MissingRoute::lookedFor("12.hy3", QString()), "探したファイル: " + QDir::current().filePath("12.hy3"));
  // The build folder's program has no installed samples beside it.
  EXPECT_EQ(MissingRoute::installedSamplesFolder(), QString());
}

}  // namespace
