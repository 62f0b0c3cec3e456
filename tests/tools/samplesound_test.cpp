// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>

#include "sound/mdlSndAPI.h"

// Every sound of the sample pack plays to its end through the program's own channels (the
// mp3 through its decoder, the mid through the soundfont), so none of them is silently dead.
TEST(SampleSounds, EachPlaysToItsEndOnAChannel) {
  using State = mdlSndAPI::GstSoundChannels::State;
  mdlSndAPI::GstSoundChannels channels{
      mdlSndAPI::ChannelOptions{QStringLiteral("fakesink sync=false"), QStringLiteral("zir4samples")}};
  const QDir sounds(QStringLiteral(ZIR4_DATA_DIR "/samples/sounds"));
  const QStringList files = sounds.entryList(QDir::Files);
  ASSERT_GE(files.size(), 9);
  for (const QString& f : files) {
    channels.PlaySnd(sounds.filePath(f), "S1", true, 0);
    EXPECT_EQ(channels.state("S1"), State::Ended) << f.toStdString();
  }
}
