// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QtEndian>

#include "NullSupportLibrary.h"
#include "RouteFakes.h"
#include "support/VbError.h"

namespace {
// Drives the route logic from route file to fare board. A test usually writes .hy3 files into a
// temporary folder, calls reset with the route and section as keyed text, then steps or redisplays
// with DispData, and checks the shared state and what the fakes recorded. Reset has to come first,
// because it loads the fare table and sets the current stop that step moves. Sections count from 1
// and g_nCurStop from 0, so section 3 gives 2. The fixture routes hold stop × 100 + position as
// fares, so an expected 303 identifies both stop 3 and position 3.
const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kZero = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSection =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
// A count no fare file can have: the file is damaged.
QString badCount(int n) { return QStringLiteral("停留所の件数が %1 です (1〜301 のはずです)").arg(n); }
}  // namespace

// The route text stays in the state as keyed, while the files are found by its number: "00012"
// opens 12.hy3 and 12tp.csv. The two board names show the order of a reset, first the selecting
// text and then the starting stop.
TEST(Reset, LoadsTheRouteRunsTheLampTestAndShowsTheStartingStop) {
  RouteRig rig;
  rig.settings.txtSelectSound[0] = "set.wav";
  rig.settings.Text2[1] = rig.dir.path();
  rig.writeRoute(12, makeRoute(10));
  rig.controller.reset("00012", "3");

  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_strRoute, "00012");
  EXPECT_EQ(rig.state.g_nStopCount, 10);
  EXPECT_EQ(rig.state.g_nSection, 3);
  EXPECT_EQ(rig.state.g_nCurStop, 2);
  ASSERT_EQ(rig.sound.calls.size(), 1u);
  EXPECT_EQ(rig.sound.calls[0].file, "set.wav");
  EXPECT_EQ(rig.sound.calls[0].channel, "S1");
  EXPECT_FALSE(rig.sound.calls[0].wait);
  ASSERT_EQ(rig.tape.loaded.size(), 1u);
  // FakeTape joins folder and route with nothing between them, and Text2[1] was set without a
  // trailing separator, so the slash expected here has to come from the controller.
  EXPECT_EQ(rig.tape.loaded[0], rig.dir.path() + "/12tp.csv");
  EXPECT_EQ(rig.board.lit.size(), 32u);
  EXPECT_EQ(rig.clock.slept, 3000);
  EXPECT_TRUE(rig.controller.isArmed());
  // Positions before the section keep the 0 of the lamp test; the rest show stop 3.
  EXPECT_EQ(rig.board.fare(1), 0);
  EXPECT_EQ(rig.board.fare(2), 0);
  EXPECT_EQ(rig.board.fare(3), 303);
  EXPECT_EQ(rig.board.fare(32), 332);
  ASSERT_EQ(rig.board.names.size(), 2u);
  EXPECT_EQ(rig.board.names[0], QStringLiteral("系統選別中"));
  EXPECT_EQ(rig.board.names[1], QStringLiteral("停留所3"));
  EXPECT_EQ(rig.state.g_FareTable(10).Chimei, QStringLiteral("停留所10"));
}

// The section is held to 1 through 300 before it is compared with the route. The route has 301
// stops because a section must be less than the stop count: "999" becomes 300, 300 is below 301,
// and no message appears.
TEST(Reset, SectionTextIsClampedAndFolderSeparatorAdded) {
  struct Case {
    QString section;
    int expected;
  } cases[] = {{"", 1}, {"0", 1}, {"1", 1}, {"999", 300}, {"300", 300}, {"301", 300}};
  for (const Case& c : cases) {
    RouteRig rig;
    rig.settings.Text2[0] = rig.dir.path() + "/";  // with a separator: no second one
    rig.writeRoute(5, makeRoute(301));
    rig.controller.reset("5", c.section);
    EXPECT_EQ(rig.state.g_nSection, c.expected) << c.section.toStdString();
    EXPECT_TRUE(rig.messages.texts.empty()) << c.section.toStdString();
  }
}

// An empty route text counts as route 0, so 0.hy3 is opened instead of the keying being refused.
TEST(Reset, EmptyRouteLoadsFileZero) {
  RouteRig rig;
  rig.writeRoute(0, makeRoute(3));
  rig.controller.reset("", "1");
  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所1"));
}

TEST(Reset, RefusalsShowTheirMessageAndKeepThePreviousRoute) {
  RouteRig rig;
  rig.writeRoute(1, makeRoute(20));
  rig.writeRoute(10, makeRoute(10));
  // Two zero bytes are a little-endian count of 0, which gets its own message, unlike the negative
  // counts below.
  rig.writeFile("2.hy3", QByteArray(2, '\0'));
  rig.writeFile("3.hy3", QByteArray("\xfb\xff", 2));                                          // N = -5
  // The count of -1 is followed by two whole records (mid(2) drops the count that writeHy3 put in
  // front), so the refusal must come from the count and not from missing data.
  rig.writeFile("6.hy3", QByteArray("\xff\xff", 2) + DataIo::writeHy3(makeRoute(2)).mid(2));  // N = -1
  rig.writeFile("7.hy3", QByteArray("\x00\x80", 2));                                          // N = -32768
  // The count still says four stops but the last ten bytes are gone, so the file ends inside the
  // data it promises.
  rig.writeFile("4.hy3", DataIo::writeHy3(makeRoute(4)).chopped(10));
  QByteArray tooMany = DataIo::writeHy3(makeRoute(301));
  // Overwrites the count with 302, one past the limit. The next line appends a 302nd record
  // without its own count, so the file is long enough and only the count can be at fault.
  qToLittleEndian<qint16>(302, tooMany.data());
  tooMany += DataIo::writeHy3(makeRoute(1)).mid(2);
  rig.writeFile("5.hy3", tooMany);
  rig.controller.reset("01", "4");
  ASSERT_TRUE(rig.messages.texts.empty());
  // A copy, not a reference: a refused reset that had already overwritten part of the table would
  // show up in the comparison below.
  const DataIo::FareTable loaded = rig.state.g_FareTable;
  const size_t namesBefore = rig.board.names.size();

  struct Case {
    // An empty message means that the exact wording is not checked, only that one non-empty
    // message was shown.
    QString route, section, message;
  } cases[] = {
      {"99", "1", kNoData + "\n探したファイル: " + rig.dir.filePath("99.hy3")},         {"2", "1", kZero},
      {"3", "1", badCount(-5)},     {"6", "1", badCount(-1)},
      {"7", "1", badCount(-32768)}, {"10", "10", kSection},
      {"4", "1", QString()},        {"5", "1", QString()},
  };
  for (const Case& c : cases) {
    rig.messages.texts.clear();
    rig.controller.reset(c.route, c.section);
    ASSERT_EQ(rig.messages.texts.size(), 1u) << c.route.toStdString();
    if (!c.message.isEmpty())
      EXPECT_EQ(rig.messages.texts[0], c.message);
    else
      EXPECT_FALSE(rig.messages.texts[0].isEmpty());
    // Everything still belongs to route "01" at section 4, hence current stop 3. The unchanged
    // number of board names shows that a refusal happens before the selecting text goes up.
    EXPECT_EQ(rig.state.g_strRoute, "01");
    EXPECT_EQ(rig.state.g_nSection, 4);
    EXPECT_EQ(rig.state.g_nStopCount, 20);
    EXPECT_EQ(rig.state.g_nCurStop, 3);
    EXPECT_EQ(rig.state.g_FareTable, loaded);
    EXPECT_EQ(rig.board.names.size(), namesBefore);
  }
  // Section 9 of a ten-stop route is the last one accepted.
  rig.messages.texts.clear();
  // Section 9 passes because 9 < 10, while section 10 was refused above. Row 11 was filled by the
  // 20-stop route, so it must be blanked when only ten stops replace it.
  rig.controller.reset("10", "9");
  EXPECT_TRUE(rig.messages.texts.empty());
  EXPECT_EQ(rig.state.g_FareTable(11), DataIo::StopRecord{});  // the longer route is gone
}

// A missing folder is told apart from a missing route file: the message is the error's
// description, not the no-data text with the path that was searched.
TEST(Reset, MissingFolderReportsTheErrorDescription) {
  RouteRig rig;
  rig.settings.Text2[0] = rig.dir.filePath("gone");
  rig.controller.reset("1", "1");
  ASSERT_EQ(rig.messages.texts.size(), 1u);
  EXPECT_EQ(rig.messages.texts[0], QStringLiteral("パスが見つかりません。"));
}

TEST(Step, MovesWithinTheRouteAndStopsSilentlyAtBothEnds) {
  RouteRig rig;
  rig.settings.txtSelectSound[7] = "step.wav";
  rig.writeRoute(7, makeRoute(10));
  rig.controller.reset("7", "3");
  rig.sound.calls.clear();
  // An argument of 1 steps forward and 0 steps back. From index 2, seven steps reach index 9, the
  // last of ten stops.
  for (int i = 0; i < 7; ++i) rig.controller.step(1);
  EXPECT_EQ(rig.state.g_nCurStop, 9);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所10"));
  EXPECT_EQ(rig.sound.calls.size(), 7u);
  const size_t shown = rig.board.names.size();
  rig.controller.step(1);
  EXPECT_EQ(rig.board.names.size(), shown);
  EXPECT_EQ(rig.sound.calls.size(), 7u);
  for (int i = 0; i < 9; ++i) rig.controller.step(0);
  EXPECT_EQ(rig.state.g_nCurStop, 0);
  rig.controller.step(0);
  EXPECT_EQ(rig.state.g_nCurStop, 0);
  // Seven steps forward and nine back each played one sound; the two attempts past the ends added
  // none.
  EXPECT_EQ(rig.sound.calls.size(), 16u);
  EXPECT_EQ(rig.sound.calls.back().channel, "S2");
  EXPECT_EQ(rig.board.fare(3), 103);
}

TEST(Step, SoundChosenByAColumnOfTheStopArrivedAt) {
  RouteRig rig;
  // Combo1 counts columns from 0, so 39 picks Data[39]. Its value at the stop arrived at picks the
  // sound: 2 plays txtSelectSound[9], the second of the three files set below.
  auto route = makeRoute(4);
  route[1].Data[39] = 2;  // Data(40) of stop 2
  route[2].Data[39] = 4;
  route[3].Data[39] = 0;
  rig.writeRoute(1, route);
  rig.settings.select(OptionArray::Option2, 1);
  rig.settings.select(OptionArray::Option6, 0);
  rig.settings.Combo1 = 39;
  rig.settings.txtSelectSound[8] = "one.wav";
  rig.settings.txtSelectSound[9] = "two.wav";
  rig.settings.txtSelectSound[10] = "three.wav";
  rig.controller.reset("1", "1");
  rig.sound.calls.clear();
  rig.controller.step(1);
  ASSERT_EQ(rig.sound.calls.size(), 1u);
  EXPECT_EQ(rig.sound.calls[0].file, "two.wav");
  EXPECT_TRUE(rig.sound.calls[0].wait);
  // Stops 3 and 4 hold 4 and 0 in that column. Neither value has a sound, so the count stays at
  // one while the display still moves on.
  rig.controller.step(1);
  rig.controller.step(1);
  EXPECT_EQ(rig.sound.calls.size(), 1u);
  EXPECT_EQ(rig.board.names.back(), QStringLiteral("停留所4"));
}

TEST(DispData, LateNightDoublesEveryFareButMinusOne) {
  RouteRig rig;
  auto route = makeRoute(2);
  route[0].Data[0] = 210;
  route[0].Data[1] = -1;
  route[0].Data[2] = 0;
  route[0].Data[3] = 30000;  // doubles past 16 bits: the true value is shown
  route[0].Data[4] = -20000;
  rig.writeRoute(1, route);
  // Set before the reset so that the first display is already doubled. The stored fares are not
  // changed: switching it off and calling DispData again brings back 210.
  rig.controller.setLateNight(true);
  rig.controller.reset("1", "1");
  EXPECT_EQ(rig.board.fare(1), 420);
  EXPECT_EQ(rig.board.fare(2), -1);
  EXPECT_EQ(rig.board.fare(3), 0);
  EXPECT_EQ(rig.board.fare(4), 60000);
  EXPECT_EQ(rig.board.fare(5), -40000);
  rig.controller.setLateNight(false);
  rig.controller.DispData(1);
  EXPECT_EQ(rig.board.fare(1), 210);
}

TEST(DispData, InformationNumbersOverrideFaresLaterRowsWin) {
  RouteRig rig;
  rig.writeRoute(1, makeRoute(3));
  OptionSettings& o = rig.settings;
  // The Combo4 positions count from 0 and board positions from 1, so 4 means position 5. The last
  // entry is a column instead: 149 picks Data(150), which is 250 at stop 1.
  o.Check3 = {1, 1, 1, 1, 1};
  o.Combo4 = {0, 4, 5, 5, 149};  // position at 1, ticket at 5, route and column at 6 (column wins)
  rig.controller.reset("001", "1");
  EXPECT_EQ(std::get<int>(rig.board.values[1]), 0);  // first stop counted from 0
  EXPECT_EQ(rig.board.fare(5), 1);
  EXPECT_EQ(rig.board.fare(6), 100 + 150);
  EXPECT_EQ(rig.board.fare(2), 102);
  rig.controller.step(1);
  EXPECT_EQ(rig.board.fare(1), 1);
  // With the column off, position 6 uncovers the route number beneath it. That one is put on the
  // board as the keyed text, so it is read as a QString and keeps its leading zeros.
  o.Check3[4] = 0;
  o.Check3[3] = 0;
  o.Check3[0] = 2;  // greyed counts as unchecked
  rig.controller.DispData(2);
  EXPECT_EQ(rig.board.fare(1), 201);
  EXPECT_EQ(std::get<QString>(rig.board.values[6]), "001");
}

namespace {
struct RecordingSupport : NullSupportLibrary {
  QStringList drawn;
  void KF4_DrawSeiriken(const QString& path, QPainter&, const QString& stop, const QString& date,
                        const QString& time, int32_t route, int16_t ticket, int16_t n,
                        int16_t company) override {
    drawn << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                 .arg(path, stop, date, time)
                 .arg(route)
                 .arg(ticket)
                 .arg(n)
                 .arg(company);
  }
};
}  // namespace

TEST(DispData, TicketPreviewAndDateRules) {
  RouteRig rig;
  RecordingSupport support;
  // A second controller on the same state and fakes, because the rig's own controller has no
  // support library. The library is declared before it and so outlives it.
  RouteController controller(rig.state, RouteServices{&rig.settings, &rig.board, &rig.panel, &rig.sound,
                                                      &rig.tape, &support, &rig.clock});
  rig.writeRoute(12, makeRoute(3));
  rig.settings.txtSeiriPlgDir = "/plugins/a.4SP";
  controller.reset("0012", "1");
  EXPECT_EQ(rig.panel.clears, 1);
  EXPECT_TRUE(support.drawn.isEmpty());  // preview off: cleared only

  rig.settings.chkUseSeiriPrev = 1;
  rig.panel.company = 2;
  controller.DispData(1);
  ASSERT_EQ(support.drawn.size(), 1);
  // The plug-in receives the route as a number, 12 for the keyed "0012". The date is month first,
  // as the move to 03-08 a day later shows.
  EXPECT_EQ(support.drawn[0], QStringLiteral("/plugins/a.4SP|停留所1|03-07-2026|09:05:03|12|1|1|2"));

  // Kept from the reset across midnight.
  rig.settings.select(OptionArray::Option4, 1);
  // The clock moves a day without a new reset, so the two dates differ and the mode in use can be
  // told from what is drawn.
  rig.clock.fixed = rig.clock.fixed.addDays(1);
  controller.DispData(2);
  EXPECT_TRUE(support.drawn.last().contains("|03-07-2026|"));
  // Fixed date, read at every display.
  rig.settings.select(OptionArray::Option4, 2);
  rig.settings.Label10 = "2009/01/05";
  controller.DispData(2);
  EXPECT_TRUE(support.drawn.last().contains("|2009/01/05|"));
  rig.settings.select(OptionArray::Option4, 0);
  controller.DispData(3);
  EXPECT_TRUE(support.drawn.last().contains("|03-08-2026|"));
}

namespace {
// A plug-in that fails while drawing the ticket, as a damaged one may.
struct FailingSupport : NullSupportLibrary {
  std::function<void()> fail;
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t, int16_t) override {
    fail();
  }
};
}  // namespace

TEST(DispData, AFailureWhileShowingAStopIsReportedByResetAndByStep) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    QString message;
  } cases[] = {
      {"program error", [] { throw VbError::Error(VbError::InvalidPicture); }, VbError::description(481)},
      {"other failure", [] { throw std::runtime_error("描画できません"); }, QStringLiteral("描画できません")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RouteRig rig;
    FailingSupport support;
    // The exception is thrown inside the drawing callback and passes through the panel's
    // drawPreview, so reset and step have to catch it themselves.
    support.fail = c.fail;
    RouteController controller(rig.state, RouteServices{&rig.settings, &rig.board, &rig.panel, &rig.sound,
                                                        &rig.tape, &support, &rig.clock});
    rig.writeRoute(1, makeRoute(3));
    rig.settings.chkUseSeiriPrev = 1;
    controller.reset("1", "1");
    EXPECT_EQ(rig.messages.texts, std::vector<QString>{c.message});
    // The failure strikes after the route is loaded, so the controller stays armed, and the step
    // below still moves to index 1 even though its drawing fails too.
    EXPECT_TRUE(controller.isArmed());
    controller.step(1);
    EXPECT_EQ(rig.messages.texts, (std::vector<QString>{c.message, c.message}));
    EXPECT_EQ(rig.state.g_nCurStop, 1);
  }
}

// The lamp test waits on the program's clock: on a simulated one it costs no real time, the
// lamps stay lit for its three seconds, and a timer due meanwhile fires only once it is over.
TEST(Reset, TheLampTestWaitsThreeSecondsOfTheProgramsClock) {
  RouteRig rig;
  SimulatedClock clock;
  clock.setPumpsApplication(false);
  RouteController controller{rig.state, RouteServices{&rig.settings, &rig.board, &rig.panel, &rig.sound, &rig.tape,
                                                      nullptr, &clock}};
  rig.writeRoute(12, makeRoute(4));
  ClockTimer* meanwhile = clock.createTimer(&clock);
  meanwhile->setSingleShot(true);
  std::vector<std::pair<qint64, size_t>> fired;  // when, and how many names the board had then
  // Records the board's names at the moment of firing: a count of 1 would mean the timer ran
  // during the lamp test, with only the selecting text shown.
  QObject::connect(meanwhile, &ClockTimer::timeout, [&] { fired.push_back({clock.nowMs(), rig.board.names.size()}); });
  meanwhile->start(1000);
  controller.reset("12", "1");
  EXPECT_EQ(clock.nowMs(), 3000);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, 3000);
  EXPECT_EQ(fired[0].second, 2u);  // after the stop was shown
  ASSERT_EQ(rig.board.names.size(), 2u);
  EXPECT_EQ(rig.board.names[1], QStringLiteral("停留所1"));
}

// A three-digit board shows 3636 as 636: a route with such fares says so once a run.
TEST(Reset, FaresBeyondThreeDigitsAreToldOnceARunOnAThreeDigitBoard) {
  struct Case {
    const char* name;
    int digits;
    QStringList told;
  } cases[] = {
      {"three digits", 3,
       {"停留所 3「停留所3」の運賃 3636 円は 3 桁を超え、上の桁が欠けて表示されます。"
        "オプションの「運賃を4桁で表示する」で全桁が出ます"}},
      {"four digits", 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouteRig rig;
    rig.board.digits = c.digits;
    std::vector<DataIo::StopRecord> records(5);
    for (int s = 1; s <= 5; ++s) {
      records[size_t(s - 1)].Chimei = QStringLiteral("停留所%1").arg(s);
      for (int p = 1; p <= 32; ++p) records[size_t(s - 1)].Data[size_t(p - 1)] = int16_t(200 + p);
    }
    // Stop 3 at position 7 and stop 5 at position 1 both exceed 999, yet a single message is
    // expected, and it names stop 3.
    records[2].Data[6] = 3636;
    records[4].Data[0] = 2020;
    rig.writeRoute(36, records);
    // Route 7 takes only the first two stops, whose fares run from 201 to 232, so it gives no
    // cause for a message.
    rig.writeRoute(7, std::vector<DataIo::StopRecord>(records.begin(), records.begin() + 2));
    rig.controller.reset("36", "1");
    rig.controller.reset("36", "2");  // the same route again: told already
    rig.controller.reset("7", "1");   // no fare past 999
    EXPECT_EQ(QStringList(rig.messages.texts.begin(), rig.messages.texts.end()), c.told);
    EXPECT_EQ(rig.board.fare(7), 207);  // stop 1 of route 7 shown as ever
  }
}
