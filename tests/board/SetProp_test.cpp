// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SetProp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include "BoardFakes.h"
#include "board/Backlight.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/OptionSettings.h"
#include "widgets/MessageBox.h"

namespace {

// Tests how the display settings reach the board: backlight picture and label colour, user picture
// files, captions, part colours and the heading font. Tests change the settings object, then call
// Option4_Click for one backlight mode or SetProp for everything, and read the result from the
// board. The three colours belong to modes 0, 1 and 2 in this order. Error boxes are caught by a
// hook and collected, so a test can also prove that none appeared.
constexpr uint32_t kWhite = 0x00FFFFFF, kPaleGreen = 0x00C0FFC0, kLightOrange = 0x0080C0FF;

// Every test starts from a board and settings filled with the model defaults. Picture files go
// into a temporary directory that is removed with the fixture.
class DisplaySettings : public testing::Test {
 protected:
  FakeSupport support;
  FakeClock clock;
  Form1 board{support, clock};
  OptionSettings settings;
  QList<MessageBox::Shown> messages;
  QTemporaryDir dir;

  void SetUp() override {
    // Set before the board is used, so that no real box can open and stall the run.
    MessageBox::setHook([this](const MessageBox::Shown& m) {
      messages << m;
      return QMessageBox::Ok;
    });
    // The empty function is allowed here: the defaults are written and no apply step follows.
    board.PanelDefaultSet(settings, {});
  }
  // The hook holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { MessageBox::setHook({}); }

  std::array<uint32_t, 33> labelColours() const {
    std::array<uint32_t, 33> c{};
    for (int n = 1; n <= 32; ++n) c[n] = Backlight::labelColour(board.lblSeiriNum[n]);
    return c;
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // line.
  void expectLabels(uint32_t colour) const {
    for (int n = 1; n <= 32; ++n) ASSERT_EQ(Backlight::labelColour(board.lblSeiriNum[n]), colour) << n;
  }
  QString picture(const QString& name, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    // The blue 10 x 10 block in the bottom right corner reveals cutting or scaling. The painter is
    // a temporary that ends with this statement, so the image is free to be saved afterwards.
    QPainter(&image).fillRect(QRect(size.width() - 10, size.height() - 10, 10, 10), QColor(20, 40, 220));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  // Button 1 of Option3 switches to the user's own pictures, and the second selection does so for
  // the given mode. Without both, the path alone has no effect on the mode.
  void useUserPanel(int mode, const QString& path) {
    settings.select(OptionArray::Option3, 1);
    settings.select(OptionArray::Option3, Backlight::userPanelButton(mode));
    settings.txtSelectPanel[mode] = path;
  }
  // A small green picture that no mode supplies. If it is still on the board after a call, the
  // picture was not replaced.
  QImage marker() const {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
  }
};

TEST_F(DisplaySettings, BuiltInPanelChangesOnlyTheLabelColour) {
  const QImage builtIn = board.Picture().toImage();
  ASSERT_EQ(builtIn.size(), QSize(643, 240));
  // Mode 0 comes last, so white has to be set again after two other colours instead of being left
  // over from the start.
  for (auto [mode, colour] :
       std::vector<std::pair<int, uint32_t>>{{1, kPaleGreen}, {2, kLightOrange}, {0, kWhite}}) {
    Backlight::Option4_Click(board, settings, mode);
    EXPECT_EQ(board.Picture().toImage(), builtIn) << mode;
    expectLabels(colour);
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DisplaySettings, MissingUserFileKeepsPictureSilently) {
  useUserPanel(1, dir.filePath("gone.bmp"));
  board.setPicture(QPixmap::fromImage(marker()));
  Backlight::Option4_Click(board, settings, 1);
  EXPECT_EQ(board.Picture().toImage(), marker());
  EXPECT_TRUE(messages.isEmpty());
  // The label colour follows the mode even when its picture could not be loaded.
  expectLabels(kPaleGreen);

  // Without "個別に設定する" the same mode is the built-in picture again.
  settings.select(OptionArray::Option3, 0);
  Backlight::Option4_Click(board, settings, 1);
  EXPECT_EQ(board.Picture().toImage(), board.imgRes[1].toImage());
}

TEST_F(DisplaySettings, FilesThatAreNoPictureOrCannotBeReached) {
  QFile text(dir.filePath("notes.jpg"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("this is not a picture\n");
  text.close();
  const QString png = dir.filePath("panel.bmp");
  QImage(20, 20, QImage::Format_RGB32).save(png, "PNG");  // a kind the board does not take
  // A bitmap header that claims 60000 x 60000 pixels and brings none.
  QByteArray header(54, '\0');
  // Writes a number in little-endian order, as bitmap headers need it: 60000 is EA60 in hex and
  // becomes the bytes 60 EA 00 00.
  auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  // A bitmap starts with the letters BM, then a 14 byte file header and a 40 byte info header,
  // which together make the 54 bytes here.
  header[0] = 'B';
  header[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  // With 24 bits per pixel, 60000 x 60000 would need about 10.8 GB, so the file has to be refused
  // without holding the picture in memory.
  put32(18, 60000);
  put32(22, 60000);
  header[26] = 1;
  header[28] = 24;
  QFile huge(dir.filePath("huge.bmp"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write(header);
  huge.close();
  struct Case {
    QString path;
    int number;
    QString tail;
  };
  const std::vector<Case> cases{
      {huge.fileName(), 481, QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。")},
      {text.fileName(), 481, QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。")},
      {png, 481, QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。")},
      {text.fileName() + "/x.bmp", 76,
       QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。")},
  };
  // The last path runs through a regular file as if it were a directory. Unlike a file that is
  // merely absent, which stays silent, this is reported, with number 76.
  for (const Case& c : cases) {
    messages.clear();
    useUserPanel(2, c.path);
    // Put back in every round, so each case proves by itself that the picture was kept.
    board.setPicture(QPixmap::fromImage(marker()));
    Backlight::Option4_Click(board, settings, 2);
    // Exactly one box per case; the assertion also guards the access to the first entry below.
    ASSERT_EQ(messages.size(), 1) << c.path.toStdString();
    EXPECT_EQ(messages[0].text,
              QStringLiteral("エラーです。\r\n\r\nエラーコード：%1").arg(c.number) + c.tail);
    EXPECT_EQ(messages[0].title, QStringLiteral("エラー"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(board.Picture().toImage(), marker()) << "the board keeps its picture";
    expectLabels(kLightOrange);
  }
}

TEST(BacklightErrorText, ByNumber) {
  EXPECT_EQ(Backlight::errorText(28), Backlight::errorText(7));
  // This text ends with the place of the error, which the other texts compared here do not.
  EXPECT_TRUE(Backlight::errorText(51).endsWith(QStringLiteral("エラー場所：frmCtl.Option4_Click()")));
  for (int n : {53, 75})
    EXPECT_EQ(Backlight::errorText(n),
              QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。"));
  for (int n : {57, 68})
    EXPECT_EQ(Backlight::errorText(n), QStringLiteral("　デバイスエラーもしくは準備が出来ていません。"));
  // Numbers without a text of their own give an empty string, so a message would show the bare
  // code.
  for (int n : {0, 9, 52, 70, 482}) EXPECT_TRUE(Backlight::errorText(n).isEmpty()) << n;
}

TEST_F(DisplaySettings, UserPicturesSitUnscaledAtTheTopLeft) {
  const QColor grey = QApplication::palette().color(QPalette::Button);
  // A larger picture is cut at the right and bottom; the board holds only what shows.
  useUserPanel(0, QStringLiteral(ZIR4_TEST_DATA "/board/fixtures/panel-800x300.gif"));
  Backlight::Option4_Click(board, settings, 0);
  ASSERT_TRUE(messages.isEmpty());
  ASSERT_EQ(board.Picture().size(), QSize(643, 240));
  EXPECT_EQ(board.Picture().toImage().pixelColor(642, 239), QColor(200, 30, 40))
      << "the blue corner of the file lies beyond the board";
  QImage shown = board.grab().toImage();
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(200, 30, 40));
  EXPECT_EQ(shown.pixelColor(640, 238), QColor(200, 30, 40));

  // A smaller one sits in the top-left corner with the button-face grey around it.
  for (const char* format : {"BMP", "JPEG"}) {
    // In a 320 x 120 picture the blue block covers x 310 to 319 and y 110 to 119.
    useUserPanel(0, picture(QStringLiteral("small.%1").arg(format), {320, 120}, format));
    Backlight::Option4_Click(board, settings, 0);
    ASSERT_TRUE(messages.isEmpty()) << format;
    EXPECT_EQ(board.Picture().size(), QSize(320, 120));
    shown = board.grab().toImage();
    // The corner is read from the stored picture and not from the grab, because fare part 12
    // covers (315, 115) on the board.
    const QColor inside = shown.pixelColor(2, 2), corner = board.Picture().toImage().pixelColor(315, 115);
    // A tolerance is needed because JPEG does not keep colours exactly.
    EXPECT_LT(std::abs(inside.red() - 200) + std::abs(inside.green() - 30), 12) << format;
    EXPECT_GT(corner.blue(), 180) << format << ": the picture is not scaled";
    // x 330 is just right of the picture and y 230 well below it, so both points must show the
    // bare surface.
    EXPECT_EQ(shown.pixelColor(330, 2), grey) << format;
    EXPECT_EQ(shown.pixelColor(2, 230), grey) << format;
  }
}

TEST_F(DisplaySettings, UserPictureForOffAndBuiltInForOthers) {
  useUserPanel(0, picture("off.bmp", {643, 240}, "BMP"));
  // Both sides are brought to one pixel format, so that the comparison is about the pixels and not
  // about how each was stored.
  const QImage user = QImage(settings.txtSelectPanel[0]).convertToFormat(QImage::Format_RGB32);
  // The second round goes from a built-in picture back to the user's, which the first round does
  // not cover.
  for (int round = 0; round < 2; ++round) {
    Backlight::Option4_Click(board, settings, 0);
    EXPECT_EQ(board.Picture().toImage().convertToFormat(QImage::Format_RGB32), user);
    Backlight::Option4_Click(board, settings, 1);
    EXPECT_EQ(board.Picture().toImage(), board.imgRes[1].toImage());
    Backlight::Option4_Click(board, settings, 2);
    EXPECT_EQ(board.Picture().toImage(), board.imgRes[2].toImage());
  }
}

TEST_F(DisplaySettings, HiddenLabelsStillGetCaptionsAndColours) {
  settings.Check1 = 0;
  settings.Combo2 = 4;  // "「無券」、1,2..."
  settings.Check2 = 1;
  // The three flags tell which backlight button is selected; the second one is mode 1, hence pale
  // green.
  SetProp(settings, board, {false, true, false});
  // The board itself is never shown here, so isVisible() would be false for every label.
  // isVisibleTo() asks whether a label would appear if the board did.
  for (int n = 1; n <= 32; ++n) EXPECT_FALSE(board.lblSeiriNum[n]->isVisibleTo(&board)) << n;
  EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("無 券"));
  // Style 4 numbers label n with n - 1, and Check2 adds the leading zero: label 2 shows 01 in
  // full-width digits.
  EXPECT_EQ(board.lblSeiriNum[2]->text(), QStringLiteral("０１"));
  expectLabels(kPaleGreen);
  EXPECT_FALSE(board.lblSeiriNum[0]->isVisibleTo(&board));

  settings.Check1 = 1;
  SetProp(settings, board, {false, true, false});
  for (int n = 1; n <= 32; ++n) EXPECT_TRUE(board.lblSeiriNum[n]->isVisibleTo(&board)) << n;
  EXPECT_FALSE(board.lblSeiriNum[0]->isVisibleTo(&board)) << "the template label is not touched";
}

TEST_F(DisplaySettings, ColoursAndFontReachEveryPart) {
  // All five colours differ, so a swap between background, unlit and lit segments or between the
  // two kinds of part would be noticed.
  settings.Command8 = {0x00010203, 0x00040506, 0x00070809};
  settings.Command9 = {0x00111111, 0x00222222};
  struct Case {
    Index combo3;
    Check check4;
    bool bold;
  };
  // Only the value 1 of Check4 means bold; 0 and 2 both give the normal weight. The font choice is
  // passed on unchanged, even -1 for no selection.
  for (const Case& c : {Case{-1, 2, false}, Case{3, 1, true}, Case{0, 0, false}}) {
    settings.Combo3 = c.combo3;
    settings.Check4 = c.check4;
    SetProp(settings, board, {true, false, false});
    // Skips index 0, as fare parts are counted from 1; the hour and minute parts are added because
    // they take the same colours.
    std::vector<M_Degit*> parts(board.Degit.begin() + 1, board.Degit.end());
    parts.insert(parts.end(), board.TimeDegit.begin(), board.TimeDegit.end());
    for (M_Degit* part : parts) {
      ASSERT_EQ(part->BackColor(), 0x00010203u);
      ASSERT_EQ(part->BaseForeColor(), 0x00040506u);
      ASSERT_EQ(part->DegitForeColor(), 0x00070809u);
    }
    EXPECT_EQ(board.ChimeiCtl->BackColor(), 0x00111111u);
    EXPECT_EQ(board.ChimeiCtl->ForeColor(), 0x00222222u);
    EXPECT_EQ(board.ChimeiCtl->FontMode(), c.combo3);
    EXPECT_EQ(board.ChimeiCtl->FontBold(), c.bold) << c.check4;
  }
}

TEST_F(DisplaySettings, ApplyingReappliesTheSelectedBacklight) {
  struct Case {
    std::array<bool, 3> selected;
    uint32_t colour;
  };
  // The order matters: with no button selected the last case still restores the picture, but the
  // labels keep the orange left by the case before it.
  for (const Case& c : {Case{{true, false, false}, kWhite}, Case{{false, false, true}, kLightOrange},
                        Case{{false, false, false}, kLightOrange}}) {
    board.setPicture(QPixmap::fromImage(marker()));
    SetProp(settings, board, c.selected);
    EXPECT_EQ(board.Picture().toImage(), board.imgRes[0].toImage());
    expectLabels(c.colour);
  }
}

}  // namespace
