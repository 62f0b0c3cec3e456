// SPDX-License-Identifier: GPL-3.0-or-later
// User panel pictures that are no ordinary file: the board keeps the picture it shows, the
// ticket-number labels take the mode's colour, and only a failing look-up is reported.
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FaultRig.h"
#include "board/Backlight.h"
#include "board/Form1.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"

namespace {

constexpr uint32_t kOn1Colour = 0x00C0FFC0;

QString errorMessage(int number) {
  return QStringLiteral("エラーです。\r\n\r\nエラーコード：%1").arg(number) + Backlight::errorText(number);
}

// OFF shows a red picture of the user's; ON1 is set to the user picture at path.
void chooseUserPictures(FaultRig& rig, const QString& on1) {
  const QString red = rig.path("red.bmp");
  QImage image(320, 120, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(red, "BMP"));
  OptionSettings& s = rig.m().settings;
  s.Option3[0] = false;
  s.Option3[1] = true;  // "個別に設定する"
  s.Option3[Backlight::userPanelButton(0)] = true;
  s.Option3[Backlight::builtInButton(0)] = false;
  s.Option3[Backlight::userPanelButton(1)] = true;
  s.Option3[Backlight::builtInButton(1)] = false;
  s.txtSelectPanel[0] = red;
  s.txtSelectPanel[1] = on1;
  rig.m().options().refreshControls();
  rig.m().options().Command4->click();  // "OK" applies with "OFF" selected
}

bool showsRed(FaultRig& rig) {
  const QImage shown = rig.m().board().Picture().toImage();
  return shown.size() == QSize(320, 120) && shown.pixelColor(10, 10) == QColor(Qt::red);
}

void expectLabels(FaultRig& rig, uint32_t colour) {
  for (int n = 1; n <= 32; ++n) EXPECT_EQ(Backlight::labelColour(rig.m().board().lblSeiriNum[size_t(n)]), colour) << n;
}

TEST(UserPanelPicture, NoOrdinaryFileKeepsThePictureAndColoursTheLabels) {
  struct Case {
    const char* name;
    QString (*make)(FaultRig& rig);
    QStringList messages;
  } cases[] = {
      {"a folder",
       [](FaultRig& r) {
         QDir().mkpath(r.path("panel.bmp"));
         return r.path("panel.bmp");
       },
       {}},
      {"a folder named with its separator",
       [](FaultRig& r) {
         QDir().mkpath(r.path("panels"));
         return r.path("panels") + "/";
       },
       {}},
      {"a folder matched by a wildcard",
       [](FaultRig& r) {
         QDir().mkpath(r.path("only/folder.bmp"));
         return r.path("only/*.bmp");
       },
       {}},
      {"a named pipe",
       [](FaultRig& r) {
         ::mkfifo(QFile::encodeName(r.path("pipe.bmp")).constData(), 0644);
         return r.path("pipe.bmp");
       },
       {}},
      {"a path through a file",
       [](FaultRig& r) {
         FaultRig::writeFile(r.path("plain.bmp"), "text");
         return r.path("plain.bmp/panel.bmp");
       },
       {errorMessage(76)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRig rig;
    chooseUserPictures(rig, c.make(rig));
    ASSERT_EQ(rig.takeMessages(), QStringList());
    ASSERT_TRUE(showsRed(rig));

    rig.m().panel().Option4[1]->click();  // "ON1"
    EXPECT_EQ(rig.takeMessages(), c.messages);
    EXPECT_TRUE(showsRed(rig));
    expectLabels(rig, kOn1Colour);
    if (!c.messages.isEmpty()) {
      EXPECT_EQ(rig.shown().back().title, QStringLiteral("エラー"));
      EXPECT_EQ(rig.shown().back().icon, QMessageBox::Critical);
    }

    // The other modes still switch, and a trip runs.
    rig.m().panel().Option4[2]->click();  // "ON2": built-in
    EXPECT_EQ(rig.m().board().Picture().size(), QSize(643, 240));
    rig.m().panel().Option4[0]->click();
    EXPECT_TRUE(showsRed(rig));
    EXPECT_EQ(rig.takeMessages(), QStringList());
    rig.expectStillWorks();
  }
}

}  // namespace
