// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "sound/WavFile.h"

namespace {

// The samples of a canonical 44-byte-header PCM file.
std::vector<int16_t> samplesOf(const QByteArray& wav) {
  // Needs at least 44 bytes: a shorter array makes the difference negative, which turns into a
  // huge size_t. A 56-byte file gives (56 - 44) / 2 = 6 samples.
  std::vector<int16_t> out(size_t(wav.size() - 44) / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = qFromLittleEndian<int16_t>(wav.constData() + 44 + 2 * i);
  return out;
}

}  // namespace

TEST(WavFile, WritesTheCanonicalPcmHeaderAndTheSamples) {
  const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 1234};
  const QByteArray wav = WavFile::bytes(samples, 8000);
  ASSERT_EQ(wav.size(), 44 + 12);
  EXPECT_EQ(wav.left(4), "RIFF");
  // The RIFF size leaves out its own field and the four bytes before it: 56 - 8 = 48.
  EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
  EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1);     // mono
  EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 8000u);  // rate
  EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);    // bits
  EXPECT_EQ(wav.mid(36, 4), "data");
  EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 12u);
  EXPECT_EQ(samplesOf(wav), samples);
}

TEST(WavFile, WritesTheSamplePackSoundsAgainByteForByte) {
  for (const char* name : {"key.wav", "step2.wav"}) {
    QFile f(QStringLiteral(ZIR4_DATA_DIR "/samples/sounds/") + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray stored = f.readAll();
    // Whole files are compared, so the stored ones must be mono, 16 bits, 22050 Hz, with the data
    // right after 44 header bytes; an extra chunk would break the match.
    EXPECT_EQ(WavFile::bytes(samplesOf(stored), 22050), stored) << name;
  }
}
