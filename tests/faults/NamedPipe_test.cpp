// SPDX-License-Identifier: GPL-3.0-or-later
// Input files that turn out to be named pipes, which never deliver an end of file unless
// someone writes to them: every reader refuses them as it refuses any unusable file, and the
// program never waits on one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "FaultRig.h"
#include "options/PluginSettings.h"
#include "options/frmOption.h"
#include "route/PreviewPicture.h"
#include "route/frmCtl.h"
#include "settings/ExtraSettings.h"
#include "settings/mdlIniIo.h"
#include "support/VbError.h"

namespace {

QString fare(FaultRig& rig, const QString& name) { return QDir(rig.fareFolder()).filePath(name); }

void usePlugin(FaultRig& rig, const QString& path) {
  rig.m().settings.chkUseSeiriPrev = 1;
  rig.m().options().refreshControls();
  rig.chooseFile(path);
  rig.m().options().Command1->click();
}

const QString kSamplePlugin = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/plain_ticket.4SP");

TEST(NamedPipeInput, IsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    QString (*pipe)(FaultRig& rig);  // where the pipe goes, before the action
    void (*act)(FaultRig& rig);      // what the user does
    QStringList messages;            // what the user is told
  } cases[] = {
      {"fare file",
       [](FaultRig& r) {
         QFile::remove(fare(r, "12.hy3"));  // replaced under the loaded route
         return fare(r, "12.hy3");
       },
       [](FaultRig& r) {
         r.reset(12, 1);
         r.step(1);
         EXPECT_EQ(r.fares(), FaultRig::faresOf(2));
       },
       {VbError::description(VbError::PathFileAccess)}},
      {"announcement script",
       [](FaultRig& r) { return fare(r, "7tp.csv"); },
       [](FaultRig& r) {
         r.writeRoute(7, 3);
         r.reset(7, 1);
         EXPECT_EQ(r.fares(), FaultRig::faresOf(1));
       },
       {}},
      {"ticket plug-in chosen",
       [](FaultRig& r) { return r.path("pipe.4SP"); },
       [](FaultRig& r) { usePlugin(r, r.path("pipe.4SP")); },
       {PluginSettings::loadError()}},
      {"ticket plug-in in use",
       [](FaultRig& r) {
         const QString in = r.path("ticket.4SP");
         QFile::copy(kSamplePlugin, in);
         usePlugin(r, in);
         QFile::remove(in);
         return in;
       },
       [](FaultRig& r) {
         r.step(1);
         EXPECT_EQ(r.m().panel().picSeirikenPrev->image().pixelColor(20, 20), QColor(Qt::white));
       },
       {}},
      {"step sound",
       [](FaultRig& r) {
         r.m().settings.txtSelectSound[7] = r.path("pipe.wav");
         r.m().settings.Option6 = {true, false};
         return r.path("pipe.wav");
       },
       [](FaultRig& r) { r.step(1); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig rig;
    rig.writeRoute(12, 5);
    rig.reset(12, 1);
    ASSERT_EQ(rig.fares(), FaultRig::faresOf(1));
    const QString at = c.pipe(rig);
    rig.takeMessages();
    {
      PipeWatchdog pipe(at);
      c.act(rig);
      EXPECT_FALSE(pipe.fired()) << "the program waited on the pipe";
    }
    EXPECT_EQ(rig.takeMessages(), c.messages);
    QFile::remove(at);
    rig.expectStillWorks();
  }
}

// The file of the settings the .in4 has no place for is read at start and written at the quit.
TEST(NamedPipeInput, InPlaceOfTheExtraSettingsFileIsNamedAndTheQuitEnds) {
  QTemporaryDir folder;
  mdlIniIo::setFolderOverride(folder.path());
  const QString at = ExtraSettingsFile::writePath();
  mdlIniIo::setFolderOverride({});
  PipeWatchdog pipe(at);
  {
    FaultRig rig(folder.path());
    const QStringList atStart = rig.takeMessages();
    ASSERT_EQ(atStart.size(), 1);
    EXPECT_TRUE(atStart[0].contains(QDir::toNativeSeparators(at)));
    EXPECT_TRUE(rig.quit());
    const QStringList atQuit = rig.takeMessages();
    ASSERT_EQ(atQuit.size(), 2);
    EXPECT_TRUE(atQuit[1].contains(QDir::toNativeSeparators(at)));
  }
  EXPECT_FALSE(pipe.fired()) << "the program waited on the pipe";
  EXPECT_FALSE(QFileInfo::exists(at + mdlIniIo::kRefusedSuffix));
}

}  // namespace
