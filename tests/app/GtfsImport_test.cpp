// SPDX-License-Identifier: GPL-3.0-or-later
// A feed dropped on the program: the import dialog lists it, writes the chosen route into the
// data folders and keys it, and "リセット" plays it.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "AppFakes.h"
#include "app/GtfsImportDialog.h"
#include "app/Metrica.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "options/frmOption.h"
#include "route/frmCtl.h"

namespace {

const QString kSampleFeed = QStringLiteral(ZIR4_DATA_DIR "/samples/gtfs/rinko-sample");

struct LoadedTape : AnnouncementTape {
  std::vector<QString> loaded;
  void LoadTape(const QString& folder, const QString& route) override {
    loaded.push_back(folder + route + "tp.csv");
  }
};

struct Rig {
  QTemporaryDir fares, tapes;
  LoadedTape* tape = nullptr;
  std::unique_ptr<Metrica> m;
  Rig() {
    Metrica::Services s = fakeServices();
    auto t = std::make_unique<LoadedTape>();
    tape = t.get();
    s.tape = std::move(t);
    m = startedProgram(std::move(s));
    m->settings.Text2[0] = fares.path();
    m->settings.Text2[1] = tapes.path();
  }
  void drop(QWidget* window, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    ASSERT_TRUE(drop.isAccepted());
  }
  GtfsImportDialog* waitForDialog() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return m->gtfsImport() && !m->gtfsImport()->busy(); }, 10000));
    QCoreApplication::processEvents();  // the finished signal
    return m->gtfsImport();
  }
};

TEST(GtfsImport, ADroppedFeedIsWrittenKeyedAndPlayedByReset) {
  Rig rig;
  rig.drop(&rig.m->panel(), kSampleFeed);
  GtfsImportDialog* dialog = rig.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(dialog->patterns->topLevelItemCount(), 2);

  dialog->filter->setText(QStringLiteral("末吉橋矢向"));
  EXPECT_TRUE(dialog->patterns->topLevelItem(0)->isHidden());
  dialog->patterns->setCurrentItem(dialog->patterns->topLevelItem(1));
  EXPECT_TRUE(dialog->preview->toPlainText().startsWith(QStringLiteral("21 停留所、整理券番号 1〜10")))
      << dialog->preview->toPlainText().toStdString();
  EXPECT_EQ(dialog->number->value(), 57);

  QTest::mouseClick(dialog->writeButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->status->text().startsWith(QStringLiteral("系統 57 を書きました")))
      << dialog->status->text().toStdString();
  EXPECT_TRUE(QFile::exists(rig.fares.filePath("57.hy3")));
  EXPECT_TRUE(QFile::exists(rig.fares.filePath("57tt.csv")));
  EXPECT_TRUE(QFile::exists(rig.tapes.filePath("57tp.csv")));

  frmCtl& panel = rig.m->panel();
  EXPECT_EQ(panel.Label2[0]->text(), "57");
  QTest::mouseClick(panel.Command1[1], Qt::LeftButton);  // the keypad's "リセット"
  EXPECT_EQ(rig.m->route.g_nStopCount, 21);
  EXPECT_EQ(rig.tape->loaded.back(), rig.tapes.path() + "/57tp.csv");
  for (int i = 0; i < 3; ++i) QTest::mouseClick(panel.Command2[1], Qt::LeftButton);
  EXPECT_EQ(rig.m->board().Degit[1]->Value(), DigitValue(200));
  EXPECT_EQ(rig.m->board().Degit[2]->Value(), DigitValue(190));
}

TEST(GtfsImport, TheOptionsButtonOpensTheDialogAndABadFeedIsToldThere) {
  Rig rig;
  QTest::mouseClick(rig.m->options().cmdGtfs, Qt::LeftButton);
  ASSERT_TRUE(rig.m->gtfsImport());
  QTemporaryDir notAFeed;
  rig.m->gtfsImport()->openFeed(notAFeed.path());
  GtfsImportDialog* dialog = rig.waitForDialog();
  EXPECT_TRUE(dialog->status->text().contains(QStringLiteral("stops.txt がありません")));
  EXPECT_FALSE(dialog->writeButton->isEnabled());

  // Something that is no feed is not taken by the windows.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral(ZIR4_DATA_DIR "/samples/12.hy3"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&rig.m->board(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
