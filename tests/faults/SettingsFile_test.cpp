// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file that cannot be written at the quit: the user is told, the file from the
// last good save stays whole and is read at the next start, and the program still ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "FaultRig.h"
#include "board/Form1.h"
#include "route/frmCtl.h"

namespace {

const QString kQuitQuestion = QStringLiteral("メトリカを終了しますか？");
const QString kCannotWrite = QStringLiteral("エラー Code:70\n内容:書き込みできません。");

QString settingsFile(const QString& folder) {
  const QStringList files = QDir(folder).entryList({"*.in4"}, QDir::Files);
  return files.size() == 1 ? QDir(folder).filePath(files[0]) : QString();
}

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr auto kFolderModes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                              QFileDevice::ExeOther;

TEST(SettingsNotWritable, QuittingTellsTheUserKeepsTheFileAndEnds) {
  struct Case {
    const char* name;
    bool readOnlyFile;
  } cases[] = {{"read-only file", true}, {"read-only folder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig first;
    // The quit of a first run writes the file.
    ASSERT_TRUE(first.quit());
    const QString folder = first.settingsFolder();
    const QString file = settingsFile(folder);
    ASSERT_FALSE(file.isEmpty());
    const QByteArray saved = contents(file);
    ASSERT_GE(saved.size(), 430);
    EXPECT_EQ(first.takeMessages(), QStringList{kQuitQuestion});

    // Reachable by an ordinary user; only the file or only its folder refuses writing.
    QFile::setPermissions(first.path(""), kFolderModes);
    if (c.readOnlyFile) {
      QFile::setPermissions(folder, kFolderModes | QFileDevice::WriteGroup | QFileDevice::WriteOther);
      QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    } else {
      QFile::setPermissions(folder, kFolderModes & ~QFileDevice::WriteOwner);
    }

    {
      FaultRig second(folder);
      EXPECT_EQ(second.takeMessages(), QStringList());  // read at start-up
      second.m().settings.txtSelectSound[7] = QStringLiteral("changed.wav");
      second.expectStillWorks();
      bool ended = false;
      {
        AsOrdinaryUser user;
        ended = second.quit();
      }
      EXPECT_TRUE(ended);
      EXPECT_EQ(second.takeMessages(), (QStringList{kQuitQuestion, kCannotWrite}));
      EXPECT_FALSE(second.m().panel().isVisible());
      EXPECT_EQ(contents(file), saved);
      EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    }

    // The next start reads the file of the last good save without a word.
    FaultRig third(folder);
    EXPECT_EQ(third.takeMessages(), QStringList());
    EXPECT_EQ(third.m().settings.txtSelectSound[7], QString());
    third.expectStillWorks();
    QFile::setPermissions(folder, kFolderModes);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace

namespace {

// Reads the settings file again with every two bytes of it set in turn to an extreme: whatever a
// window refuses is reported in the reader's frame, nothing else is said, and the program runs on.
TEST(DamagedSettingsFile, AnyWordAtAnExtremeIsReportedOrAppliedAndTheProgramRunsOn) {
  QByteArray saved;
  QString name;
  {
    FaultRig first;
    OptionSettings& s = first.m().settings;
    s.Check3 = {1, 1, 1, 1, 1};
    s.chkUseSeiriPrev = 1;
    s.txtSelectSound[7] = QStringLiteral("a.wav");
    ASSERT_TRUE(first.quit());
    const QString file = settingsFile(first.settingsFolder());
    name = QFileInfo(file).fileName();
    saved = contents(file);
  }
  ASSERT_GE(saved.size(), 430);
  const char* const kExtremes[] = {"\xFF\x7F", "\x00\x80", "\x02\x00", "\xFF\xFF"};
  constexpr int kOffsetsPerRun = 32;
  for (int from = 0; from + 1 < saved.size(); from += kOffsetsPerRun) {
    FaultRig rig;
    const QString file = QDir(rig.settingsFolder()).filePath(name);
    for (int at = from; at < std::min<int>(from + kOffsetsPerRun, int(saved.size()) - 1); ++at) {
      for (const char* word : kExtremes) {
        QByteArray damaged = saved;
        damaged[at] = word[0];
        damaged[at + 1] = word[1];
        ASSERT_TRUE(FaultRig::writeFile(file, damaged));
        rig.m().loadIni();
        const QStringList told = rig.takeMessages();
        // The frame, then the note that the file is kept as it was.
        const bool framed = told.isEmpty() || (told.size() == 1 && told[0].startsWith("エラー Code:") &&
                                               told[0].contains("\nモジュール:mdlIniIo.LoadIni()\n") &&
                                               told[0].endsWith(".in4.bad として残します。"));
        EXPECT_TRUE(framed) << "bytes " << at << ".." << at + 1 << ": " << told.join(" | ").toStdString();
        // Both windows stay where the user can reach them: the board has no title bar and the
        // panel holds the only way to quit.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.intersects(rig.m().panel().frameGeometry())) << "bytes " << at;
        EXPECT_TRUE(screen.intersects(rig.m().board().geometry())) << "bytes " << at;
      }
    }
    rig.m().settings.chkUseSeiriPrev = 0;
    rig.expectStillWorks();
  }
}

}  // namespace
