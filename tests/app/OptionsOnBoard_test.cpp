// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, the control panel's backlight buttons and the real board together.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/Metrica.h"
#include "board/Backlight.h"
#include "board/BoardFakes.h"
#include "board/BoardGeometry.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "options/BoardSizeControls.h"
#include "options/OptionWidgets.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"
#include "widgets/MessageBox.h"

namespace {

// Choosers that answer with a fixed file and colour.
struct ChooserSupport : FakeSupport {
  // Both answers are read when a chooser is called, so the test can set a new one before each
  // click.
  QString file;
  uint32_t colour = 0;
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override {
    return file;
  }
  int Kf3ChooseColor(QWidget*, uint32_t& c, CustomColours&) override {
    c = colour;
    return 1;
  }
};

void expectLabels(const Form1& board, bool visible, uint32_t colour) {
  // An ASSERT in a helper returns from the helper only: the first wrong label ends this loop, and
  // the calling test goes on.
  for (int n = 1; n <= Form1::kFareParts; ++n) {
    // isVisibleTo() asks whether the label would show with the board, so the result does not
    // depend on the board itself being on screen.
    ASSERT_EQ(board.lblSeiriNum[n]->isVisibleTo(&board), visible) << n;
    ASSERT_EQ(Backlight::labelColour(board.lblSeiriNum[n]), colour) << n;
  }
}

TEST(OptionsOnBoard, ChoicesReachTheBoardOnOkAndOnTheBacklightButtons) {
  MessageBox::setHook([](const MessageBox::Shown&) { return QMessageBox::Ok; });
  Metrica::Services services;
  auto support = std::make_unique<ChooserSupport>();
  // The reference is taken before the pointer is moved away. It stays valid because moving a
  // unique_ptr leaves the object at its address.
  ChooserSupport& chooser = *support;
  services.support = std::move(support);
  services.clock = std::make_unique<FakeClock>();
  services.sound = std::make_unique<SilentSoundChannels>();
  Metrica m(std::move(services));
  m.loadIni = [] {};
  m.start();
  frmOption& dialog = m.options();
  Form1& board = m.board();
  frmCtl& panel = m.panel();
  // A copy of the built-in picture, compared pixel by pixel after each backlight change below.
  const QImage builtIn = board.imgRes[0].toImage();
  expectLabels(board, true, 0x00FFFFFF);

  chooser.colour = 0x000000FF;
  dialog.Command5[1]->click();
  chooser.colour = 0x00123456;
  dialog.Command8[2]->click();
  // The labels start out shown, so this click turns them off; hence the false in each
  // expectLabels() after OK.
  dialog.Check1->click();
  dialog.Option3[1]->click();
  dialog.Option3[5]->click();
  chooser.file = QStringLiteral(ZIR4_TEST_DATA "/board/fixtures/panel-800x300.gif");
  dialog.Command6[2]->click();
  EXPECT_EQ(dialog.txtSelectPanel[2]->text(), chooser.file);

  // Nothing reaches the board before "OK".
  expectLabels(board, true, 0x00FFFFFF);
  EXPECT_NE(board.Degit[5]->DegitForeColor(), 0x00123456u);

  // click() above works on a hidden dialog, but a simulated mouse click needs a visible one.
  // Showing it also gives the isVisible() check after OK something to prove.
  dialog.show();
  QTest::mouseClick(dialog.Command4, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  // The first backlight is still on, so the labels keep white; the colour chosen through
  // Command5[1] appears only with Option4[1].
  expectLabels(board, false, 0x00FFFFFF);
  EXPECT_EQ(board.Degit[5]->DegitForeColor(), 0x00123456u);
  EXPECT_EQ(board.TimeDegit[1]->DegitForeColor(), 0x00123456u);

  panel.Option4[1]->click();
  expectLabels(board, false, 0x000000FF);
  // No file was chosen for this backlight, so only the label colour changes and the picture stays
  // built in.
  EXPECT_EQ(board.Picture().toImage(), builtIn);
  panel.Option4[2]->click();
  // The chosen file is named for 800x300, yet the board's picture keeps its 643x240; the corner
  // pixel shows that the file's image is in use.
  EXPECT_EQ(board.Picture().size(), QSize(643, 240));
  EXPECT_EQ(board.Picture().toImage().pixelColor(0, 0), QColor(200, 30, 40));
  // This label colour was never chosen in the test: the choice made through Command5[1] has not
  // spread to the third backlight.
  expectLabels(board, false, 0x0080C0FF);
  panel.Option4[0]->click();
  EXPECT_EQ(board.Picture().toImage(), builtIn);
  // The hook is shared by the whole process, so it is removed before other tests run.
  MessageBox::setHook({});
}

}  // namespace

// The board's size and digit count act at once, from the dialog and from the board itself.
TEST(OptionsOnBoard, SizeAndFourDigitsActAtOnceAndMeetTheContextMenu) {
  Metrica::Services services;
  services.support = std::make_unique<FakeSupport>();
  services.clock = std::make_unique<FakeClock>();
  services.sound = std::make_unique<SilentSoundChannels>();
  Metrica m(std::move(services));
  m.loadIni = [] {};
  m.start();
  Form1& board = m.board();
  BoardSizeControls& row = *m.options().boardSize;
  ASSERT_EQ(row.zoom->currentText(), QStringLiteral("1 倍"));

  row.zoom->setCurrentIndex(row.zoom->findData(2.0));
  // Setting the index from code does not emit activated(), which Qt keeps for a user's choice, so
  // the test emits it by hand.
  emit row.zoom->activated(row.zoom->currentIndex());
  // Twice the 643x240 face.
  EXPECT_EQ(board.size(), QSize(1286, 480));
  EXPECT_EQ(m.extra.zoom, 2.0);

  row.fourDigits->click();
  EXPECT_TRUE(m.extra.fourDigits);
  EXPECT_EQ(board.Degit[1]->Keta(), 4);

  // The board's own menu moves the dialog's choice along.
  board.contextMenu()->actions()[5]->trigger();  // fitted to the screen
  // The setting keeps the fit-to-screen marker, not the factor worked out from it, and the
  // dialog's list can therefore show that choice by name.
  EXPECT_EQ(m.extra.zoom, ExtraSettings::kFitToScreen);
  EXPECT_EQ(row.zoom->currentText(), QStringLiteral("画面に合わせる"));
  // The expected size is computed from the board's current screen, so the check does not assume a
  // resolution.
  EXPECT_EQ(board.size(), BoardGeometry::faceSize(BoardGeometry::fitZoom(board.screenArea().size())));
}
