// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program restarted: what the user changed is back after a confirmed quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <optional>

#include "app/Metrica.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "options/frmOption.h"
#include "route/HScrollBar.h"
#include "route/PreviewPicture.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/mdlIniIo.h"
#include "widgets/MessageBox.h"
#include "widgets/QtSupportLibrary.h"

namespace {

// Starts the program, quits it and starts it again on the same folder, checking what the settings
// files carry across. The Restart fixture points the settings at a temporary folder and answers
// every message box with Yes while recording its text. Closing the panel asks for confirmation and
// writes the files; start() of the next Metrica reads them. The first instance lives in an inner
// scope, so it is gone before the second is built. Other tests plant a damaged or unusual file
// before start() and check the messages, the values used and what is left on disk.
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples");

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

// Called anew for each Metrica, because the services are owned through unique pointers and move
// into the program.
Metrica::Services services() {
  Metrica::Services s;
  s.support = std::make_unique<QtSupportLibrary>();  // the real plug-in reader; no dialog is opened
  s.clock = std::make_unique<FakeClock>();
  s.sound = std::make_unique<SilentSoundChannels>();
  s.tape = std::make_unique<NoTape>();
  return s;
}

// Every setting away from its default.
OptionSettings changedSettings() {
  OptionSettings o;
  o.Text2 = {kSamples, kSamples + "/放送"};
  o.Check1 = 0;
  // Neighbouring elements get different values, so that two entries swapped in saving or loading
  // would fail the comparison.
  o.Command5 = {0x000001, 0x000002, 0x000003};
  o.Combo2 = 5;
  o.Check2 = 1;
  o.select(OptionArray::Option3, 1);
  o.select(OptionArray::Option3, 6);  // OFF: user picture
  o.txtSelectPanel = {kSamples + "/panels/panel_on1.bmp", kSamples + "/panels/panel_on1.bmp",
                      kSamples + "/panels/panel_on2.jpg"};
  o.Command8 = {0x101010, 0x202020, 0x303030};
  o.Check3 = {1, 1, 1, 1, 1};
  o.Combo4 = {1, 2, 3, 4, 99};
  o.Command9 = {0x404040, 0x505050};
  o.Combo3 = 2;
  o.Check4 = 1;
  // Slots 0 to 10 without slot 2, which the file does not keep.
  for (int i = 0; i < 11; ++i)
    if (i != 2) o.txtSelectSound[i] = kSamples + QString("/sounds/音%1.wav").arg(i);
  o.select(OptionArray::Option2, 1);
  o.select(OptionArray::Option2, 3);
  o.select(OptionArray::Option6, 0);
  o.select(OptionArray::Option7, 1);
  o.Combo1 = 39;
  o.chkUseSeiriPrev = 1;
  o.txtSeiriPlgDir = kSamples + "/plugins/barcode_ticket.4SP";
  o.select(OptionArray::Option4, 2);
  o.Label10 = "2024/02/29";
  // Gives 0x010000 for the first colour up to 0x110000 for the seventeenth, each one different.
  for (int i = 0; i < 17; ++i) o.CustColors[i] = 0x010000u * uint32_t(i + 1);
  return o;
}

struct Restart : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so each starts with an empty folder.
  QTemporaryDir dir;
  std::vector<QString> messages;
  // Whether the program's icon was set as each box opened: boxes of the start come before the
  // first paint, which sets it otherwise.
  std::vector<bool> withIcon;
  void SetUp() override {
    mdlIniIo::setFolderOverride(dir.path());
    // The icon belongs to the whole process; one left by an earlier test would make withIcon true
    // without the start having set it.
    QApplication::setWindowIcon(QIcon());
    MessageBox::setHook([this](const MessageBox::Shown& s) {
      messages.push_back(s.text);
      withIcon.push_back(!QApplication::windowIcon().isNull());
      return QMessageBox::Yes;  // confirms the quit
    });
  }
  void TearDown() override {
    mdlIniIo::setFolderOverride({});
    // The hook captures this fixture and must not stay installed after it is destroyed.
    MessageBox::setHook({});
  }
};

}  // namespace

TEST_F(Restart, EverythingTheUserChangedIsBackAfterAConfirmedQuit) {
  const OptionSettings changed = changedSettings();
  QPoint boardAt, panelAt;
  {
    Metrica first(services());
    first.start();
    EXPECT_TRUE(messages.empty());  // no file yet: silent
    first.settings = changed;
    // The settings were assigned directly, so the dialog's controls have to be brought in line
    // with them.
    first.options().refreshControls();
    // Only part 5 is changed; after the restart part 6 must still have its default, which shows
    // that the values are kept per part.
    first.board().Degit[5]->setZeroMode(2);
    first.board().Degit[5]->setShift(1);
    first.board().Degit[5]->setFillZero(3);
    first.board().move(40, 30);
    first.panel().move(200, 150);
    first.panel().HScroll1[0]->setValue(77);
    first.panel().HScroll1[1]->setValue(1500);
    first.panel().Check4->setChecked(true);  // preview pane open
    first.panel().Check2->setChecked(true);  // late-night fares
    first.panel().Frame1_DblClick(1);
    // Read back instead of assuming 40, 30 and 200, 150, since the window system may place a
    // window elsewhere.
    boardAt = first.board().pos();
    panelAt = first.panel().pos();
    first.panel().close();
    // ASSERT, because the next line indexes the list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "メトリカを終了しますか？");
  }
  ASSERT_TRUE(QFile::exists(dir.filePath(mdlIniIo::programLocation().baseName + ".in4")));

  Metrica second(services());
  second.start();
  EXPECT_EQ(messages.size(), 1u);  // loading said nothing
  OptionSettings want = changed;
  want.txtSelectSound[2] = second.settings.txtSelectSound[2];  // not a setting of the file
  // Compares the whole structure, so a field that is not carried over fails here even without a
  // check of its own.
  EXPECT_EQ(second.settings, want);

  // The dialog shows the loaded values, and the plug-in was loaded again.
  frmOption& dialog = second.options();
  EXPECT_EQ(dialog.Text2[1]->text(), changed.Text2[1]);
  EXPECT_EQ(dialog.Combo4[4]->currentIndex(), 99);
  EXPECT_TRUE(dialog.Option3[6]->isChecked());
  EXPECT_EQ(dialog.txtSeiriPlgDir->text(), changed.txtSeiriPlgDir);
  EXPECT_EQ(dialog.List1->count(), 10);
  EXPECT_FALSE(dialog.txtPlginComment->toPlainText().isEmpty());

  frmCtl& panel = second.panel();
  EXPECT_EQ(panel.Combo1->count(), 3);
  EXPECT_EQ(panel.picSeirikenPrev->size(), QSize(220, 93));
  EXPECT_EQ(panel.pos(), panelAt);
  EXPECT_EQ(panel.HScroll1[0]->Value(), 77);
  EXPECT_EQ(panel.HScroll1[1]->Value(), 1500);
  EXPECT_TRUE(panel.Check4->isChecked());
  EXPECT_TRUE(panel.Check2->isChecked());
  EXPECT_EQ(panel.m_nInputFrame, 1);

  Form1& board = second.board();
  EXPECT_EQ(board.pos(), boardAt);
  EXPECT_EQ(board.Degit[5]->ZeroMode(), 2);
  EXPECT_EQ(board.Degit[5]->Shift(), 1);
  EXPECT_EQ(board.Degit[5]->FillZero(), 3);
  EXPECT_EQ(board.Degit[6]->ZeroMode(), 0);
  for (int i : {1, 32}) {
    // The first colour of Command8 arrives as the background and the third as the digit colour, on
    // the first and the last part alike.
    EXPECT_EQ(board.Degit[i]->BackColor(), 0x101010u);
    EXPECT_EQ(board.Degit[i]->DegitForeColor(), 0x303030u);
  }
  EXPECT_EQ(board.ChimeiCtl->BackColor(), 0x404040u);
}

TEST_F(Restart, ADamagedSettingsFileStartsWithDefaultsAndAMessage) {
  QFile f(dir.filePath(mdlIniIo::programLocation().baseName + ".in4"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A hundred bytes of the value 1, which the loader must reject as a whole.
  f.write(QByteArray(100, '\x01'));
  f.close();
  Metrica m(services());
  m.start();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("\nモジュール:mdlIniIo.LoadIni()\n"));
  EXPECT_TRUE(messages[0].endsWith(".in4.bad として残します。")) << messages[0].toStdString();
  EXPECT_TRUE(withIcon[0]);
  OptionSettings defaults;
  defaults.Check1 = 1;  // the panel model's start-up default
  // Taken from the running program, so this field is left out of the comparison.
  defaults.Label10 = m.settings.Label10;
  EXPECT_EQ(m.settings, defaults);
}

TEST_F(Restart, ADamagedOptionGroupLoadsWithNoButtonSelected) {
  mdlIniIo::IniRecords r;
  r.options.Check1 = 1;
  r.options.Option6 = {false, false};  // both stored as 0: only a damaged file holds that
  QFile f(dir.filePath(mdlIniIo::programLocation().baseName + ".in4"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The encoder writes a well-formed file, so only the values of the one group are damaged. Such a
  // file loads without a message, unlike one that cannot be read at all.
  f.write(mdlIniIo::encode(r));
  f.close();
  Metrica m(services());
  m.start();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(m.settings.Option6[0] || m.settings.Option6[1]);
  EXPECT_FALSE(m.options().Option6[0]->isChecked());
  EXPECT_FALSE(m.options().Option6[1]->isChecked());
  EXPECT_TRUE(m.options().Option7[0]->isChecked());  // the other groups as stored
}

namespace {
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives the same empty result as an empty file, so callers must
  // check for emptiness before comparing two files.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST_F(Restart, TheSecondSettingsFileComesBackAndTheIn4StaysAsItWas) {
  const QString base = mdlIniIo::programLocation().baseName;
  const QString in4 = dir.filePath(base + ".in4"), ini = dir.filePath(base + ".ini");
  {
    // This run changes nothing; its .in4 is the reference for the run that changes only the extra
    // settings.
    Metrica plain(services());
    plain.start();
    plain.panel().close();
  }
  const QByteArray plainIn4 = fileBytes(in4);
  ASSERT_FALSE(plainIn4.isEmpty());
  {
    Metrica first(services());
    first.start();
    first.extra.zoom = 1.5;
    first.extra.fourDigits = true;
    first.panel().close();
  }
  // Byte for byte: zoom and fourDigits may go only into the second file.
  EXPECT_EQ(fileBytes(in4), plainIn4);
  ASSERT_TRUE(QFile::exists(ini));
  Metrica second(services());
  second.start();
  EXPECT_EQ(second.extra.zoom, 1.5);
  EXPECT_TRUE(second.extra.fourDigits);
  EXPECT_FALSE(second.extra.fullScreen);
  EXPECT_EQ(messages.size(), 2u);  // the two confirmations of the quit
}

TEST_F(Restart, ADamagedSecondFileIsReportedAndKeptAsBadAtTheQuit) {
  const QString ini = dir.filePath(mdlIniIo::programLocation().baseName + ".ini");
  // The section header lacks its closing bracket.
  const QByteArray damaged("[Board\nZoom=3\n");
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
  }
  Metrica m(services());
  m.start();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(ini)));
  EXPECT_TRUE(messages[0].contains(".bad"));
  EXPECT_TRUE(withIcon[0]);
  EXPECT_EQ(m.extra, ExtraSettings{});
  EXPECT_TRUE(m.board().isVisible());  // the program runs on
  m.panel().close();
  // The damaged bytes are looked for after the quit, when a new file that loads without problems
  // has taken the old name.
  EXPECT_EQ(fileBytes(ini + ".bad"), damaged);
  EXPECT_TRUE(ExtraSettingsFile::load(ini).problems.isEmpty());
}

// A size the screen cannot hold, from Zir4.ini or the command line, is fitted to the screen
// with one line saying so; the file keeps the size asked for, for a larger screen.
TEST_F(Restart, ASizeTheScreenCannotHoldIsFittedWithOneLineAndTheFileKeepsIt) {
  const QString ini = dir.filePath(mdlIniIo::programLocation().baseName + ".ini");
  const QByteArray asked("[Board]\nZoom=4\n");
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(asked);
  }
  // Static, because the message handler is a plain function pointer: its lambda cannot capture,
  // but it can use a static variable.
  static QStringList lines;
  lines.clear();
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtInfoMsg) lines << text;
      });
  // The first round has no command-line size, so the file's 4 applies; in the second the command
  // line's 3 takes precedence over it.
  for (const std::optional<double> commandLine : {std::optional<double>(), std::optional<double>(3)}) {
    SCOPED_TRACE(commandLine ? "command line" : "file");
    lines.clear();
    {
      Metrica m(services());
      m.startup.zoom = commandLine;
      m.start();
      const QSize area = m.board().screenArea().size();
      EXPECT_EQ(m.board().zoomChoice(), ExtraSettings::kFitToScreen);
      // The size asked for and the size shown are kept apart: extra.zoom stays 4 or 3 while the
      // board's own choice becomes fit to screen.
      EXPECT_EQ(m.extra.zoom, commandLine ? 3 : 4);
      EXPECT_LE(m.board().width(), area.width());
      EXPECT_LE(m.board().height(), area.height());
      ASSERT_EQ(lines.size(), 1);
      EXPECT_TRUE(lines[0].contains(commandLine ? QStringLiteral("3 倍") : QStringLiteral("4 倍"))) << lines[0].toStdString();
      EXPECT_TRUE(lines[0].contains(QStringLiteral("%1 × %2").arg(area.width()).arg(area.height())))
          << lines[0].toStdString();
      m.panel().close();
    }
    // Unchanged in both rounds: neither the fitting nor the 3 of the command line may replace the
    // 4 in the file.
    EXPECT_EQ(fileBytes(ini), asked);
  }
  // A size it holds is taken as it is, without a word.
  lines.clear();
  {
    Metrica m(services());
    m.startup.zoom = 1;
    m.start();
    EXPECT_EQ(m.board().zoomChoice(), 1);
  }
  // Restored only after the last Metrica is gone, so messages from its shutdown are still
  // collected.
  qInstallMessageHandler(before);
  EXPECT_TRUE(lines.isEmpty());
}
