// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/PcmMixer.h"

#include <gtest/gtest.h>

#include "record/ProgressBar.h"

namespace {

// Samples are interleaved stereo, two per frame: 10 frames hold 20 samples of the same value.
PcmMixer::Clip constant(int16_t value, int frames) {
  return std::make_shared<std::vector<int16_t>>(size_t(frames) * 2, value);
}

// Positions and counts are in frames, so the buffer needs twice count samples.
std::vector<int16_t> render(PcmMixer& m, qint64 from, int count) {
  std::vector<int16_t> out(size_t(count) * 2);
  m.render(from, count, out.data());
  return out;
}

}  // namespace

TEST(PcmMixer, ChannelsAddAndANewSoundEndsTheChannelsLast) {
  PcmMixer m;
  m.start("S1", 0, constant(100, 10));
  m.start("S2", 2, constant(1000, 4));
  m.start("S1", 4, constant(10, 10));  // cuts the first S1 sound at frame 4
  const std::vector<int16_t> out = render(m, 0, 8);
  // S2 covers frames 2 to 5: it adds to 100 first, then to 10 once S1 is replaced at frame 4.
  const int expected[8] = {100, 100, 1100, 1100, 1010, 1010, 10, 10};
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(out[size_t(f) * 2], expected[f]) << f;
    EXPECT_EQ(out[size_t(f) * 2 + 1], expected[f]) << f;
  }
}

TEST(PcmMixer, StopSilencesClipsAtFullScaleAndEndedOnesAreLetGo) {
  PcmMixer m;
  m.start("S1", 0, constant(30000, 100));
  m.start("tape", 0, constant(30000, 100));
  std::vector<int16_t> out = render(m, 0, 2);
  // 30000 + 30000 would overflow 16 bits, so the sum is held at 32767.
  EXPECT_EQ(out[0], INT16_MAX);
  m.stop("tape", 2);
  out = render(m, 2, 2);
  EXPECT_EQ(out[0], 30000);
  m.stopAll(4);
  out = render(m, 4, 4);
  EXPECT_EQ(out, std::vector<int16_t>(8, 0));
  // The clips were 100 frames long, yet rendering past their stop drops them.
  EXPECT_EQ(m.heldClips(), 0);
}

TEST(ProgressBar, ShowsTheShareAndTheTimeLeft) {
  EXPECT_EQ(ProgressBar::line(0, 0, 10), "[..........]   0%");
  // A quarter done in 30000 ms means 120 seconds in total, so 90 remain. Of 10 cells, 2.5 are due
  // and 2 are filled.
  EXPECT_EQ(ProgressBar::line(0.25, 30000, 10), "[##........]  25%  残り 1:30");
  EXPECT_EQ(ProgressBar::line(1, 60000, 10), "[##########] 100%  残り 0:00");
  EXPECT_EQ(ProgressBar::duration(3723000), "1:02:03");
}
