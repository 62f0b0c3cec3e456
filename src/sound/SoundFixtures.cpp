// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundFixtures.h"

#include <gst/gst.h>

#include <QFile>
#include <cmath>

#include "sound/GstSupport.h"
#include "sound/MidiFile.h"
#include "sound/WavFile.h"

namespace SoundFixtures {

QByteArray wavBytes(int ms, int rate) {
  // The 64-bit product avoids overflow: 60000 ms at 44100 Hz is 2646000000, beyond a 32-bit int.
  // 250 ms at 8000 Hz gives 2000 samples.
  std::vector<int16_t> samples(size_t(qint64(rate) * ms / 1000));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / rate));
  return WavFile::bytes(samples, rate);
}

// 250 ms becomes 250 * 480 / 500 = 240 ticks; fractions of a tick are dropped.
QByteArray midBytes(int ms) {
  // A tick is 500/480 ms at the file's 120 bpm.
  return MidiFile::bytes(0, {{60, uint32_t(qint64(ms) * MidiFile::kTicksPerQuarter / 500)}});
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A short write counts as a failure as well as a file that cannot be opened.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeMp3(const QString& path, int ms) {
  // 1152 samples per mp3 frame at 44.1 kHz.
  const int buffers = std::max(1, int(qint64(ms) * 44100 / 1000 / 1152));
  GstSupport::Pipeline pipeline = GstSupport::launch(
      QStringLiteral(
          "audiotestsrc num-buffers=%1 samplesperbuffer=1152 ! audio/x-raw,rate=44100,channels=1 ! "
          "lamemp3enc ! filesink location=\"%2\"")
          .arg(buffers)
          .arg(path));
  if (!pipeline) return false;
  gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
  // The file is complete only at the end of stream, so this blocks for up to ten seconds; the
  // pipeline is closed on return.
  return GstSupport::waitForEnd(pipeline.get(), 10);
}

}  // namespace SoundFixtures
