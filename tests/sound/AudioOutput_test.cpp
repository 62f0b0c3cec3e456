// SPDX-License-Identifier: GPL-3.0-or-later
// The sink chosen once per run, and the quiet fallback where no device works.
#include "sound/AudioOutput.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "sound/SoundFixtures.h"
#include "sound/mdlSndAPI.h"

using AudioOutput::Candidate;

// Candidates are tried in list order. An unknown element and one that fails on leaving the null
// state are passed over without a notice; the card entry, though it stands before the server one,
// is passed over only when there is no sound card.
TEST(AudioOutput, TheFirstSinkThatOpensIsChosenAndCardSinksNeedACard) {
  const std::vector<Candidate> candidates{
      {QStringLiteral("zir4-no-such-sink"), false},
      {QStringLiteral("fakesink state-error=null-to-ready"), false},  // cannot open its device
      {QStringLiteral("fakesink name=card"), true},
      {QStringLiteral("fakesink name=server"), false},
  };
  int notices = 0;
  const auto notice = [&](const QString&) { ++notices; };
  EXPECT_EQ(AudioOutput::choose(candidates, /*soundCard=*/false, notice), "fakesink name=server");
  EXPECT_EQ(AudioOutput::choose(candidates, /*soundCard=*/true, notice), "fakesink name=card");
  EXPECT_EQ(notices, 0);
}

// The second sink would open, but it needs a card and none is reported, so no candidate is left.
// choose() then returns kSilentSink and calls the notice once with a reason.
TEST(AudioOutput, WithoutAWorkingSinkSoundsKeepTheirLengthInSilenceAndSaySoOnce) {
  std::vector<QString> notices;
  const QString sink = AudioOutput::choose(
      {{QStringLiteral("fakesink state-error=null-to-ready"), false}, {QStringLiteral("fakesink"), true}},
      /*soundCard=*/false, [&](const QString& why) { notices.push_back(why); });
  EXPECT_EQ(sink, AudioOutput::kSilentSink);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_FALSE(notices.front().isEmpty());

  // A waited sound still lasts as long as it would on a device.
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  ASSERT_TRUE(SoundFixtures::writeFile(wav, SoundFixtures::wavBytes(300)));
  mdlSndAPI::GstSoundChannels channels{mdlSndAPI::ChannelOptions{sink, QStringLiteral("zir4test")}};
  QElapsedTimer t;
  t.start();
  channels.PlaySnd(wav, "S1", true, 0);
  // The third argument of PlaySnd makes the call wait, so the elapsed time covers the whole 300 ms
  // tone; 20 ms are allowed for timer inaccuracy.
  EXPECT_GE(t.elapsed(), 300 - 20);
  EXPECT_EQ(channels.state("S1"), mdlSndAPI::GstSoundChannels::State::Ended);
}

// The decision rests on an actual entry, not on the text being non-empty. A card numbered 1 counts
// even without a card 0.
TEST(AudioOutput, ReadsTheKernelsListOfSoundCards) {
  struct Case {
    const char* cards;
    bool listsOne;
  } cases[] = {
      {"", false},
      {"--- no soundcards ---\n", false},
      {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n                      HDA Intel PCH at 0xf7f10000 "
       "irq 32\n",
       true},
      {" 1 [Device         ]: USB-Audio - USB Audio Device\n", true},
  };
  for (const Case& c : cases) EXPECT_EQ(AudioOutput::listsASoundCard(c.cards), c.listsOne) << c.cards;
}
