// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundFixtures.h"

#include <gst/gst.h>

#include <QFile>
#include <QtEndian>
#include <cmath>

#include "sound/GstSupport.h"

namespace SoundFixtures {
namespace {

void put32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
void put16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
void putBe32(QByteArray& b, quint32 v) {
  char c[4];
  qToBigEndian(v, c);
  b.append(c, 4);
}
void putVarLen(QByteArray& b, quint32 v) {
  QByteArray rev;
  rev.append(char(v & 0x7F));
  while (v >>= 7) rev.prepend(char(0x80 | (v & 0x7F)));
  b.append(rev);
}

}  // namespace

QByteArray wavBytes(int ms, int rate) {
  const quint32 samples = quint32(qint64(rate) * ms / 1000);
  QByteArray b("RIFF");
  put32(b, 36 + samples * 2);
  b.append("WAVEfmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);
  put32(b, quint32(rate));
  put32(b, quint32(rate) * 2);
  put16(b, 2);
  put16(b, 16);
  b.append("data");
  put32(b, samples * 2);
  for (quint32 i = 0; i < samples; ++i) put16(b, quint16(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate))));
  return b;
}

QByteArray midBytes(int ms) {
  // 480 ticks per quarter at the default 120 bpm: one tick is 500/480 ms.
  const quint32 ticks = quint32(qint64(ms) * 480 / 500);
  QByteArray track;
  track.append("\x00\xC0\x00", 3);      // piano
  track.append("\x00\x90\x3C\x64", 4);  // note on
  putVarLen(track, ticks);
  track.append("\x80\x3C\x40", 3);      // note off
  track.append("\x00\xFF\x2F\x00", 4);  // end of track
  QByteArray b("MThd");
  putBe32(b, 6);
  b.append("\x00\x00\x00\x01\x01\xE0", 6);  // format 0, one track, 480 ticks
  b.append("MTrk");
  putBe32(b, quint32(track.size()));
  b.append(track);
  return b;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeMp3(const QString& path, int ms) {
  GstSupport::ensureInit();
  // 1152 samples per mp3 frame at 44.1 kHz.
  const int buffers = std::max(1, int(qint64(ms) * 44100 / 1000 / 1152));
  const QString launch =
      QStringLiteral(
          "audiotestsrc num-buffers=%1 samplesperbuffer=1152 ! audio/x-raw,rate=44100,channels=1 ! "
          "lamemp3enc ! filesink location=\"%2\"")
          .arg(buffers)
          .arg(path);
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(launch.toUtf8().constData(), &error);
  if (error) {
    g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    return false;
  }
  GstSupport::Pipeline owner(GST_ELEMENT(gst_object_ref_sink(pipeline)));
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstSupport::Ref<GstBus> bus(gst_element_get_bus(pipeline));
  GstMessage* msg = gst_bus_timed_pop_filtered(bus.get(), 10 * GST_SECOND,
                                               GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
  if (msg) gst_message_unref(msg);
  return ok;
}

}  // namespace SoundFixtures
