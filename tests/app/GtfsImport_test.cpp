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
#include "gtfs/FeedFixture.h"
#include "route/frmCtl.h"
#include "widgets/MessageBox.h"

namespace {

// Drives the import through the real widgets, from opening a feed to the files it writes and the
// fares on the board. A rig starts the program on fake services with temporary data folders, and a
// feed enters by a drop, through the options dialog or by a direct call. Reading and writing go on
// after the call that starts them, so the tests wait until the dialog is no longer busy and then
// let pending events through before they look at the result. Questions to the user are answered by
// a message box hook.
const QString kSampleFeed = QStringLiteral(ZIR4_DATA_DIR "/samples/gtfs/rinko-sample");

// Notes the file a load would name and reads nothing. The parts are joined without a separator, so
// the folder must arrive with its closing slash: route 57 gives a name ending in "/57tp.csv".
struct LoadedTape : AnnouncementTape {
  std::vector<QString> loaded;
  void LoadTape(const QString& folder, const QString& route) override {
    loaded.push_back(folder + route + "tp.csv");
  }
};

// The folders are declared before the program and so are removed after it is destroyed. tape only
// points at the object the program was given, and is valid as long as m is.
struct Rig {
  QTemporaryDir fares, tapes;
  LoadedTape* tape = nullptr;
  std::unique_ptr<Metrica> m;
  Rig() {
    Metrica::Services s = fakeServices();
    auto t = std::make_unique<LoadedTape>();
    // The plain pointer is taken before the move, which leaves t empty.
    tape = t.get();
    s.tape = std::move(t);
    m = startedProgram(std::move(s));
    // The first folder receives the .hy3 and timetable files, the second the tape file. Both are
    // set after the start, in place of what the settings held.
    m->settings.Text2[0] = fares.path();
    m->settings.Text2[1] = tapes.path();
  }
  // Sends the two events of a real drag straight to the window. The drop is sent only if the
  // window accepted the enter event. The events merely point at the mime data, so it has to live
  // until both are handled.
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
    // The dialog may not exist yet, so that is tested before busy(). The wait runs the event loop
    // for at most 10 seconds, and on a timeout the result can still be null, so callers must check
    // it before use.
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
  // Stops the test here if the count is wrong, because the second entry is used below.
  ASSERT_EQ(dialog->patterns->topLevelItemCount(), 2);

  // The filter hides entries without removing them, so index 1 still means the same route
  // afterwards.
  dialog->filter->setText(QStringLiteral("末吉橋矢向"));
  EXPECT_TRUE(dialog->patterns->topLevelItem(0)->isHidden());
  dialog->patterns->setCurrentItem(dialog->patterns->topLevelItem(1));
  EXPECT_TRUE(dialog->preview->toPlainText().startsWith(QStringLiteral("21 停留所、整理券番号 1〜10")))
      << dialog->preview->toPlainText().toStdString();
  // The number the dialog proposes; it becomes the name of the files and is what the panel shows
  // as keyed.
  EXPECT_EQ(dialog->number->value(), 57);

  QTest::mouseClick(dialog->writeButton, Qt::LeftButton);
  // The click only starts the writing, so the files can't be checked before the dialog is idle
  // again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->status->text().startsWith(QStringLiteral("系統 57 を書きました")))
      << dialog->status->text().toStdString();
  EXPECT_TRUE(QFile::exists(rig.fares.filePath("57.hy3")));
  EXPECT_TRUE(QFile::exists(rig.fares.filePath("57tt.csv")));
  EXPECT_TRUE(QFile::exists(rig.tapes.filePath("57tp.csv")));

  frmCtl& panel = rig.m->panel();
  EXPECT_EQ(panel.Label2[0]->text(), "57");
  // The import has keyed 57 but the route is loaded only by this button, from the files just
  // written.
  QTest::mouseClick(panel.Command1[1], Qt::LeftButton);  // the keypad's "リセット"
  EXPECT_EQ(rig.m->route.g_nStopCount, 21);
  EXPECT_EQ(rig.tape->loaded.back(), rig.tapes.path() + "/57tp.csv");
  // Three steps forward from the reset, after which tickets 1 and 2 must show 200 and 190.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(panel.Command2[1], Qt::LeftButton);
  EXPECT_EQ(rig.m->board().Degit[1]->Value(), DigitValue(200));
  EXPECT_EQ(rig.m->board().Degit[2]->Value(), DigitValue(190));
}

TEST(GtfsImport, TheOptionsButtonOpensTheDialogAndABadFeedIsToldThere) {
  Rig rig;
  QTest::mouseClick(rig.m->options().cmdGtfs, Qt::LeftButton);
  ASSERT_TRUE(rig.m->gtfsImport());
  // An empty folder serves as the bad feed, so the first thing missed is stops.txt.
  QTemporaryDir notAFeed;
  rig.m->gtfsImport()->openFeed(notAFeed.path());
  GtfsImportDialog* dialog = rig.waitForDialog();
  EXPECT_TRUE(dialog->status->text().contains(QStringLiteral("stops.txt がありません")));
  EXPECT_FALSE(dialog->writeButton->isEnabled());

  // Something that is no feed is not taken by the windows.
  QMimeData mime;
  // A local file of a kind that exists in the data folders, but not a feed. It has to be refused
  // when the drag enters, before any drop.
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral(ZIR4_DATA_DIR "/samples/12.hy3"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&rig.m->board(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

// Resident memory of the process, for the figures the hostile-feed test prints.
long residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  // Gives 0 where /proc can't be read; the figures are only printed, so no check depends on them.
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // The line has the form "VmRSS:   12345 kB": the label of six characters is cut off, then the
  // spaces, and the first word left is the number.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// The hostile zips: one of a hundred thousand columns is read as the few fields it has, one
// past a limit is a message; closing the dialog lets the feed go.
TEST(GtfsImport, HostileZipsAreReadOrToldAndAClosedDialogLetsItsFeedGo) {
  Rig rig;
  FeedFixture wide;
  QByteArray stops = "stop_id,stop_name,zone_id";
  // The header names three known columns and 100,000 others, while the rows below have at most
  // three fields. Keeping a cell for each column of the 20,004 rows would take about two billion
  // cells.
  for (int c = 0; c < 100'000; ++c) stops += ",x" + QByteArray::number(c);
  stops += "\nA,甲駅,ZA\nB,乙町,ZB\nC,丙橋,ZC\nD,丁台,ZD\n";
  for (int r = 0; r < 20'000; ++r) stops += "P" + QByteArray::number(r) + ",名\n";
  wide.files["stops.txt"] = stops;
  FeedFixture long_;
  QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  // Two thousand rows, twice the limit set for this feed below.
  for (int r = 0; r < 2000; ++r) times += "T1,7:00:00,7:00:00,A," + QByteArray::number(r + 1) + "\n";
  long_.files["stop_times.txt"] = times;

  const long start = residentKiB();
  rig.m->showGtfsImport(wide.writeZip());
  GtfsImportDialog* dialog = rig.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->patterns->topLevelItemCount(), 1) << dialog->status->text().toStdString();
  const long read = residentKiB();
  dialog->close();
  // The dialog object stays after closing, but it must hold neither the feed nor list entries.
  EXPECT_FALSE(dialog->feed());
  EXPECT_EQ(dialog->patterns->topLevelItemCount(), 0);
  const long closed = residentKiB();
  std::printf("resident KiB: before %ld, feed read %ld, dialog closed %ld\n", start, read, closed);

  // Without a path the dialog opens and reads nothing, which leaves time to lower the limit before
  // the feed is opened.
  rig.m->showGtfsImport({});
  dialog = rig.m->gtfsImport();
  dialog->limits.rows = 1000;
  dialog->openFeed(long_.writeZip());
  dialog = rig.waitForDialog();
  EXPECT_EQ(dialog->status->text(),
            QStringLiteral("読めません: stop_times.txt 1002 行目 1 列目: 行が多すぎます (上限 1000 行)"));
  EXPECT_FALSE(dialog->writeButton->isEnabled());

  // Closed while it reads: the read stops, and no feed is left behind.
  dialog->limits = {};
  // The usual limits are back by now; under 1,000 rows this feed would end in a message instead of
  // being closed while it is read.
  dialog->openFeed(wide.writeZip());
  dialog->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
  // Lets a late finished signal arrive, since that is the moment when a feed could still reach the
  // closed dialog.
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->feed());
  EXPECT_EQ(dialog->patterns->topLevelItemCount(), 0);
}

// A route that is there is replaced only when the user says so; "No" writes the next free one.
TEST(GtfsImport, ReplacingARouteIsAskedFirst) {
  // Cancel writes nothing, No keeps the old file and writes 58, and Yes replaces 57. A null
  // written means that no new file is expected.
  struct Case {
    QMessageBox::StandardButton answer;
    QByteArray kept57;  // what 57.hy3 holds afterwards ("" : the feed's route)
    const char* written;
  } cases[] = {
      {QMessageBox::Cancel, "mine", nullptr},
      {QMessageBox::No, "mine", "58.hy3"},
      {QMessageBox::Yes, "", "57.hy3"},
  };
  for (const Case& c : cases) {
    Rig rig;
    QFile mine(rig.fares.filePath("57.hy3"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    // Not a route, only a mark that shows later whether the file was replaced.
    mine.write("mine");
    mine.close();
    QString asked;
    // The hook refers to locals of this round, so it is taken away again before the round ends.
    MessageBox::setHook([&](const MessageBox::Shown& shown) {
      asked = shown.text;
      return c.answer;
    });
    rig.m->showGtfsImport(kSampleFeed);
    GtfsImportDialog* dialog = rig.waitForDialog();
    dialog->patterns->setCurrentItem(dialog->patterns->topLevelItem(1));
    // Set by hand, so the clash with the existing file comes about whatever number the dialog
    // proposes.
    dialog->number->setValue(57);
    QTest::mouseClick(dialog->writeButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
    QCoreApplication::processEvents();
    MessageBox::setHook({});
    EXPECT_EQ(asked, QStringLiteral("系統 57 はもうあります。置き換えますか？\n「いいえ」なら空いている系統 58 に書きます。"));
    QFile after(rig.fares.filePath("57.hy3"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    if (c.kept57.isEmpty())
      EXPECT_NE(after.readAll(), "mine");
    else
      EXPECT_EQ(after.readAll(), c.kept57);
    // Only No leaves two route files, 57 and 58. After Cancel there is just the old one, and after
    // Yes just its replacement.
    EXPECT_EQ(QDir(rig.fares.path()).entryList({"*.hy3"}).size(), c.written && QByteArray(c.written) == "58.hy3" ? 2 : 1);
    if (c.written) EXPECT_TRUE(QFile::exists(rig.fares.filePath(c.written))) << c.written;
  }
}

}  // namespace
