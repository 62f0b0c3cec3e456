// SPDX-License-Identifier: GPL-3.0-or-later
// zir4tool speaks English at a locale of another language, as the windows do.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "ToolRun.h"
#include "settings/mdlIniIo.h"
#include "support/UiLanguage.h"

namespace {

// Runs zir4tool with the English interface and checks its usage text, a refusal and the captions
// of a settings dump. The fixture installs the language chosen for a German locale, which is
// English, and puts Japanese back afterwards because other tests expect the tool's Japanese
// messages.
struct EnglishTool : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(UiLanguage::install(UiLanguage::choose({"", "", "de_DE.UTF-8", ""}))); }
  void TearDown() override { UiLanguage::install(UiLanguage::Language::Japanese); }
};

TEST_F(EnglishTool, UsageAndRefusalsAreEnglish) {
  // No arguments at all is a wrong call, answered by the usage text and code 2; a file that is
  // refused gives 1.
  const ToolRun usage = tool({});
  EXPECT_EQ(usage.code, 2);
  EXPECT_TRUE(usage.err.startsWith(QStringLiteral("usage:\n  zir4tool export FILE.hy3")))
      << usage.err.toStdString();
  EXPECT_TRUE(usage.err.contains(QStringLiteral("zir4tool gtfs import FEED OUTDIR --all")));

  QTemporaryDir dir;
  const QString csv = dir.filePath("fares.csv");
  writeFile(csv, QByteArray("stop,number\n"));
  const ToolRun refused = tool({"import", csv, dir.filePath("out.hy3")});
  EXPECT_EQ(refused.code, 1);
  // The column's name stays Japanese inside the English message, since it is what the file itself
  // must contain.
  EXPECT_EQ(refused.err,
            csv + QStringLiteral(": line 1, column 1 (\"停留所名\"): the header is \"stop\" (it should "
                                 "be \"停留所名\")\n"));
}

// The settings file's dump names each setting as the English dialog does.
TEST_F(EnglishTool, DumpCaptionsAreTheEnglishDialogs) {
  QTemporaryDir dir;
  // Default settings are enough here, as only the captions are read.
  writeFile(dir.filePath("Zir4.in4"), mdlIniIo::encode({}));
  const ToolRun r = tool({"dump", dir.filePath("Zir4.in4")});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QJsonObject captions =
      QJsonDocument::fromJson(r.out).object()["captions"].toObject()["frmOption"].toObject();
  EXPECT_EQ(captions["Check1"].toString(), "Panel and ticket numbers / Show the ticket numbers automatically");
}

}  // namespace
