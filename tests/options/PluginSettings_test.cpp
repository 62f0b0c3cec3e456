// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/PluginSettings.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "widgets/MessageBox.h"
#include "widgets/QtSupportLibrary.h"

namespace {

const QString kPlain = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/plain_ticket.4SP");
const QString kBarcode = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/barcode_ticket.4SP");

// The real plug-in reader behind a file chooser that answers from a script.
struct ScriptedSupport : QtSupportLibrary {
  QStringList answers;
  QByteArray filter;
  QString title;
  int infoCalls = 0;
  QString Kf3FileDlg(QWidget*, int, const QByteArray& f, const QString&, const QString& t) override {
    filter = f;
    title = t;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }
  int KF4_GetPlgInfo(const QString& path, PlgInfo& info) override {
    ++infoCalls;
    return QtSupportLibrary::KF4_GetPlgInfo(path, info);
  }
};

struct PluginPage : ::testing::Test {
  ScriptedSupport support;
  OptionSettings settings;
  QListWidget List1;
  QPlainTextEdit txtPlginComment;
  QLineEdit txtSeiriPlgDir;
  QComboBox Combo1;
  QSize preview{11, 11};
  std::vector<MessageBox::Shown> shown;
  PluginSettings page{support, settings};

  void SetUp() override {
    QObject::connect(&page, &PluginSettings::linesShown, [this](const QStringList& lines) {
      List1.clear();
      List1.addItems(lines);
    });
    QObject::connect(&page, &PluginSettings::notesShown, &txtPlginComment, &QPlainTextEdit::setPlainText);
    QObject::connect(&page, &PluginSettings::pathShown, &txtSeiriPlgDir, &QLineEdit::setText);
    QObject::connect(&page, &PluginSettings::previewSized, [this](const QSize& s) { preview = s; });
    QObject::connect(&page, &PluginSettings::companiesCleared, &Combo1, &QComboBox::clear);
    QObject::connect(&page, &PluginSettings::companiesAdded, [this](const QStringList& names) {
      Combo1.addItems(names);
    });
    MessageBox::setHook([this](const MessageBox::Shown& s) {
      shown.push_back(s);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override { MessageBox::setHook({}); }

  QStringList lines() const {
    QStringList out;
    for (int i = 0; i < List1.count(); ++i) out << List1.item(i)->text();
    return out;
  }
  QStringList companies() const {
    QStringList out;
    for (int i = 0; i < Combo1.count(); ++i) out << Combo1.itemText(i);
    return out;
  }
};

}  // namespace

TEST(PluginSettingsLines, BarcodeFlagDecidesBetweenTenAndSixLines) {
  PlgInfo i;
  i.printsDate = 1;
  i.printsTime = 0;
  i.printsRoute = 2;  // anything but 1 is "不可"
  i.printsStopName = 1;
  i.printsBarcode = 1;
  i.barcodeCount = 3;
  i.barcodeRouteScheme = 1;
  i.highestRoute = 999;
  i.firstStop = 1;
  i.lastStop = 99;
  i.companyChoices = 3;
  EXPECT_EQ(PluginSettings::propertyLines(i), (QStringList{
                                                  "日付の印字 ---> 可能",
                                                  "時刻の印字 ---> 不可",
                                                  "系統番号の印字 ---> 不可",
                                                  "停名の印字 ---> 可能",
                                                  "バーコード印字 ---> 可能",
                                                  "バーコード本数 ---> 3",
                                                  "バーコード系統方式 ---> 連番式",
                                                  "設定可能な系統範囲 ---> 1 ～ 999",
                                                  "停留所認識範囲 ---> 1 ～ 99",
                                                  "社名切り替え:---> 可能",
                                              }));
  i.barcodeRouteScheme = 0;
  i.firstStop = -5;
  EXPECT_EQ(PluginSettings::propertyLines(i)[6], "バーコード系統方式 ---> 系統番号＋往復フラグ");
  EXPECT_EQ(PluginSettings::propertyLines(i)[8], "停留所認識範囲 ---> -5 ～ 99");

  for (int flag : {0, 2, -1}) {
    i.printsBarcode = flag;
    const QStringList six = PluginSettings::propertyLines(i);
    ASSERT_EQ(six.size(), 6) << flag;
    EXPECT_EQ(six[4], "バーコード印字 ---> 不可");
    EXPECT_EQ(six[5], "社名切り替え:---> 可能");
  }
  for (int choices : {0, -2}) {
    i.companyChoices = choices;
    EXPECT_EQ(PluginSettings::propertyLines(i).last(), "社名切り替え:---> 不可");
  }
}

TEST_F(PluginPage, SetPlginShowsThePluginAndFillsCompaniesOnlyWhenItHasChoices) {
  EXPECT_EQ(page.SetPlgin(QString()), 0);
  EXPECT_EQ(support.infoCalls, 0);  // an empty path never reaches the library

  EXPECT_EQ(page.SetPlgin(kPlain), 2);
  EXPECT_EQ(lines().size(), 6);
  EXPECT_TRUE(txtPlginComment.toPlainText().startsWith("標準整理券"));
  EXPECT_EQ(preview, QSize(216, 92));
  EXPECT_TRUE(companies().isEmpty());  // companyChoices 0

  EXPECT_EQ(page.SetPlgin(kBarcode), 2);
  EXPECT_EQ(lines().size(), 10);
  EXPECT_EQ(preview, QSize(220, 93));
  EXPECT_EQ(companies(), (QStringList{"さくら台バス", "さくら台観光バス", "みどり野交通"}));
  // SetPlgin adds and never empties: loading it again doubles the list.
  page.SetPlgin(kBarcode);
  EXPECT_EQ(Combo1.count(), 6);
  // It leaves the path to its callers.
  EXPECT_TRUE(settings.txtSeiriPlgDir.isEmpty());
}

TEST_F(PluginPage, ChooserLoadsTheChosenFileAndRefillsTheCompanyList) {
  support.answers = {kBarcode, kBarcode};
  page.Command1_Click(nullptr);
  page.Command1_Click(nullptr);
  EXPECT_EQ(companies().size(), 3);  // emptied before each load
  EXPECT_EQ(settings.txtSeiriPlgDir, kBarcode);
  EXPECT_EQ(txtSeiriPlgDir.text(), kBarcode);
  EXPECT_EQ(support.title, "プラグインの選択");
  EXPECT_EQ(support.filter, QByteArray("\x90\xae\x97\x9d\x8c\x94\x83v\x83\x89\x83O\x83"
                                       "C\x83\x93(*.4SP)\0*.4SP\0\0",
                                       31));
  EXPECT_TRUE(shown.empty());

  // Cancelling changes nothing.
  page.Command1_Click(nullptr);
  EXPECT_EQ(companies().size(), 3);
  EXPECT_EQ(settings.txtSeiriPlgDir, kBarcode);
}

TEST_F(PluginPage, ANonPluginAfterAGoodOneKeepsTheOldPathAndLinesButEmptiesTheCompanies) {
  QTemporaryDir dir;
  const QString junk = dir.filePath("wave.4SP");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF....WAVEfmt ");
  f.close();
  support.answers = {kBarcode, junk};
  page.Command1_Click(nullptr);
  const QStringList before = lines();
  const QString notes = txtPlginComment.toPlainText();
  page.Command1_Click(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "指定したファイルはプラグインでないか、内容が不正です");
  EXPECT_EQ(shown[0].title, "プラグインロードエラー");
  EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
  EXPECT_EQ(settings.txtSeiriPlgDir, kBarcode);
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(txtPlginComment.toPlainText(), notes);
  EXPECT_EQ(Combo1.count(), 0);
}

TEST_F(PluginPage, ClearForgetsThePathListAndNotesButNotCompaniesOrPreviewSize) {
  support.answers = {kBarcode};
  page.Command1_Click(nullptr);
  page.Command11_Click();
  EXPECT_TRUE(settings.txtSeiriPlgDir.isEmpty());
  EXPECT_TRUE(txtSeiriPlgDir.text().isEmpty());
  EXPECT_EQ(List1.count(), 0);
  EXPECT_TRUE(txtPlginComment.toPlainText().isEmpty());
  EXPECT_EQ(Combo1.count(), 3);
  EXPECT_EQ(preview, QSize(220, 93));
}
