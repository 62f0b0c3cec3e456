// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlM_Tape.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TapeFakes.h"
#include "sound/SoundFixtures.h"
#include "support/Cp932.h"

using mdlM_Tape::Tape;

// Runs a real tape against the fakes, with scripts written to a temporary folder. A test builds a
// tape with makeTape, calls InitTape and then LoadTape, and steps through the lines. Results are
// read from the tape's position and flags and from the shared panel, sound and log, which keep
// their state when one test uses several tapes.
class TapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + '/';
  }
  std::unique_ptr<Tape> makeTape(bool engineAvailable = true) {
    mdlM_Tape::TapeServices s;
    // The services point into the fixture and the engine writes to its log, so a tape must be gone
    // before the fixture is.
    s.support = &support;
    s.sound = &sound;
    s.settings = &settings;
    s.panel = &panel;
    // Missing speech is a factory that returns null, not an empty function.
    if (engineAvailable)
      s.createEngine = [this] { return std::make_unique<FakeEngine>(log); };
    else
      s.createEngine = [] { return std::unique_ptr<SpeechEngine>(); };
    return std::make_unique<Tape>(std::move(s));
  }
  void writeScript(const QString& route, const QString& text) {
    // Route 12 becomes 12tp.csv. The parts are simply joined, so folder has to end with a slash.
    ASSERT_TRUE(SoundFixtures::writeFile(folder + route + "tp.csv", Cp932::encode(text)));
  }
  // A loaded tape of three lines: step flags 1, 0, 1; sound flags 1, 0, 3.
  std::unique_ptr<Tape> loadedTape() {
    writeScript("12", QStringLiteral("一番,1,1\r\n二番,0,0\r\n三番,1,3\r\n"));
    auto tape = makeTape();
    tape->InitTape();
    tape->LoadTape(folder, "12");
    return tape;
  }

  QTemporaryDir dir;
  QString folder;
  FakeSupport support;
  RecordingSound sound;
  FakeTapeSettings settings;
  FakePanel panel;
  EngineLog log;
};

TEST_F(TapeTest, InitShowsWhetherSpeechIsUsable) {
  auto usable = makeTape(true);
  usable->InitTape();
  EXPECT_TRUE(usable->tapeUsable());
  EXPECT_EQ(panel.caption, QStringLiteral("音合使用可"));
  EXPECT_TRUE(panel.frameEnabled);

  // The first tape left the shared panel usable and enabled, so the checks below show a real
  // change.
  auto none = makeTape(false);
  none->InitTape();
  EXPECT_FALSE(none->tapeUsable());
  EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
  EXPECT_FALSE(panel.frameEnabled);

  // The factory would still deliver an engine here; the system's name alone rules speech out.
  support.os = QStringLiteral("Windows Vista");
  auto vista = makeTape(true);
  vista->InitTape();
  EXPECT_FALSE(vista->tapeUsable());
  EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
}

TEST_F(TapeTest, PositionStaysWithinTheScriptAtBothEnds) {
  auto tape = loadedTape();
  EXPECT_EQ(tape->GetTapePos(), 0);
  EXPECT_EQ(tape->GetTapeCount(), 3);
  tape->NextTape();
  EXPECT_EQ(log.spoken, QStringList{"一番"});
  tape->NextTape();
  tape->NextTape();
  tape->NextTape();  // past the end: stays on the last line, silent
  EXPECT_EQ(tape->GetTapePos(), 3);
  EXPECT_EQ(log.spoken, (QStringList{"一番", "二番", "三番"}));
  // The last line's step flag still applies to the "送り" that did not move.
  EXPECT_EQ(tape->GetTapeStepFlag(tape->GetTapePos()), 1);

  tape->BackTape();
  tape->BackTape();
  tape->BackTape();  // below line 1: stays there, silent
  EXPECT_EQ(tape->GetTapePos(), 1);
  EXPECT_EQ(log.spoken, (QStringList{"一番", "二番", "三番", "二番", "一番"}));
  EXPECT_EQ(tape->GetTapeStepFlag(tape->GetTapePos()), 1);
}

TEST_F(TapeTest, BackThenNextRightAfterLoadSpeaksLineTwo) {
  auto tape = loadedTape();
  tape->BackTape();
  EXPECT_EQ(tape->GetTapePos(), 1);
  EXPECT_TRUE(log.spoken.isEmpty());
  EXPECT_TRUE(sound.calls.empty());
  tape->NextTape();
  EXPECT_EQ(log.spoken, QStringList{"二番"});
}

TEST_F(TapeTest, FlagsOutsideTheScriptAreZero) {
  auto tape = loadedTape();
  // Lines count from 1 to 3, so 0 and 4 are the nearest positions outside.
  for (int pos : {-1, 0, 4}) {
    EXPECT_EQ(tape->GetTapeStepFlag(pos), 0);
    EXPECT_EQ(tape->GetTapeSoundFlag(pos), 0);
  }
  EXPECT_EQ(tape->GetTapeSoundFlag(3), 3);
}

TEST_F(TapeTest, AnnouncementSoundsOfBothDirections) {
  // Sound flags by line: 1, 0, 4. selectSound(i) is "snd<i>.wav".
  writeScript("5", QStringLiteral("a,0,1\r\nb,0,0\r\nc,0,4\r\n"));
  const struct {
    bool always, wait;
    std::vector<PlayCall> forward;  // "送り" over lines 1..3
    std::vector<PlayCall> back;     // "戻し" from line 3 to 2 to 1
  } cases[] = {
      {false, true, {{"snd4.wav", "S3", true}}, {{"snd4.wav", "S2", true}}},
      {false, false, {{"snd4.wav", "S3", false}}, {{"snd4.wav", "S2", false}}},
      {true,
       true,
       {{"snd3.wav", "S3", true}, {"snd3.wav", "S3", true}, {"snd3.wav", "S3", true}},
       {{"snd4.wav", "S2", true}}},
  };
  // Without always, stepping forward over the flags 1, 0, 4 plays one sound, snd4.wav on S3. With
  // it, each of the three steps plays snd3.wav, even on the line flagged 4. The two steps back
  // play a single snd4.wav on S2 either way.
  for (const auto& c : cases) {
    settings.always = c.always;
    settings.wait = c.wait;
    auto tape = makeTape();
    tape->InitTape();
    tape->LoadTape(folder, "5");
    // The recorder is shared by all cases, so it is emptied before each direction is measured.
    sound.calls.clear();
    for (int i = 0; i < 3; ++i) tape->NextTape();
    EXPECT_EQ(sound.calls, c.forward) << c.always << c.wait;
    sound.calls.clear();
    tape->BackTape();
    tape->BackTape();
    EXPECT_EQ(sound.calls, c.back) << c.always << c.wait;
  }
}

TEST_F(TapeTest, LoadEnablesTheButtonsOnlyWithSpeech) {
  writeScript("7", QStringLiteral("a,0,0\r\n"));
  auto none = makeTape(false);
  none->InitTape();
  none->LoadTape(folder, "7");
  EXPECT_EQ(none->GetTapeCount(), 1);
  EXPECT_FALSE(panel.buttonsEnabled);
  EXPECT_FALSE(panel.frameEnabled);
  none->NextTape();  // read but never spoken
  EXPECT_TRUE(log.spoken.isEmpty());

  auto usable = makeTape(true);
  usable->InitTape();
  usable->LoadTape(folder, "7");
  EXPECT_TRUE(panel.buttonsEnabled);
  EXPECT_TRUE(panel.frameEnabled);
}

TEST_F(TapeTest, SameScriptTwiceGivesTheSameCount) {
  auto tape = loadedTape();
  // Leaves position 0 first, so the checks show that loading resets the position and replaces the
  // lines: 3, not 6.
  tape->NextTape();
  tape->LoadTape(folder, "12");
  EXPECT_EQ(tape->GetTapeCount(), 3);
  EXPECT_EQ(tape->GetTapePos(), 0);
}

TEST_F(TapeTest, FailedLoadsDisableTheFrameAndKeepWhatTheyMust) {
  auto tape = loadedTape();
  tape->NextTape();
  tape->LoadTape(folder, "99");  // no such file: the old script and position stay
  EXPECT_FALSE(panel.frameEnabled);
  EXPECT_EQ(tape->GetTapeCount(), 3);
  EXPECT_EQ(tape->GetTapePos(), 1);
  EXPECT_FALSE(tape->lastLoadError().isEmpty());

  writeScript("8", QStringLiteral("x,1,2\r\ny,1"));  // short last line: the partly read script stays
  // The failed load before this one left the frame disabled; without setting it again the next
  // check would prove nothing.
  panel.frameEnabled = true;
  tape->LoadTape(folder, "8");
  EXPECT_FALSE(panel.frameEnabled);
  EXPECT_EQ(tape->GetTapeCount(), 2);
  EXPECT_EQ(tape->GetTapePos(), 0);
  EXPECT_EQ(tape->GetTapeStepFlag(2), 1);

  // The tape was initialised with speech, so this shows that LoadTape goes by the system's name as
  // it is now.
  support.os = QStringLiteral("Windows Vista");
  panel.frameEnabled = true;
  tape->LoadTape(folder, "12");  // no speech at all: nothing changes
  EXPECT_TRUE(panel.frameEnabled);
  EXPECT_EQ(tape->GetTapeCount(), 2);
}

TEST_F(TapeTest, SpeakStopsFirstAndAgainWhenTheEngineFails) {
  auto tape = loadedTape();
  tape->NextTape();
  // Each attempt to speak stops the engine first, giving 1. A failed status or a refused text adds
  // a second stop afterwards, so the next two steps give 3 and 5, and StopTape makes it 6.
  EXPECT_EQ(log.stops, 1);
  log.statusValue = SpeechEngine::kFailed;
  tape->NextTape();
  EXPECT_EQ(log.stops, 3);
  log.failSpeak = true;
  tape->NextTape();  // a failing speak ends silently, stopped; the position has moved
  EXPECT_EQ(tape->GetTapePos(), 3);
  EXPECT_EQ(log.stops, 5);

  tape->StopTape();
  EXPECT_EQ(log.stops, 6);
  tape->AdjustTape();
  EXPECT_EQ(log.adjusts, 1);
  EXPECT_EQ(log.adjustTitle, QStringLiteral("音声の調節"));
  // The engine is destroyed here, while the tape itself still exists; the log learns of it from
  // the engine's destructor.
  tape->EndTape();
  EXPECT_TRUE(log.released);
}
