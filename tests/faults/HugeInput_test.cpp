// SPDX-License-Identifier: GPL-3.0-or-later
// Input files far larger than any the program writes or reads (a terabyte, sparse on disk,
// whose head is a good file): each reader takes what its format can hold and no more, so the
// program neither runs out of memory nor ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "FaultRig.h"
#include "options/PluginSettings.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"
#include "settings/mdlIniIo.h"
#include "support/Cp932.h"

namespace {

constexpr qint64 kTerabyte = qint64(1) << 40;

// Writes head, then makes the file a terabyte long without using the disk.
void writeHuge(const QString& path, const QByteArray& head) {
  ASSERT_TRUE(FaultRig::writeFile(path, head));
  ASSERT_TRUE(QFile(path).resize(kTerabyte));
}

TEST(HugeInput, IsReadNoFurtherThanItsFormatReaches) {
  struct Case {
    const char* name;
    void (*run)(FaultRig& rig);
  } cases[] = {
      {"fare file",
       [](FaultRig& r) {
         writeHuge(QDir(r.fareFolder()).filePath("12.hy3"), FaultRig::routeBytes(3));
         r.reset(12, 1);
         EXPECT_EQ(r.takeMessages(), QStringList());
         r.step(1);
         r.step(1);
         r.step(1);
         EXPECT_EQ(r.m().route.g_nCurStop, 2);
         EXPECT_EQ(r.fares(), FaultRig::faresOf(3));
       }},
      {"announcement script",
       [](FaultRig& r) {
         writeHuge(QDir(r.fareFolder()).filePath("12tp.csv"),
                   Cp932::encode(QStringLiteral("次は、駅前です。,0,0\r\n")));
         r.writeRoute(12, 3);
         r.reset(12, 1);
         EXPECT_EQ(r.takeMessages(), QStringList());
         EXPECT_EQ(r.fares(), FaultRig::faresOf(1));
       }},
      {"ticket plug-in",
       [](FaultRig& r) {
         QFile sample(QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/plain_ticket.4SP"));
         ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
         writeHuge(r.path("huge.4SP"), sample.readAll());
         r.m().settings.chkUseSeiriPrev = 1;
         r.m().options().refreshControls();
         r.chooseFile(r.path("huge.4SP"));
         r.m().options().Command1->click();
         EXPECT_EQ(r.takeMessages(), QStringList{PluginSettings::loadError()});
       }},
      {"settings file",
       [](FaultRig& r) {
         const QString file = mdlIniIo::writePath(mdlIniIo::programLocation());
         writeHuge(file, mdlIniIo::encode(mdlIniIo::IniRecords{}));
         r.m().loadIni();
         const QStringList told = r.takeMessages();
         EXPECT_LE(told.size(), 1);
         for (const QString& t : told)
           EXPECT_TRUE(t.endsWith(QStringLiteral("モジュール:mdlIniIo.LoadIni()"))) << t.toStdString();
         QFile::remove(file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig rig;
    c.run(rig);
    QDir(rig.fareFolder()).removeRecursively();
    rig.expectStillWorks();
  }
}

}  // namespace
