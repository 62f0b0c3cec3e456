// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/frmOption.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <span>

#include "FakeSupport.h"
#include "digit/M_Degit.h"
#include "options/OptionWidgets.h"
#include "support/UiLanguage.h"
#include "widgets/MessageBox.h"

namespace {

class OptionDialog : public ::testing::Test {
 protected:
  OptionSettings settings;
  FakeSupport support;
  frmOption dialog{settings, support};

  void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  void choose(QComboBox* list, int index) { list->setCurrentIndex(index); }
};

TEST_F(OptionDialog, FirstDisplayShowsFirstPageAndStepSoundFrame) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("オプション"));
  EXPECT_EQ(dialog.size(), QSize(frmOption::kWidth, frmOption::kHeight));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(dialog.Option1[0]->isChecked());
  EXPECT_EQ(dialog.pages->currentWidget(), dialog.Frame1[0]);
  EXPECT_TRUE(dialog.Option5[1]->isChecked());
  EXPECT_FALSE(dialog.Option5[0]->isChecked());
  EXPECT_EQ(dialog.soundPages->currentWidget(), dialog.Frame2[1]);

  for (int i : {4, 2, 5}) {
    click(dialog.Option1[i]);
    EXPECT_EQ(dialog.pages->currentWidget(), dialog.Frame1[i]);
    EXPECT_TRUE(dialog.Option1[i]->isChecked());
    for (int j = 0; j < 6; ++j)
      if (j != i) EXPECT_FALSE(dialog.Option1[j]->isChecked());
  }
  dialog.Option1_Click(4);
  click(dialog.Option5[0]);
  EXPECT_EQ(dialog.soundPages->currentWidget(), dialog.Frame2[0]);
  EXPECT_FALSE(dialog.Option5[1]->isChecked());
}

TEST_F(OptionDialog, LoadFillsListsAndTodaysDate) {
  ASSERT_NE(dialog.M_Degit1, nullptr);
  EXPECT_EQ(dialog.M_Degit1->DegitSize(), 0);
  EXPECT_EQ(dialog.M_Degit1->shownText(), "123");
  QTest::mouseDClick(dialog.M_Degit1, Qt::LeftButton);
  EXPECT_EQ(support.digitBoxCalls, 0) << "the preview opens no settings box";
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(dialog.Combo4[i]->count(), 32);
    EXPECT_EQ(dialog.Combo4[i]->itemText(31), "32");
    EXPECT_EQ(dialog.Combo4[i]->currentIndex(), 0);
  }
  for (QComboBox* list : {dialog.Combo4[4], dialog.Combo1}) {
    ASSERT_EQ(list->count(), 150);
    EXPECT_EQ(list->itemText(0), "1");
    EXPECT_EQ(list->itemText(149), "150");
    EXPECT_EQ(list->currentIndex(), 0);
  }
  EXPECT_EQ(dialog.Combo3->count(), 5);
  // Nothing chosen draws as the first face, and the box says so; the setting stays unchosen.
  EXPECT_EQ(dialog.Combo3->currentText(), QStringLiteral("ゴシック体"));
  EXPECT_EQ(settings.Combo3, -1);
  EXPECT_EQ(dialog.Label10->text(), QDate::currentDate().toString("yyyy/MM/dd"));
  EXPECT_EQ(settings.Label10, dialog.Label10->text());
}

TEST_F(OptionDialog, NumberingStyleEntries) {
  const QStringList expected{
      QStringLiteral("1,2,3... 32 （既定の表示）"), QStringLiteral("0,1,2... 31"),
      QStringLiteral("「なし」、1,2... 31"),        QStringLiteral("「なし」、2,3... 32"),
      QStringLiteral("「無券」、1,2... 31"),        QStringLiteral("「無券」、2,3... 32"),
      QStringLiteral("「券なし」、1,2... 31"),      QStringLiteral("「券なし」、2,3... 32"),
      QStringLiteral("「券無し」、1,2... 31"),      QStringLiteral("「券無し」、2,3... 32"),
      QStringLiteral("(無地)、1,2... 31"),          QStringLiteral("(無地)、2,3... 32")};
  ASSERT_EQ(dialog.Combo2->count(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(dialog.Combo2->itemText(i), expected[i]) << i;
  EXPECT_EQ(dialog.Combo2->currentIndex(), 0);
  choose(dialog.Combo2, 7);
  EXPECT_EQ(settings.Combo2, 7);
  dialog.AddComboItem();
  EXPECT_EQ(dialog.Combo2->count(), expected.size());
  EXPECT_EQ(settings.Combo2, 0);
}

TEST_F(OptionDialog, InformationRowsEnableTheirLists) {
  dialog.Option1_Click(2);
  dialog.show();
  struct Row {
    int box;
    std::vector<QWidget*> governed;
  };
  const std::vector<Row> rows{{0, {dialog.Combo4[0], dialog.Check3[4]}},
                              {1, {dialog.Combo4[1]}},
                              {2, {dialog.Combo4[2]}},
                              {3, {dialog.Combo4[3], dialog.Combo4[4]}}};
  for (const Row& row : rows) {
    for (QWidget* w : row.governed) EXPECT_FALSE(w->isEnabled()) << row.box;
    click(dialog.Check3[row.box]);
    EXPECT_EQ(settings.Check3[row.box], 1);
    for (QWidget* w : row.governed) EXPECT_TRUE(w->isEnabled()) << row.box;
    if (row.box == 0) click(dialog.Check3[4]);
    click(dialog.Check3[row.box]);
    EXPECT_EQ(settings.Check3[row.box], 0);
    for (QWidget* w : row.governed) EXPECT_FALSE(w->isEnabled()) << row.box;
  }
  // "0から数える" keeps its value while disabled.
  EXPECT_EQ(settings.Check3[4], 1);
  EXPECT_EQ(dialog.Check3[4]->Value(), 1);
  // Other rows stay as they were.
  click(dialog.Check3[4]);
  EXPECT_EQ(settings.Check3[4], 1) << "a disabled box takes no click";
}

TEST_F(OptionDialog, GreyedValueFromFileKeepsFramesInStep) {
  settings.Check1 = 2;
  settings.Check3[3] = 2;
  settings.chkUseSeiriPrev = 2;
  dialog.refreshControls();
  EXPECT_EQ(dialog.Check1->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(dialog.Frame3->isEnabled());
  EXPECT_TRUE(dialog.Combo4[3]->isEnabled());
  EXPECT_FALSE(dialog.Frame10->isHidden());
  EXPECT_TRUE(dialog.Frame7->isEnabled());

  dialog.Option1_Click(1);
  dialog.show();
  click(dialog.Check1);  // greyed -> checked: the frame must stay enabled
  EXPECT_EQ(settings.Check1, 1);
  EXPECT_TRUE(dialog.Frame3->isEnabled());
  click(dialog.Check1);
  EXPECT_EQ(settings.Check1, 0);
  EXPECT_FALSE(dialog.Frame3->isEnabled());

  settings.chkUseSeiriPrev = 0;
  dialog.refreshControls();
  EXPECT_TRUE(dialog.Frame10->isHidden());
  EXPECT_FALSE(dialog.Frame7->isEnabled());
}

TEST_F(OptionDialog, OverallPanelChoiceShowsPerModeFrames) {
  dialog.Option1_Click(1);
  dialog.show();
  for (QGroupBox* f : dialog.Frame6) EXPECT_FALSE(f->isVisible());
  click(dialog.Option3[1]);
  EXPECT_TRUE(settings.Option3[1]);
  EXPECT_FALSE(settings.Option3[0]);
  for (QGroupBox* f : dialog.Frame6) {
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
  }
  // Choosing "ユーザーパネル" in a mode's frame leaves the frames and the other groups alone.
  click(dialog.Option3[2]);
  EXPECT_TRUE(settings.Option3[2]);
  EXPECT_FALSE(settings.Option3[3]);
  EXPECT_TRUE(settings.Option3[1]);
  EXPECT_TRUE(settings.Option3[7]);
  for (QGroupBox* f : dialog.Frame6) EXPECT_TRUE(f->isVisible());

  dialog.txtSelectPanel[1]->setText("/pics/on1.bmp");
  click(dialog.Option3[0]);
  for (QGroupBox* f : dialog.Frame6) {
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->isEnabled());
  }
  // The hidden choice keeps its values.
  EXPECT_TRUE(settings.Option3[2]);
  EXPECT_EQ(settings.txtSelectPanel[1], "/pics/on1.bmp");
}

TEST_F(OptionDialog, DateChooser) {
  dialog.Command7_Click();  // cancelled
  EXPECT_EQ(support.dateCalls, 1);
  EXPECT_EQ(support.dateGiven.wYear, 0);
  EXPECT_EQ(settings.Label10, QDate::currentDate().toString("yyyy/MM/dd"));

  SystemTime picked{};
  picked.wYear = 2009;
  picked.wMonth = 1;
  picked.wDay = 5;
  support.dateAnswer = picked;
  dialog.Command7_Click();
  EXPECT_EQ(dialog.Label10->text(), "2009/01/05");
  EXPECT_EQ(settings.Label10, "2009/01/05");
}

TEST_F(OptionDialog, FileAndFolderChoosers) {
  support.fileAnswer = "/snd/chime.wav";
  for (int i : {0, 1, 3, 7, 10}) {
    dialog.cmdSelectSound_Click(i);
    EXPECT_EQ(settings.txtSelectSound[i], "/snd/chime.wav");
    EXPECT_EQ(dialog.txtSelectSound[i]->text(), "/snd/chime.wav");
  }
  EXPECT_EQ(support.fileTitle, QStringLiteral("サウンドの選択"));
  EXPECT_TRUE(support.fileInitial.isEmpty());
  EXPECT_EQ(support.fileFilter, frmOption::soundFilter());
  EXPECT_EQ(dialog.txtSelectSound[2], nullptr);
  dialog.cmdSelectSound_Click(2);  // no such box: nothing happens
  EXPECT_TRUE(settings.txtSelectSound[2].isEmpty());

  support.fileAnswer = "/pics/off.gif";
  dialog.Command6_Click(0);
  EXPECT_EQ(settings.txtSelectPanel[0], "/pics/off.gif");
  EXPECT_EQ(support.fileTitle, QStringLiteral("パネル画像の選択"));
  EXPECT_EQ(support.fileFilter, frmOption::pictureFilter());

  support.fileAnswer.clear();  // cancelled
  dialog.Command6_Click(0);
  dialog.cmdSelectSound_Click(0);
  EXPECT_EQ(settings.txtSelectPanel[0], "/pics/off.gif");
  EXPECT_EQ(settings.txtSelectSound[0], "/snd/chime.wav");

  support.folderAnswer = "/data/fares";
  dialog.Command3_Click(0);
  EXPECT_EQ(support.folderPrompt, QStringLiteral("フォルダーを選択してください"));
  EXPECT_EQ(dialog.Text2[0]->text(), "/data/fares");
  EXPECT_EQ(settings.Text2[0], "/data/fares");
  support.folderAnswer.clear();
  dialog.Command3_Click(0);
  EXPECT_EQ(settings.Text2[0], "/data/fares");
}

TEST(OptionFilters, LabelPatternPairsEndedByOneMoreNul) {
  const QByteArray sound = frmOption::soundFilter();
  const QList<QByteArray> parts = sound.split('\0');
  ASSERT_EQ(parts.size(), 8);  // six texts, then the two empty pieces of the final double NUL
  EXPECT_EQ(parts[1], "*.wav");
  EXPECT_EQ(parts[3], "*.mp3");
  EXPECT_EQ(parts[5], "*.mid");
  EXPECT_TRUE(sound.endsWith(QByteArray("\0\0", 2)));
  EXPECT_EQ(
      qtFilterFromNulList(frmOption::pictureFilter()),
      QStringLiteral(
          "画像ファイル(*.bmp *.gif *.jpg *.jpeg);;ビットマップ(*.bmp);;GIF画像(*.gif);;JPEG画像(*.jpg)"));
}

TEST_F(OptionDialog, ColourChooserUsesButtonColourAndCustomTable) {
  settings.CustColors[3] = 0x00ABCDEF;
  support.colourAnswer.reset();
  dialog.Command5_Click(1);
  EXPECT_EQ(support.colourGiven, 0x00C0FFC0u);
  EXPECT_EQ(support.customSeen[3], 0x00ABCDEFu);
  EXPECT_EQ(settings.Command5[1], 0x00C0FFC0u);

  support.colourAnswer = 0x00112233;
  dialog.Command5_Click(1);
  EXPECT_EQ(settings.Command5[1], 0x00112233u);
  EXPECT_EQ(dialog.Command5[1]->colour(), 0x00112233u);
  EXPECT_EQ(settings.CustColors[16], 0x123456u) << "the chooser's custom colours are kept for the run";
  dialog.Command9_Click(0);
  EXPECT_EQ(settings.Command9[0], 0x00112233u);
  dialog.Command8_Click(2);
  EXPECT_EQ(settings.Command8[2], 0x00112233u);
  EXPECT_EQ(dialog.Command8[2]->colour(), 0x00112233u);
  EXPECT_EQ(dialog.M_Degit1->DegitForeColor(), 0x00112233u);
  EXPECT_EQ(dialog.M_Degit1->BackColor(), settings.Command8[0]);
  EXPECT_EQ(dialog.M_Degit1->BaseForeColor(), settings.Command8[1]);
}

// Receives the URLs the dialog asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

// The folder really used is opened (the start folder for an empty setting); anything else,
// and a desktop that cannot open it, is told.
TEST_F(OptionDialog, OpensTheFolderInUseAndSaysWhenItCannot) {
  QTemporaryDir dir;
  QFile file(dir.filePath("notes.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString noFolder = QStringLiteral("フォルダー %1 はありません");
  struct Case {
    QString text;
    QString opened;   // the folder asked for, or empty
    QString message;  // what the user is told, "%1" the folder
  } cases[] = {
      {QString(), QDir::currentPath(), QString()},
      {dir.path(), dir.path(), QString()},
      {dir.filePath("notes.txt"), QString(), noFolder.arg(dir.filePath("notes.txt"))},
      {dir.filePath("missing"), QString(), noFolder.arg(dir.filePath("missing"))},
      {QString("http://example.org/"), QString(), noFolder.arg(QFileInfo("http://example.org/").absoluteFilePath())},
      {QString("/bin/sh"), QString(), noFolder.arg("/bin/sh")},
      {QString(" "), QString(), noFolder.arg(QDir::current().filePath(" "))},
  };
  QStringList told;
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    told << s.text;
    return QMessageBox::Ok;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    told.clear();
    dialog.Text2[1]->setText(c.text);
    dialog.Command10_Click(1);
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(catcher.urls, c.opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl::fromLocalFile(c.opened)});
    EXPECT_EQ(told, c.message.isEmpty() ? QStringList() : QStringList{c.message});
  }
  // No file manager at all: the offscreen desktop opens nothing.
  told.clear();
  dialog.Text2[0]->setText(dir.path());
  dialog.Command10_Click(0);
  MessageBox::setHook({});
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("フォルダー %1 を開けませんでした").arg(dir.path())));
}

TEST_F(OptionDialog, OkAppliesThenHides) {
  int applied = 0;
  bool visibleWhenApplied = false;
  QObject::connect(&dialog, &frmOption::displaySettingsApplied, [&] {
    ++applied;
    visibleWhenApplied = dialog.isVisible();
  });
  dialog.show();
  dialog.reject();  // no cancel
  EXPECT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.Command4, Qt::LeftButton);
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(visibleWhenApplied);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OptionDialog, BelongsToTheWindowThatOpensIt) {
  QWidget panel;
  panel.show();
  QApplication::setActiveWindow(&panel);
  ASSERT_EQ(QApplication::activeWindow(), &panel);
  dialog.show();
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), panel.windowHandle());
}

TEST_F(OptionDialog, PluginButtonsCallTheirHooks) {
  int chosen = 0, cleared = 0;
  dialog.Command1_Click();  // no hook yet: nothing happens
  settings.chkUseSeiriPrev = 1;
  dialog.refreshControls();
  QObject::connect(&dialog, &frmOption::pluginChoiceRequested, [&] { ++chosen; });
  QObject::connect(&dialog, &frmOption::pluginClearRequested, [&] { ++cleared; });
  dialog.Command1->click();
  dialog.Command11->click();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(cleared, 1);
}

TEST_F(OptionDialog, RecordAndControlsMirrorEachOther) {
  OptionSettings stored;
  stored.Text2 = {"/fares", "/tapes"};
  stored.Check1 = 1;
  stored.Command5 = {1, 2, 3};
  stored.Combo2 = 11;
  stored.Option3 = {false, true, true, false, true, false, true, false};
  stored.Combo4 = {31, 1, 2, 3, 149};
  stored.Combo3 = 4;
  stored.Check4 = 1;
  stored.txtSelectSound[10] = "/snd/3.mid";
  stored.Option2 = {false, true, false, true};
  stored.Option6 = {true, false};
  stored.Option7 = {false, true};
  stored.Combo1 = 99;
  stored.chkUseSeiriPrev = 1;
  stored.txtSeiriPlgDir = "/plug/a.4SP";
  stored.Option4 = {false, false, true};
  stored.Label10 = "2010/12/31";
  settings = stored;
  dialog.refreshControls();
  EXPECT_EQ(settings, stored) << "showing the record changes nothing in it";
  EXPECT_EQ(dialog.Text2[1]->text(), "/tapes");
  EXPECT_EQ(dialog.Combo2->currentIndex(), 11);
  EXPECT_TRUE(dialog.Option3[6]->isChecked());
  EXPECT_FALSE(dialog.Option3[7]->isChecked());
  EXPECT_EQ(dialog.Combo4[0]->currentText(), "32");
  EXPECT_EQ(dialog.Combo4[4]->currentText(), "150");
  EXPECT_EQ(dialog.Combo3->currentIndex(), 4);
  EXPECT_TRUE(dialog.Option2[1]->isChecked());
  EXPECT_TRUE(dialog.Option2[3]->isChecked());
  EXPECT_TRUE(dialog.Option6[0]->isChecked());
  EXPECT_EQ(dialog.Combo1->currentText(), "100");
  EXPECT_TRUE(dialog.Option4[2]->isChecked());
  EXPECT_EQ(dialog.Label10->text(), "2010/12/31");
  EXPECT_EQ(dialog.Command5[2]->colour(), 3u);

  // A user's change lands in the record at once, in its own group only.
  dialog.Option2[0]->click();
  EXPECT_EQ(settings.Option2, (std::array<bool, 4>{true, false, false, true}));
  dialog.Option4[1]->click();
  EXPECT_EQ(settings.Option4, (std::array<bool, 3>{false, true, false}));
  dialog.Option7[0]->click();
  EXPECT_TRUE(settings.Option7[0]);
  QTest::keyClicks(dialog.txtSeiriPlgDir, "x");
  EXPECT_EQ(settings.txtSeiriPlgDir, "/plug/a.4SPx");
  dialog.Combo4[2]->setCurrentIndex(5);
  EXPECT_EQ(settings.Combo4[2], 5);
  dialog.Combo3->setCurrentIndex(0);
  EXPECT_EQ(settings.Combo3, 0);

  // A group with nothing selected shows nothing selected.
  settings.Option4 = {false, false, false};
  dialog.refreshControls();
  for (QRadioButton* b : dialog.Option4) EXPECT_FALSE(b->isChecked());
}

// Each group of option buttons is exclusive on screen as in the record, whatever frames it
// shares its parent with: every click leaves exactly the clicked button of its group chosen.
TEST_F(OptionDialog, ClickedOptionButtonsShowTheirGroupAsTheRecordHoldsIt) {
  settings.select(OptionArray::Option3, 1);  // the per-mode frames are shown and usable
  settings.chkUseSeiriPrev = 1;              // so is the date frame
  dialog.refreshControls();
  dialog.show();
  struct Case {
    OptionArray array;
    std::span<QRadioButton* const> buttons;
    std::vector<int> clicks;  // in this order; a repeated index clicks the chosen button again
  } cases[] = {
      {OptionArray::Option3, dialog.Option3, {1, 7, 6, 6, 3, 2, 4, 5, 5, 7, 0, 0}},
      {OptionArray::Option2, dialog.Option2, {1, 0, 0, 2, 3, 3, 2, 1}},
      {OptionArray::Option6, dialog.Option6, {1, 1, 0}},
      {OptionArray::Option7, dialog.Option7, {0, 1, 1}},
      {OptionArray::Option4, dialog.Option4, {1, 2, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    for (size_t k = 0; k < c.clicks.size(); ++k) {
      const int i = c.clicks[k];
      QRadioButton* button = c.buttons[size_t(i)];
      // Bring its page (and the sound frame it lies on) to the front, as a user would.
      for (QWidget* w = button; w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
      ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "button " << i;
      click(button);
      EXPECT_TRUE(settings.selected(c.array, i)) << "click " << k << " on " << i;
      for (size_t j = 0; j < c.buttons.size(); ++j)
        EXPECT_EQ(c.buttons[j]->isChecked(), settings.selected(c.array, int(j)))
            << "click " << k << " on " << i << ", button " << j;
    }
  }
}

// Every caption fits its control on every page, in the dialog's own font.
void expectEveryCaptionFits(OptionSettings& settings, frmOption& dialog, const QString& shotPrefix) {
  settings.chkUseSeiriPrev = 1;
  settings.Option3 = {false, true, true, false, false, true, false, true};
  dialog.refreshControls();
  dialog.show();
  for (int page = 0; page < 6; ++page) {
    dialog.Option1_Click(page);
    for (int frame : {1, 0}) {
      if (page == 4) dialog.Option5_Click(frame);
      for (QWidget* w : dialog.Frame1[page]->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog.Frame1[page])) continue;
        const QFontMetrics fm(w->font());
        const QString where = w->metaObject()->className() + QStringLiteral(" on page %1").arg(page);
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
          if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << where.toStdString() << " " << label->text().toStdString();
          else
            EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width())
                << where.toStdString() << " " << label->text().toStdString();
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
          EXPECT_LE(fm.horizontalAdvance(box->title()) + 12, box->width()) << box->title().toStdString();
        } else if (auto* radio = qobject_cast<WrapRadioButton*>(w)) {
          EXPECT_LE(radio->heightForWidth(radio->width()), radio->height()) << radio->text().toStdString();
        } else if (auto* check = qobject_cast<QAbstractButton*>(w);
                   check && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
          EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
        }
        // Nothing sticks out of its frame.
        if (QWidget* parent = w->parentWidget(); parent && !qobject_cast<QStackedWidget*>(parent))
          EXPECT_TRUE(parent->rect().contains(w->geometry()))
              << where.toStdString() << " " << w->objectName().toStdString();
      }
    }
  }
  for (WrapButton* b : dialog.Option1) {
    const QRect needed =
        b->fontMetrics().boundingRect(QRect(0, 0, b->width() - 8, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                      WrapButton::displayText(b->text()));
    EXPECT_LE(needed.height(), b->height() - 4) << b->text().toStdString();
    EXPECT_LE(needed.width(), b->width() - 6) << b->text().toStdString();
  }

  // Screenshots of the pages for a person to look at.
  const QByteArray shots = qgetenv("ZIR4_SHOT_DIR");
  if (!shots.isEmpty()) {
    dialog.Option5_Click(1);
    for (int page = 0; page < 6; ++page) {
      dialog.Option1_Click(page);
      dialog.grab().save(QDir(QString::fromLocal8Bit(shots))
                             .filePath(shotPrefix + QStringLiteral("options-page%1.png").arg(page)));
    }
    dialog.Option1_Click(4);
    dialog.Option5_Click(0);
    dialog.grab().save(
        QDir(QString::fromLocal8Bit(shots)).filePath(shotPrefix + "options-page4-before-announcement.png"));
  }
}

TEST_F(OptionDialog, EveryCaptionFits) { expectEveryCaptionFits(settings, dialog, QString()); }

TEST(OptionDialogInEnglish, EveryCaptionFits) {
  ASSERT_TRUE(UiLanguage::install(UiLanguage::Language::English));
  {
    OptionSettings settings;
    FakeSupport support;
    frmOption dialog{settings, support};
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    expectEveryCaptionFits(settings, dialog, QStringLiteral("en-"));
  }
  UiLanguage::install(UiLanguage::Language::Japanese);
}

TEST(WrapButtonText, IdeographicSpacesBreakLines) {
  EXPECT_EQ(WrapButton::displayText(QStringLiteral("運賃データと　放送用データ")),
            QStringLiteral("運賃データと\n放送用データ"));
  EXPECT_EQ(WrapButton::displayText(QStringLiteral("　　整理券　　　プレビュー")),
            QStringLiteral("整理券\nプレビュー"));
  EXPECT_EQ(WrapButton::displayText(QStringLiteral("サウンド")), QStringLiteral("サウンド"));
}

}  // namespace

#include "frmOption_test.moc"

// Every setting's control shows its field after refreshControls() and writes it when the
// user changes it: a table over all the check boxes, texts and lists of the record.
TEST_F(OptionDialog, EveryControlShowsAndEditsItsOwnField) {
  struct CheckRow {
    const char* name;
    VbCheckBox* box;
    Check* field;
  };
  std::vector<CheckRow> checks{{"Check1", dialog.Check1, &settings.Check1},
                               {"Check2", dialog.Check2, &settings.Check2},
                               {"Check4", dialog.Check4, &settings.Check4},
                               {"chkUseSeiriPrev", dialog.chkUseSeiriPrev, &settings.chkUseSeiriPrev}};
  for (int i = 0; i < 5; ++i) checks.push_back({"Check3", dialog.Check3[size_t(i)], &settings.Check3[size_t(i)]});
  for (const CheckRow& r : checks) {
    SCOPED_TRACE(r.name);
    // The boxes that enable the frames of the others stay on between rows.
    settings.Check1 = 1;
    settings.Check3[0] = 1;
    const Check shown = *r.field == 1 ? 0 : 1;
    *r.field = shown;
    dialog.refreshControls();
    EXPECT_EQ(r.box->Value(), shown);
    r.box->click();
    EXPECT_EQ(*r.field, shown == 1 ? 0 : 1);
  }

  struct TextRow {
    QLineEdit* edit;
    QString* field;
  };
  std::vector<TextRow> texts{{dialog.txtSeiriPlgDir, &settings.txtSeiriPlgDir}};
  for (size_t i = 0; i < 2; ++i) texts.push_back({dialog.Text2[i], &settings.Text2[i]});
  for (size_t i = 0; i < 3; ++i) texts.push_back({dialog.txtSelectPanel[i], &settings.txtSelectPanel[i]});
  for (size_t i = 0; i < 11; ++i)
    if (dialog.txtSelectSound[i]) texts.push_back({dialog.txtSelectSound[i], &settings.txtSelectSound[i]});
  for (size_t n = 0; n < texts.size(); ++n) {
    SCOPED_TRACE(n);
    *texts[n].field = QStringLiteral("from the record %1").arg(n);
    dialog.refreshControls();
    EXPECT_EQ(texts[n].edit->text(), *texts[n].field);
    texts[n].edit->setText(QStringLiteral("typed %1").arg(n));
    EXPECT_EQ(*texts[n].field, QStringLiteral("typed %1").arg(n));
  }

  struct IndexRow {
    QComboBox* list;
    Index* field;
  };
  std::vector<IndexRow> lists{{dialog.Combo1, &settings.Combo1}, {dialog.Combo2, &settings.Combo2},
                              {dialog.Combo3, &settings.Combo3}};
  for (size_t i = 0; i < 5; ++i) lists.push_back({dialog.Combo4[i], &settings.Combo4[i]});
  for (size_t n = 0; n < lists.size(); ++n) {
    SCOPED_TRACE(n);
    *lists[n].field = 2;
    dialog.refreshControls();
    EXPECT_EQ(lists[n].list->currentIndex(), 2);
    choose(lists[n].list, 3);
    EXPECT_EQ(*lists[n].field, 3);
  }
}
