// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "AppFakes.h"
#include "app/LazySoundChannels.h"
#include "app/LazySpeechEngine.h"
#include "app/Metrica.h"
#include "app/Platform.h"
#include "board/BoardFakes.h"
#include "options/frmOption.h"

namespace {

// Checks the parts of the program that are made only when needed, namely the speech engine, the
// sound channels and the options dialog, and the choice of Qt platform from three display
// settings. For the deferred parts the tests count creations before and after the first use. The
// fakes write into variables owned by the test, because the fakes themselves belong to the lazy
// wrappers. The platform tests are tables that lead from the settings to the expected answer.
struct CountingEngine : SpeechEngine {
  std::vector<QString>* spoken;
  explicit CountingEngine(std::vector<QString>* s) : spoken(s) {}
  bool speak(const QString& text) override {
    spoken->push_back(text);
    return true;
  }
  void stop() override {}
  // Differs from the idle state the wrapper reports before there is an engine, so the test can
  // tell when the answer comes from here.
  int status() override { return kSpeaking; }
  void adjust(QWidget*, const QString&) override {}
};

TEST(LazySpeechEngine, StartsTheRealEngineOnlyWhenItFirstSpeaks) {
  int created = 0;
  std::vector<QString> spoken;
  // The first function says whether speech can be used at all, the second makes the engine.
  // Calling the factory runs only the first kind of check; the count stays 0 until something is
  // spoken.
  auto factory = LazySpeechEngine::factory([] { return true; },
                                           [&]() -> std::unique_ptr<SpeechEngine> {
                                             ++created;
                                             return std::make_unique<CountingEngine>(&spoken);
                                           });
  std::unique_ptr<SpeechEngine> engine = factory();
  ASSERT_TRUE(engine);
  // Stopping and asking for the status must not start the engine; the wrapper answers idle by
  // itself.
  engine->stop();
  EXPECT_EQ(engine->status(), SpeechEngine::kIdle);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(engine->speak(QStringLiteral("つぎは")));
  EXPECT_TRUE(engine->speak(QStringLiteral("えきまえ")));
  // Two texts but one creation: the first speak() makes the engine and the second uses it again.
  EXPECT_EQ(created, 1);
  EXPECT_EQ(spoken.size(), 2u);
  EXPECT_EQ(engine->status(), SpeechEngine::kSpeaking);
}

TEST(LazySpeechEngine, ReportsAnEngineThatCannotStartAsFailedAndNoEngineWhenUnusable) {
  // A null pointer from the second function stands for an engine that can't start. speak() then
  // returns false and the status becomes failed, not idle.
  auto failing =
      LazySpeechEngine::factory([] { return true; }, [] { return std::unique_ptr<SpeechEngine>(); });
  std::unique_ptr<SpeechEngine> engine = failing();
  EXPECT_FALSE(engine->speak(QStringLiteral("あ")));
  EXPECT_EQ(engine->status(), SpeechEngine::kFailed);

  // Here the check itself says no, so the caller gets no engine at once instead of a failure at
  // the first announcement.
  auto unusable =
      LazySpeechEngine::factory([] { return false; }, [] { return std::unique_ptr<SpeechEngine>(); });
  EXPECT_EQ(unusable(), nullptr);
}

// The counters are pointers so that they outlive this object, which the lazy wrapper owns. They
// have no default, so both must be set before the first play or close.
struct RecordingSound : SoundChannels {
  int* plays;
  int* closes;
  void PlaySnd(const QString&, const QString&, bool, int) override { ++*plays; }
  void CloseAllSnd() override { ++*closes; }
};

TEST(LazySoundChannels, CreatesTheChannelsOnFirstPlayAndClosesOnlyWhatExists) {
  int created = 0, plays = 0, closes = 0;
  LazySoundChannels sound([&] {
    ++created;
    auto s = std::make_unique<RecordingSound>();
    s->plays = &plays;
    s->closes = &closes;
    return s;
  });
  // With nothing played yet, closing must not create the channels. This call therefore adds
  // nothing to closes, which ends at 1 although CloseAllSnd() runs twice.
  sound.CloseAllSnd();
  EXPECT_EQ(created, 0);
  sound.PlaySnd("a.wav", "S1", false, 0);
  sound.PlaySnd("b.wav", "S2", false, 0);
  sound.CloseAllSnd();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(closes, 1);
}

struct NoTape : AnnouncementTape {
  void LoadTape(const QString&, const QString&) override {}
};

// Looks for the dialog among the top-level widgets by class name, because asking the program
// through options() would build it. Each match adds 1.
int optionDialogs() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->inherits("frmOption");
  return n;
}

TEST(OptionsDialog, IsBuiltOnFirstUseAndThenShowsTheRecordAsItIsByThen) {
  Metrica::Services s = fakeServices();
  s.tape = std::make_unique<NoTape>();
  // Counted before the program starts, so dialogs that already exist in the process don't disturb
  // the result.
  const int before = optionDialogs();
  std::unique_ptr<Metrica> program = startedProgram(std::move(s));
  Metrica& m = *program;
  EXPECT_EQ(optionDialogs(), before);
  // The load reaction's share of the record was done at start-up all the same.
  EXPECT_EQ(m.settings.Label10, QStringLiteral("2026/03/07"));

  // Values changed since (as the settings file does) are not put back to the first entries.
  m.settings.Combo1 = 39;
  m.settings.Combo4[4] = 99;
  frmOption& dialog = m.options();
  EXPECT_EQ(optionDialogs(), before + 1);
  // The second call must return the same dialog, not build another.
  EXPECT_EQ(&m.options(), &dialog);
  EXPECT_EQ(m.settings.Combo1, 39);
  EXPECT_EQ(dialog.Combo1->count(), 150);
  // The list needs its entries before the index is set, since a combo box can't select entry 39
  // while it is empty.
  EXPECT_EQ(dialog.Combo1->currentIndex(), 39);
  EXPECT_EQ(dialog.Combo4[4]->currentIndex(), 99);
  EXPECT_EQ(dialog.Combo2->count(), 12);
  EXPECT_EQ(dialog.Label10->text(), QStringLiteral("2026/03/07"));
}

TEST(Platform, RunsOnXWaylandOnlyWhenWaylandHasItAndTheUserChoseNothing) {
  // An empty expected value means that no preference is given to Qt. "xcb;wayland" makes Qt try X
  // first and fall back to Wayland.
  struct Case {
    const char *qpa, *wayland, *display, *expected;
  };
  const Case cases[] = {
      {"", "wayland-0", ":0", "xcb;wayland"},  // Wayland desktop with XWayland
      {"", "wayland-0", "", ""},               // no XWayland: Qt's own choice
      {"", "", ":0", ""},                      // plain X11
      {"wayland", "wayland-0", ":0", ""},      // the user's choice stands
      {"offscreen", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qpa) + "|" + c.wayland + "|" + c.display);
    EXPECT_EQ(Platform::preferredPlatform({c.qpa, c.wayland, c.display}), QByteArray(c.expected));
  }
}

TEST(Platform, NoDisplayIsKnownBeforeQtWouldAbort) {
  // With no platform chosen, either display will do. A chosen xcb or wayland needs its own
  // display, so wayland with only ":0" lacks one. In a list one usable entry is enough, and
  // offscreen and vnc need no display, even with options after a colon.
  struct Case {
    const char *qpa, *wayland, *display;
    bool lacks;
  };
  const Case cases[] = {
      {"", "", "", true},          {"", "", ":0", false},           {"", "wayland-0", "", true},
      {"xcb", "", "", true},       {"wayland", "wayland-0", "", false}, {"wayland", "", ":0", true},
      {"xcb;wayland", "wayland-0", "", false},                     {"offscreen", "", "", false},
      {"offscreen:configfile=/x.json", "", "", false},            {"vnc", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qpa) + "|" + c.wayland + "|" + c.display);
    EXPECT_EQ(Platform::lacksDisplay({c.qpa, c.wayland, c.display}), c.lacks);
  }
}

}  // namespace
