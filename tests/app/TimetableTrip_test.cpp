// SPDX-License-Identifier: GPL-3.0-or-later
// A trip of the sample timetable run by the whole program against a clock the test moves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "AppFakes.h"
#include "app/Metrica.h"
#include "app/TripList.h"
#include "board/BoardFakes.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "route/frmCtl.h"
#include "trip/TripRunner.h"
#include "trip/frmTrip.h"
#include "widgets/MessageBox.h"

namespace {

struct MovedClock : FakeClock {
  qint64* ms;
  explicit MovedClock(qint64* m) : ms(m) {}
  void sleep(int d) override { *ms += d; }
  qint64 nowUs() const override { return *ms * 1000; }
};

// A script of the sample's shape: two opening lines, then per stop a stepping line and one that
// follows it in a second language.
struct ScriptTape : AnnouncementTape {
  std::vector<int> flags;
  int pos = 0;
  bool talking = false;
  std::vector<int> spoken;
  TapePanel* panel = nullptr;
  void setPanel(TapePanel* p) override { panel = p; }
  void InitTape() override {
    panel->setTapeFrameEnabled(true);
    panel->setTapeButtonsEnabled(true);
  }
  void LoadTape(const QString&, const QString&) override {
    flags = {0, 0};
    for (int i = 0; i < 19; ++i) flags.insert(flags.end(), {1, 0});
    pos = 0;
  }
  void NextTape() override {
    if (pos >= int(flags.size())) return;
    spoken.push_back(++pos);
    talking = true;
  }
  int GetTapePos() const override { return pos; }
  int GetTapeCount() const override { return int(flags.size()); }
  int GetTapeStepFlag(int p) const override {
    return p >= 1 && p <= GetTapeCount() ? flags[size_t(p - 1)] : 0;
  }
  bool tapeUsable() const override { return true; }
  bool speaking() const override { return talking; }
};

struct Rig {
  qint64 ms = 0;
  ScriptTape* tape = nullptr;
  std::unique_ptr<Metrica> m;
  Rig() {
    Metrica::Services s = fakeServices();
    s.clock = std::make_unique<MovedClock>(&ms);
    auto t = std::make_unique<ScriptTape>();
    tape = t.get();
    s.tape = std::move(t);
    m = startedProgram(std::move(s));
    m->settings.Text2[0] = QStringLiteral(ZIR4_DATA_DIR "/samples");
  }
  // Moves the clock in 20 ms ticks as the timers would fire.
  void run(qint64 forMs) {
    for (qint64 end = ms + forMs; ms < end;) {
      ms += 20;
      m->trips().poll();
      if (ms % 240 == 0) m->trips().tick();
    }
  }
};

TEST(TimetableTrip, TheSampleTripStepsTheBoardAndTheTapeByItself) {
  Rig rig;
  frmCtl& panel = rig.m->panel();
  for (int key : {10, 1, 2}) QTest::mouseClick(panel.CommandButton1[size_t(key)], Qt::LeftButton);
  frmTrip& w = rig.m->tripWindow();
  w.reload();
  ASSERT_EQ(w.lstTrips->topLevelItemCount(), 3);
  EXPECT_EQ(w.lstTrips->topLevelItem(0)->text(0), "07:05:00");
  ASSERT_TRUE(w.selectTrip("12-0705"));
  w.selectSpeed(60);
  w.startChosen();

  TripRunner& runner = rig.m->trips();
  ASSERT_EQ(runner.state(), TripRunner::State::Running);
  EXPECT_EQ(rig.m->route.g_nCurStop, 0);
  EXPECT_EQ(rig.tape->spoken, (std::vector<int>{1}));  // the opening line
  EXPECT_EQ(rig.m->route.g_strRoute, "12");
  rig.run(2000 + 1);  // the lead: first departure
  EXPECT_EQ(rig.m->route.g_nCurStop, 1);
  // The opening's second line was still due: pressed on the way to the stepping line.
  EXPECT_EQ(rig.tape->spoken, (std::vector<int>{1, 2, 3}));
  rig.run(300);
  EXPECT_EQ(rig.tape->spoken.back(), 3);  // not while the line is spoken
  rig.tape->talking = false;
  rig.run(300);
  EXPECT_EQ(rig.tape->spoken.back(), 4);  // the second language follows once the first is done

  rig.run(60'000);  // 60 minutes of timetable at 60×: the whole trip
  EXPECT_EQ(runner.state(), TripRunner::State::Finished);
  EXPECT_EQ(rig.m->route.g_nCurStop, 19);
  EXPECT_EQ(rig.m->board().Degit[1]->Value(), DigitValue(int(rig.m->route.g_FareTable(20).data(1))));
  for (double late : runner.lateness()) EXPECT_LE(late, 20);
}

TEST(TimetableTrip, AClickOnAStepButtonPausesTheTripFirst) {
  Rig rig;
  frmCtl& panel = rig.m->panel();
  for (int key : {10, 1, 2}) QTest::mouseClick(panel.CommandButton1[size_t(key)], Qt::LeftButton);
  frmTrip& w = rig.m->tripWindow();
  w.reload();
  w.selectSpeed(10);
  w.startChosen();
  rig.run(2500);
  ASSERT_EQ(rig.m->route.g_nCurStop, 1);
  QTest::mouseClick(panel.Command2[1], Qt::LeftButton);
  EXPECT_EQ(rig.m->trips().state(), TripRunner::State::Paused);
  EXPECT_EQ(w.lblStatus->text(), "便 12-0705: 手動操作のため一時停止しました");
  EXPECT_EQ(w.cmdPause->text(), "再開");
  rig.run(120'000);
  EXPECT_EQ(rig.m->route.g_nCurStop, 2);  // only the user's step
  // The speed and trip are what the second settings file keeps.
  EXPECT_EQ(rig.m->extra.tripSpeed, 10);
  EXPECT_EQ(rig.m->extra.tripRoute, "12");
  EXPECT_EQ(rig.m->extra.tripId, "12-0705");
  QTest::mouseClick(w.cmdPause, Qt::LeftButton);
  EXPECT_EQ(rig.m->trips().state(), TripRunner::State::Running);
}

// A row is one line: control characters of a timetable's texts are shown as spaces, the trip
// still known by its own id.
TEST(TimetableTrip, TheListShowsEachTripOnOneLine) {
  QTemporaryDir dir;
  for (const QString name : {"12.hy3", "12tp.csv", "12.csv"})
    ASSERT_TRUE(QFile::copy(ZIR4_DATA_DIR "/samples/" + name, dir.filePath(name)));
  QFile timetable(dir.filePath("12tt.csv"));
  ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
  timetable.write("trip_id,service_id,headsign,stop_index,arrival,departure\n"
                  "\"a\nb\",\"w\td\",\"to\r\nC\",1,07:00:00,07:00:00\n\"a\nb\",\"w\td\",\"to\r\nC\",2,07:05:00,07:05:00\n");
  timetable.close();
  Rig rig;
  rig.m->settings.Text2[0] = dir.path();
  frmCtl& panel = rig.m->panel();
  for (int key : {10, 1, 2}) QTest::mouseClick(panel.CommandButton1[size_t(key)], Qt::LeftButton);
  frmTrip& w = rig.m->tripWindow();
  w.reload();
  ASSERT_EQ(w.lstTrips->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = w.lstTrips->topLevelItem(0);
  EXPECT_EQ(row->text(1), "to  C");
  EXPECT_EQ(row->text(2), "a b");
  EXPECT_EQ(row->text(3), "w d");
  EXPECT_EQ(w.chosenTripId(), "a\nb");
}

TEST(TimetableTrip, ARouteWithoutTimetableSaysSo) {
  Rig rig;
  frmCtl& panel = rig.m->panel();
  for (int key : {10, 7}) QTest::mouseClick(panel.CommandButton1[size_t(key)], Qt::LeftButton);
  frmTrip& w = rig.m->tripWindow();
  w.reload();
  EXPECT_EQ(w.lstTrips->topLevelItemCount(), 0);
  EXPECT_TRUE(w.lblRoute->text().startsWith("系統 7 には時刻表")) << w.lblRoute->text().toStdString();
  EXPECT_FALSE(w.cmdStart->isEnabled());
}

// Route 12 with a timetable of more trips than a list holds, all before the sample's own trips;
// padded, it is large enough to be read on a worker.
QByteArray crowdedTimetable(const QTemporaryDir& dir, int padding) {
  for (const QString name : {"12.hy3", "12tp.csv", "12.csv"})
    if (!QFile::copy(ZIR4_DATA_DIR "/samples/" + name, dir.filePath(name))) return {};
  QFile sample(ZIR4_DATA_DIR "/samples/12tt.csv");
  if (!sample.open(QIODevice::ReadOnly)) return {};
  QByteArray big = sample.readAll();
  const QByteArray pad(padding, 'x');
  for (int t = 0; t < int(Timetable::kMostTripsListed) + 1000; ++t) {
    const QByteArray id = "f" + QByteArray::number(t), at = Timetable::formatTime(5 * 3600 + t).toLatin1();
    big += id + ",平日," + pad + ",1," + at + "," + at + "\n" + id + ",平日," + pad + ",2," + at + "," + at + "\n";
  }
  return big;
}

// The command line's trip, later than the window lists: it runs all the same and the window
// lists and chooses it; a bad row anywhere, a trip of one stop or a missing trip is said. A
// large timetable is read on a worker, the windows answering meanwhile; a small one in place.
TEST(TimetableTrip, TheStartRouteRunsItsTripOfACrowdedTimetableOrSaysWhyNot) {
  struct Size {
    int padding;
    bool large;
  };
  struct Case {
    QByteArray tail;
    QString trip;
    QString said;  // empty: the trip runs; "%1": the line of the tail
  };
  for (const Size size : {Size{80, true}, Size{0, false}}) {
    QTemporaryDir dir;
    const QByteArray big = crowdedTimetable(dir, size.padding);
    ASSERT_FALSE(big.isEmpty());
    ASSERT_EQ(big.size() > (1 << 20), size.large);
    const int lines = int(big.count('\n'));
    for (const Case& c : {Case{{}, "12-2350", {}}, Case{"bad,平日,x,1,07:0x:00,07:00:00\n", "12-2350", "%1 行目, 5 列目"},
                          Case{"solo,平日,x,1,07:00:00,07:00:00\n", "solo", "停留所が二つ以上要ります"},
                          Case{{}, "nope", "便「nope」がありません"}}) {
      SCOPED_TRACE(c.trip.toStdString() + (size.large ? " large " : " small ") + c.tail.toStdString());
      QFile timetable(dir.filePath("12tt.csv"));
      ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
      timetable.write(big + c.tail);
      timetable.close();
      Rig rig;
      rig.m->settings.Text2[0] = dir.path();
      rig.m->extra.tripRoute = "12";
      rig.m->extra.tripId = "12-0705";  // chosen last time: not what runs now
      rig.m->startup.route = "12";
      rig.m->startup.trip = c.trip;
      rig.m->startup.speed = 60;
      QStringList said;
      MessageBox::setHook([&](const MessageBox::Shown& s) {
        said << s.text;
        return QMessageBox::Ok;
      });
      rig.m->runStartupRoute();
      TripRunner& runner = rig.m->trips();
      EXPECT_EQ(rig.m->startupTripPending(), size.large);
      if (size.large) {
        EXPECT_TRUE(said.isEmpty());  // not read in place
        EXPECT_EQ(runner.state(), TripRunner::State::Idle);
        // Meanwhile the window is open on the route, its bar showing the read.
        const frmTrip& reading = rig.m->tripWindow();
        EXPECT_TRUE(reading.isVisible());
        EXPECT_EQ(reading.route(), "12");
        EXPECT_TRUE(reading.prgLoad->isVisibleTo(&reading));
        EXPECT_TRUE(reading.lblRoute->text().contains("12tt.csv")) << reading.lblRoute->text().toStdString();
        EXPECT_EQ(reading.chosenSpeed(), 60);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.m->startupTripPending(); }, 20000));
      }
      MessageBox::setHook({});
      if (c.said.isEmpty()) {
        EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
        ASSERT_EQ(runner.state(), TripRunner::State::Running);
        EXPECT_EQ(runner.trip().tripId, c.trip);
        EXPECT_EQ(rig.m->route.g_strRoute, "12");
        frmTrip& w = rig.m->tripWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.lstTrips->topLevelItemCount() > 0; }, 20000));
        // The first trips by departure, and the running one in its place after them, chosen.
        ASSERT_EQ(w.lstTrips->topLevelItemCount(), int(Timetable::kMostTripsListed) + 1);
        EXPECT_EQ(w.lstTrips->topLevelItem(0)->text(2), "f0");
        EXPECT_EQ(w.lstTrips->topLevelItem(int(Timetable::kMostTripsListed))->text(2), c.trip);
        EXPECT_EQ(w.chosenTripId(), c.trip);
        EXPECT_EQ(rig.m->extra.tripId, c.trip);
      } else {
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(c.said.contains("%1") ? c.said.arg(lines + 1) : c.said)) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(dir.filePath("12tt.csv"))));
        EXPECT_EQ(runner.state(), TripRunner::State::Idle);
      }
    }
  }
}

// The user's own step before the read of a large timetable ends keeps the board: the trip read
// is dropped. Quitting during the read waits for the worker and says nothing.
TEST(TimetableTrip, TheUsersStepOrTheQuitDropsTheStartRoutesRead) {
  QTemporaryDir dir;
  const QByteArray big = crowdedTimetable(dir, 80);
  ASSERT_GT(big.size(), 1 << 20);
  QFile timetable(dir.filePath("12tt.csv"));
  ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
  timetable.write(big);
  timetable.close();
  QStringList said;
  MessageBox::setHook([&](const MessageBox::Shown& s) {
    said << s.text;
    return QMessageBox::Ok;
  });
  for (bool quit : {false, true}) {
    Rig rig;
    rig.m->settings.Text2[0] = dir.path();
    rig.m->startup.route = "12";
    rig.m->startup.trip = "12-2350";
    rig.m->runStartupRoute();
    ASSERT_TRUE(rig.m->startupTripPending());
    if (quit) {
      rig.m.reset();
      QTest::qWait(50);
      continue;
    }
    emit rig.m->panel().userIntervened();
    EXPECT_FALSE(rig.m->startupTripPending());
    QTest::qWait(500);  // longer than the read
    EXPECT_EQ(rig.m->trips().state(), TripRunner::State::Idle);
  }
  MessageBox::setHook({});
  EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
}

}  // namespace

namespace {
TEST(TripList, PrintsEachTripOnALineOrSaysWhyNot) {
  QString out, err;
  QTextStream o(&out), e(&err);
  EXPECT_EQ(TripList::print(QStringLiteral(ZIR4_DATA_DIR "/samples"), "012", o, e), 0);
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "12-0705\t07:05:00\t桜ヶ丘ニュータウン");
  EXPECT_EQ(lines[2], "12-2350\t23:50:00\t桜ヶ丘ニュータウン");
  EXPECT_TRUE(err.isEmpty());
  out.clear();
  EXPECT_EQ(TripList::print(QStringLiteral(ZIR4_DATA_DIR "/samples"), "7", o, e), 1);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(err.contains("7tt.csv"));
}

// A list of a huge timetable is its first trips by departure, and says how many there were.
TEST(TripList, ListsTheFirstTripsOfAHugeTimetableAndSaysHowManyThereWere) {
  QTemporaryDir dir;
  QFile file(dir.filePath("3tt.csv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("trip_id,service_id,headsign,stop_index,arrival,departure\n");
  const int trips = int(Timetable::kMostTripsListed) + 3;
  for (int t = trips - 1; t >= 0; --t) {  // the latest first
    const QByteArray at = Timetable::formatTime(6 * 3600 + t * 10).toLatin1();
    file.write("t" + QByteArray::number(t) + ",wd,h,1," + at + "," + at + "\n");
  }
  file.close();
  QString out, err;
  QTextStream o(&out), e(&err);
  ASSERT_EQ(TripList::print(dir.path(), "3", o, e), 0) << err.toStdString();
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), int(Timetable::kMostTripsListed));
  EXPECT_EQ(lines.front(), "t0\t06:00:00\th");
  EXPECT_TRUE(lines.back().startsWith(QStringLiteral("t%1\t").arg(Timetable::kMostTripsListed - 1)));
  EXPECT_TRUE(err.contains(QString::number(trips)) && err.contains("3tt.csv")) << err.toStdString();
}

// Trip ids and headsigns reach the terminal: their control characters are shown as escapes.
TEST(TripList, EscapesControlCharactersAsTheToolDoes) {
  QTemporaryDir dir;
  QFile file(dir.filePath("3tt.csv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("trip_id,service_id,headsign,stop_index,arrival,departure\n"
                        "\"a\x1b]0;x\x07" "b\",wd,\"to\tC\",1,07:00:00,07:00:00\n"
                        "\"a\x1b]0;x\x07" "b\",wd,\"to\tC\",2,07:05:00,07:05:00\n"
                        "\"n\x00\r\",wd,x,1,08:00:00,08:00:00\n\"n\x00\r\",wd,x,2,08:05:00,08:05:00\n",
                        201));
  file.close();
  QString out, err;
  QTextStream o(&out), e(&err);
  ASSERT_EQ(TripList::print(dir.path(), "3", o, e), 0) << err.toStdString();
  EXPECT_EQ(out, QStringLiteral("a\\x1B]0;x\\x07b\t07:00:00\tto\\x09C\nn\\x00\\x0D\t08:00:00\tx\n"));
}
}  // namespace
