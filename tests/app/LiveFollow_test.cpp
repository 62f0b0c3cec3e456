// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program following a vehicle of a served feed on the sample route 57, and the live
// trip list of the command line.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

#include "AppFakes.h"
#include "LiveFeedServer.h"
#include "app/LiveFollowing.h"
#include "app/LiveList.h"
#include "app/Metrica.h"
#include "app/TripList.h"
#include "route/RouteController.h"
#include "route/frmCtl.h"
#include "trip/LiveFollower.h"
#include "trip/LivePage.h"
#include "trip/frmTrip.h"

using namespace LiveTest;

namespace {

const QString kTrip = QStringLiteral("21000-0-平日（月～金）-001");
const std::string kTripUtf8 = kTrip.toStdString();
const QString kSecret = QStringLiteral("KEY-77e1c0");

// Route 57's script: an opening line, then one stepping line a stop.
struct ScriptTape : AnnouncementTape {
  std::vector<int> flags;
  int pos = 0;
  std::vector<int> spoken;
  int stops = 0;
  TapePanel* panel = nullptr;
  void setPanel(TapePanel* p) override { panel = p; }
  void InitTape() override {
    panel->setTapeFrameEnabled(true);
    panel->setTapeButtonsEnabled(true);
  }
  void LoadTape(const QString&, const QString&) override {
    flags = {0};
    flags.insert(flags.end(), 20, 1);
    pos = 0;
  }
  void NextTape() override {
    if (pos >= int(flags.size())) return;
    spoken.push_back(++pos);
  }
  void StopTape() override { ++stops; }
  int GetTapePos() const override { return pos; }
  int GetTapeCount() const override { return int(flags.size()); }
  int GetTapeStepFlag(int p) const override { return p >= 1 && p <= GetTapeCount() ? flags[size_t(p - 1)] : 0; }
  bool tapeUsable() const override { return true; }
};

struct Rig {
  FeedServer server;
  ScriptTape* tape = nullptr;
  std::unique_ptr<Metrica> m;
  Rig() {
    Metrica::Services s = fakeServices();
    auto t = std::make_unique<ScriptTape>();
    tape = t.get();
    s.tape = std::move(t);
    m = startedProgram(std::move(s));
    m->settings.Text2[0] = QStringLiteral(ZIR4_DATA_DIR "/samples");
  }
  qint64 now() const { return m->clock().wallTime().toSecsSinceEpoch(); }
  QString url() const { return server.url("/rt/vehicles?acl:consumerKey=" + kSecret); }
  QByteArray at(unsigned sequence, Status status) const {
    return FeedBuilder(quint64(now()))
        .vehicle({kTripUtf8, "bus-57-3", sequence, {}, status, quint64(now() - 8), "21000-0"})
        .vehicle({"elsewhere", "bus-9", 2u, {}, Status::StoppedAt, quint64(now())})
        .bytes();
  }
  LiveFollower& follower() { return m->live().follower(); }
  void read(const QByteArray& feed) {
    server.setFeed(feed);
    QSignalSpy spy(&follower(), &LiveFollower::readDone);
    follower().pollNow();
    ASSERT_TRUE(spy.wait(5000));
  }
  int record() { return m->panel().controller().currentRecord(); }
  // Keys route 57 on the panel and shows the 運行 window's ライブ page; null without one.
  LivePage* showLivePage() {
    frmCtl& panel = m->panel();
    for (int key : {10, 5, 7}) QTest::mouseClick(panel.CommandButton1[size_t(key)], Qt::LeftButton);
    frmTrip& w = m->showTripWindow();
    LivePage* page = m->live().page();
    if (page) w.showMode(page);
    return page;
  }
};

// Route 57 beside a timetable over the size read on the window's thread: the sample's trips,
// then copies of them under other ids.
void writeLargeTimetable(const QTemporaryDir& dir) {
  for (const QString name : {"57.hy3", "57tp.csv"})
    ASSERT_TRUE(QFile::copy(ZIR4_DATA_DIR "/samples/" + name, dir.filePath(name)));
  QFile sample(ZIR4_DATA_DIR "/samples/57tt.csv");
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = sample.readAll().split('\n');
  QByteArray big = lines[0] + '\n';
  for (int copy = 0; big.size() <= (1 << 20); ++copy)
    for (qsizetype i = 1; i < lines.size(); ++i)
      if (!lines[i].isEmpty()) big += (copy ? "copy" + QByteArray::number(copy) + "-" : QByteArray()) + lines[i] + '\n';
  QFile timetable(dir.filePath("57tt.csv"));
  ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
  timetable.write(big);
}

// Route 57's sample trips after more trips than a list holds: "f0", "f1", … of route_id
// "early", each of two stops, all departing before the sample's first, in the order of their
// numbers.
void writeCrowdedTimetable(const QTemporaryDir& dir, int early) {
  for (const QString name : {"57.hy3", "57tp.csv"})
    ASSERT_TRUE(QFile::copy(ZIR4_DATA_DIR "/samples/" + name, dir.filePath(name)));
  QFile sample(ZIR4_DATA_DIR "/samples/57tt.csv");
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  QByteArray crowded = sample.readAll();
  for (int t = 0; t < early; ++t) {
    const QByteArray id = "f" + QByteArray::number(t),
                     at = Timetable::formatTime(3 * 3600 + int(qint64(t) * 3 * 3600 / early)).toLatin1();
    crowded += id + ",wd,h,1," + at + "," + at + ",s1,1,early\n" + id + ",wd,h,2," + at + "," + at + ",s2,2,early\n";
  }
  QFile timetable(dir.filePath("57tt.csv"));
  ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
  timetable.write(crowded);
}

}  // namespace

TEST(LiveFollow, TheBoardAndTheTapeFollowTheServedVehicle) {
  Rig rig;
  rig.server.setFeed(rig.at(0, Status::StoppedAt));
  QSignalSpy first(&rig.follower(), &LiveFollower::readDone);
  QStringList said;
  rig.m->live().follow("57", kTrip, rig.url(), 10, [&](const QString& why) { said << why; });
  ASSERT_EQ(said, QStringList{QString()});  // a small timetable is read at once
  ASSERT_TRUE(first.wait(5000));
  EXPECT_EQ(rig.m->route.g_strRoute, "57");
  EXPECT_EQ(rig.record(), 1);
  EXPECT_EQ(rig.tape->spoken, std::vector<int>{1});  // the opening line
  EXPECT_EQ(rig.follower().pollSeconds(), 10);

  rig.read(rig.at(1, Status::InTransitTo));
  EXPECT_EQ(rig.record(), 2);
  EXPECT_EQ(rig.tape->spoken, (std::vector<int>{1, 2}));  // the next-stop line
  const int stopsBefore = rig.tape->stops;

  // Three stops passed between two reads: the tape steps through them, only the last heard.
  rig.read(rig.at(4, Status::InTransitTo));
  EXPECT_EQ(rig.record(), 5);
  EXPECT_EQ(rig.tape->spoken, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rig.tape->stops - stopsBefore, 2);
  EXPECT_TRUE(rig.follower().statusText().contains("bus-57-3"));
  EXPECT_FALSE(rig.follower().statusText().contains(kSecret));

  // The user's own step pauses the follow before it steps again.
  QTest::mouseClick(rig.m->panel().Command2[1], Qt::LeftButton);
  EXPECT_EQ(rig.follower().state(), LiveFollower::State::Paused);
  EXPECT_EQ(rig.record(), 6);
}

TEST(LiveFollow, ThePageListsTheRoutesTripsAndFollowsTheChosenOne) {
  Rig rig;
  rig.m->extra.liveUrl = rig.url();
  rig.server.setFeed(rig.at(2, Status::IncomingAt));
  LivePage* page = rig.showLivePage();
  ASSERT_NE(page, nullptr);
  frmTrip& w = rig.m->tripWindow();
  EXPECT_EQ(page->address(), rig.url());  // as kept, key and all
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->lstLive->topLevelItemCount() > 0; }, 5000));
  ASSERT_EQ(page->lstLive->topLevelItemCount(), 1);  // the other route's bus is not listed
  QTreeWidgetItem* row = page->lstLive->topLevelItem(0);
  EXPECT_EQ(row->text(0), kTrip);
  EXPECT_EQ(row->text(1), "bus-57-3");
  EXPECT_TRUE(row->text(2).startsWith("3")) << row->text(2).toStdString();
  EXPECT_EQ(row->text(3), "INCOMING_AT");
  EXPECT_FALSE(page->lblStatus->text().contains(kSecret));
  EXPECT_FALSE(w.windowTitle().contains(kSecret));

  ASSERT_TRUE(page->selectTrip(kTrip));
  QSignalSpy read(&rig.follower(), &LiveFollower::readDone);
  QTest::mouseClick(page->cmdFollow, Qt::LeftButton);
  ASSERT_TRUE(read.wait(5000));
  EXPECT_EQ(rig.follower().state(), LiveFollower::State::Following);
  EXPECT_EQ(rig.record(), 3);
  EXPECT_TRUE(page->lblStatus->text().contains("INCOMING_AT")) << page->lblStatus->text().toStdString();
  EXPECT_FALSE(page->lblStatus->text().contains(kSecret));
  // A change of the interval is kept for the next time.
  page->spnPoll->setValue(30);
  EXPECT_EQ(rig.m->extra.livePoll, 30);
}

// A feed's ids reach the page's list and status line as one line each.
TEST(LiveFollow, ThePageShowsAFeedsControlCharactersAsSpaces) {
  Rig rig;
  rig.m->extra.liveUrl = rig.url();
  rig.server.setFeed(FeedBuilder(quint64(rig.now()))
                         .vehicle({kTripUtf8, "bus\t57\n3", 3u, {}, Status::StoppedAt, quint64(rig.now()), "21000-0"})
                         .bytes());
  LivePage* page = rig.showLivePage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->lstLive->topLevelItemCount() > 0; }, 5000));
  EXPECT_EQ(page->lstLive->topLevelItem(0)->text(1), "bus 57 3");
  page->lstLive->setCurrentItem(page->lstLive->topLevelItem(0));
  page->followChosen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->lblStatus->text().contains("bus 57 3"); }, 5000))
      << page->lblStatus->text().toStdString();
}

// The command line's follow (--route N --live URL --trip ID) shows the page, which lists the
// route's trips in the feed once the route is keyed, for a small timetable and a large one.
TEST(LiveFollow, TheCommandLinesFollowListsTheRoutesTripsOnThePage) {
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large);
    Rig rig;
    QTemporaryDir dir;
    if (large) {
      ASSERT_NO_FATAL_FAILURE(writeLargeTimetable(dir));
      rig.m->settings.Text2[0] = dir.path();
    }
    rig.server.setFeed(rig.at(2, Status::IncomingAt));
    rig.m->startup.route = QStringLiteral("57");
    rig.m->startup.trip = kTrip;
    rig.m->startup.live = rig.url();
    rig.m->runStartupRoute();
    LivePage* page = rig.m->live().page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->lstLive->topLevelItemCount() > 0; }, 20000))
        << page->lblRoute->text().toStdString();
    EXPECT_EQ(page->lstLive->topLevelItem(0)->text(0), kTrip);
    EXPECT_EQ(page->lblRoute->text(), "系統 57");
    EXPECT_EQ(rig.follower().state(), LiveFollower::State::Following);
  }
}

// A large timetable is read on a worker: the page says so at once and lists the feed's trip
// once the read is done; the next refresh does not read it again.
TEST(LiveFollow, ThePageReadsALargeTimetableOffTheWindowsThread) {
  Rig rig;
  QTemporaryDir dir;
  ASSERT_NO_FATAL_FAILURE(writeLargeTimetable(dir));
  rig.m->settings.Text2[0] = dir.path();
  rig.m->extra.liveUrl = rig.url();
  rig.server.setFeed(rig.at(2, Status::IncomingAt));
  LivePage* page = rig.showLivePage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->lblRoute->text().contains("読んでいます")) << page->lblRoute->text().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->lstLive->topLevelItemCount() > 0; }, 20000));
  EXPECT_EQ(page->lstLive->topLevelItem(0)->text(0), kTrip);
  EXPECT_EQ(page->lblRoute->text(), "系統 57");
  page->refreshList();
  EXPECT_EQ(page->lblRoute->text(), "系統 57");  // kept, not read anew
}

// A follow of a trip in a large timetable reads it on a worker: the window goes on answering
// and the page says so meanwhile. A newer follow cancels the read, and nothing follows for it;
// the end of the program during a read waits for the worker.
TEST(LiveFollow, AFollowReadsALargeTimetableOffTheWindowsThread) {
  Rig rig;
  QTemporaryDir dir;
  ASSERT_NO_FATAL_FAILURE(writeLargeTimetable(dir));
  rig.m->settings.Text2[0] = dir.path();
  rig.server.setFeed(rig.at(2, Status::IncomingAt));
  frmTrip& w = rig.m->showTripWindow();
  LivePage* page = rig.m->live().page();
  w.showMode(page);
  LiveFollowing& live = rig.m->live();

  QStringList first, second;
  live.follow("57", kTrip, rig.url(), 10, [&](const QString& why) { first << why; });
  EXPECT_TRUE(first.isEmpty());  // not read in place
  EXPECT_TRUE(page->lblStatus->text().contains("読んでいます")) << page->lblStatus->text().toStdString();
  live.follow("57", "nope", rig.url(), 10, [&](const QString& why) { second << why; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !second.isEmpty(); }, 20000));
  EXPECT_TRUE(second.front().contains("nope")) << second.front().toStdString();
  QTest::qWait(50);
  EXPECT_TRUE(first.isEmpty());
  EXPECT_EQ(rig.follower().state(), LiveFollower::State::Idle);

  QStringList third;
  QSignalSpy read(&rig.follower(), &LiveFollower::readDone);
  live.follow("57", kTrip, rig.url(), 10, [&](const QString& why) { third << why; });
  ASSERT_TRUE(read.wait(20000));
  EXPECT_EQ(third, QStringList{QString()});
  EXPECT_EQ(rig.follower().state(), LiveFollower::State::Following);
  EXPECT_EQ(rig.record(), 3);
  EXPECT_FALSE(page->lblStatus->text().contains("読んでいます"));

  live.follow("57", kTrip, rig.url(), 10, [&](const QString&) { ADD_FAILURE() << "said after the end"; });
  rig.m.reset();
}

TEST(LiveFollow, TheCommandLineListsTheRoutesTripsInTheFeed) {
  FeedServer server;
  const qint64 now = 1700000000;
  server.setFeed(FeedBuilder(quint64(now))
                     .vehicle({kTripUtf8, "bus-57-3", 5u, {}, Status::StoppedAt, quint64(now - 12), "21000-0"})
                     .vehicle({"elsewhere", "bus-9", 2u, {}, Status::StoppedAt, quint64(now)})
                     .tripUpdate("21000-0-平日（月～金）-002", {{7u, {}, now + 60}}, quint64(now - 3))
                     .bytes());
  const QString url = server.url("/vp?key=" + kSecret);
  QString out, err;
  {
    QTextStream o(&out), e(&err);
    EXPECT_EQ(LiveList::print(ZIR4_DATA_DIR "/samples", "57", url, now, o, e), 0) << err.toStdString();
  }
  EXPECT_EQ(out, kTrip + "\tbus-57-3\t6\tSTOPPED_AT\t12\n" + "21000-0-平日（月～金）-002\t-\t8\tTRIP_UPDATE\t3\n");
  for (const Answer& a : {Answer{503, {}}, Answer{200, "garbage " + kSecret.toUtf8()}}) {
    server.setAnswer(a);
    out.clear();
    err.clear();
    QTextStream o(&out), e(&err);
    EXPECT_EQ(LiveList::print(ZIR4_DATA_DIR "/samples", "57", url, now, o, e), 1);
    e.flush();
    EXPECT_TRUE(err.contains(server.url("/vp"))) << err.toStdString();
    EXPECT_FALSE(err.contains(kSecret));
    EXPECT_TRUE(out.isEmpty());
  }
}

// A timetable of more trips than a list holds, the sample's own trips after them all: the live
// list still knows the feed's trips of the timetable, and the route's other trips by route_id.
TEST(LiveFollow, TheCommandLineListKnowsTheFeedsTripsOfACrowdedTimetable) {
  QTemporaryDir dir;
  ASSERT_NO_FATAL_FAILURE(writeCrowdedTimetable(dir, int(Timetable::kMostTripsListed) + 10));
  FeedServer server;
  const qint64 now = 1700000000;
  server.setFeed(FeedBuilder(quint64(now))
                     .vehicle({kTripUtf8, "bus-57-3", 5u, {}, Status::StoppedAt, quint64(now - 12), "21000-0"})
                     .vehicle({"unknown", "bus-8", 2u, {}, Status::StoppedAt, quint64(now), "21000-0"})
                     .vehicle({"elsewhere", "bus-9", 2u, {}, Status::StoppedAt, quint64(now), "other"})
                     .tripUpdate("f5003", {{2u, {}, now + 60}}, quint64(now - 3))
                     .bytes());
  QString out, err;
  {
    QTextStream o(&out), e(&err);
    EXPECT_EQ(LiveList::print(dir.path(), "57", server.url(), now, o, e), 0) << err.toStdString();
  }
  EXPECT_EQ(out.toStdString(), (kTrip + "\tbus-57-3\t6\tSTOPPED_AT\t12\n" + "unknown\tbus-8\t-\tSTOPPED_AT\t0\n" +
                                "f5003\t-\t2\tTRIP_UPDATE\t3\n")
                                   .toStdString());
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

// The page on a timetable of more trips than a list holds lists the feed's trips after them as
// a whole read would: by their stops, and the route's other trips by route_id. A refresh of
// the same feed reads nothing; a trip the feed names anew is read on a worker, and hiding the
// window or quitting ends that read; a trip the file does not hold is not read for.
TEST(LiveFollow, ThePageKnowsTheFeedsTripsOfACrowdedTimetable) {
  const int early[] = {int(Timetable::kMostTripsListed) + 10, 30000};  // read in place, on a worker
  for (const int count : early) {
    SCOPED_TRACE(count);
    Rig rig;
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(writeCrowdedTimetable(dir, count));
    rig.m->settings.Text2[0] = dir.path();
    rig.m->extra.liveUrl = rig.url();
    const QString last = "f" + QString::number(count - 1), next = "f" + QString::number(count - 2);
    FeedBuilder feed(quint64(rig.now()));
    feed.vehicle({kTripUtf8, "bus-57-3", 5u, {}, Status::StoppedAt, quint64(rig.now()), "21000-0"})
        .vehicle({"unknown", "bus-8", 2u, {}, Status::StoppedAt, quint64(rig.now()), "21000-0"})
        .vehicle({"elsewhere", "bus-9", 2u, {}, Status::StoppedAt, quint64(rig.now()), "other"})
        .tripUpdate(last.toStdString(), {{2u, {}, rig.now() + 60}}, quint64(rig.now()));
    rig.server.setFeed(feed.bytes());
    LivePage* page = rig.showLivePage();
    ASSERT_NE(page, nullptr);
    frmTrip& w = rig.m->tripWindow();
    auto rows = [&] {
      QStringList out;
      for (int i = 0; i < page->lstLive->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = page->lstLive->topLevelItem(i);
        out << row->text(0) + " " + row->text(2).section(' ', 0, 0) + " " + row->text(3);
      }
      return out.join(" | ").toStdString();
    };
    std::string expected =
        (kTrip + " 6 STOPPED_AT | unknown 不明 STOPPED_AT | " + last + " 2 TRIP_UPDATE").toStdString();
    QTest::qWaitFor([&] { return rows() == expected; }, 20000);
    ASSERT_EQ(rows(), expected);
    ASSERT_FALSE(rig.m->live().readingFeedTrips());

    QSignalSpy listed(page->lstLive->model(), &QAbstractItemModel::modelReset);
    page->refreshList();
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(rig.m->live().readingFeedTrips());

    // A trip of another route is known not to be in the file without reading it.
    feed.vehicle({"elsewhere-2", "bus-10", 2u, {}, Status::StoppedAt, quint64(rig.now()), "other-2"});
    rig.server.setFeed(feed.bytes());
    page->refreshList();
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(rig.m->live().readingFeedTrips());

    feed.tripUpdate(next.toStdString(), {{1u, {}, rig.now() + 60}}, quint64(rig.now()));
    rig.server.setFeed(feed.bytes());
    page->refreshList();
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_TRUE(rig.m->live().readingFeedTrips());
    expected += " | " + next.toStdString() + " 1 TRIP_UPDATE";
    QTest::qWaitFor([&] { return rows() == expected; }, 20000);
    EXPECT_EQ(rows(), expected);

    feed.tripUpdate("f" + std::to_string(count - 3), {{1u, {}, rig.now() + 60}}, quint64(rig.now()));
    rig.server.setFeed(feed.bytes());
    page->refreshList();
    ASSERT_TRUE(listed.wait(5000));
    ASSERT_TRUE(rig.m->live().readingFeedTrips());
    w.hide();
    EXPECT_FALSE(rig.m->live().readingFeedTrips());
    w.show();  // lists anew, and reads again what the hidden page no longer waited for
    ASSERT_TRUE(listed.wait(5000));
    ASSERT_TRUE(rig.m->live().readingFeedTrips());
    rig.m.reset();  // during a read
  }
}

// Both lists of trips print to a terminal: a control character from a timetable or a feed is
// shown as the same escape in each, never obeyed and never splitting a line.
TEST(TerminalLists, ShowControlCharactersAsTheSameEscapes) {
  struct Case {
    QString raw, shown;
  } cases[] = {
      {QStringLiteral("a\x1b]0;x\x07" "b"), QStringLiteral("a\\x1B]0;x\\x07b")},
      {QStringLiteral("to\tC"), QStringLiteral("to\\x09C")},
      {QString::fromUtf8("n\0\r\n", 4), QStringLiteral("n\\x00\\x0D\\x0A")},
      {QStringLiteral("x\u0085y\u009bz"), QStringLiteral("x\\u0085y\\u009Bz")},
      {QStringLiteral("平日"), QStringLiteral("平日")},
  };
  QTemporaryDir dir;
  QFile timetable(dir.filePath("3tt.csv"));
  ASSERT_TRUE(timetable.open(QIODevice::WriteOnly));
  timetable.write("trip_id,service_id,headsign,stop_index,arrival,departure\n");
  FeedBuilder feed(1700000000);
  QString tripList, liveList;
  int minute = 0;
  for (const Case& c : cases) {
    const QByteArray quoted = '"' + c.raw.toUtf8().replace('"', "\"\"") + '"';
    const QByteArray at = QStringLiteral("07:%1:00").arg(minute++, 2, 10, QLatin1Char('0')).toLatin1();
    timetable.write(quoted + ",wd,h,1," + at + "," + at + "\n");
    tripList += c.shown + "\t" + QString::fromLatin1(at) + "\th\n";
    // A trip of the route's route_id is listed though its timetable does not know it.
    feed.vehicle({c.raw.toStdString(), c.raw.toStdString(), {}, {}, Status::StoppedAt, 0, "21000-0"});
    liveList += c.shown + "\t" + c.shown + "\t-\tSTOPPED_AT\t0\n";
  }
  timetable.close();
  FeedServer server;
  server.setFeed(feed.bytes());
  QString out, err;
  {
    QTextStream o(&out), e(&err);
    ASSERT_EQ(TripList::print(dir.path(), "3", o, e), 0) << err.toStdString();
  }
  EXPECT_EQ(out.toStdString(), tripList.toStdString());
  out.clear();
  {
    QTextStream o(&out), e(&err);
    ASSERT_EQ(LiveList::print(ZIR4_DATA_DIR "/samples", "57", server.url(), 1700000000, o, e), 0)
        << err.toStdString();
  }
  EXPECT_EQ(out.toStdString(), liveList.toStdString());
}
