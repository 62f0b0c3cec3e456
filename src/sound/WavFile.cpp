// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/WavFile.h"

#include <gst/app/gstappsrc.h>

#include <QFile>
#include <QTemporaryDir>

#include "sound/GstSupport.h"

namespace WavFile {

// Encodes mono samples by pushing them through a GStreamer pipeline into a file; the in-memory
// form goes through a temporary file and reads it back. All samples travel as one buffer, followed
// by an end-of-stream that makes the encoder finish.
bool write(const QString& path, const std::vector<int16_t>& samples, int rate) {
  // filesink, not appsink: wavenc seeks back to fill in the sizes once it has seen the end.
  GstSupport::Pipeline pipeline = GstSupport::launch(
      QStringLiteral(
          "appsrc name=pcm format=time ! audio/x-raw,format=S16LE,layout=interleaved,rate=%1,channels=1 ! "
          "wavenc ! filesink name=out")
          .arg(rate));
  if (!pipeline) return false;
  GstSupport::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
  GstSupport::Ref<GstElement> src(gst_bin_get_by_name(GST_BIN(pipeline.get()), "pcm"));
  g_object_set(sink.get(), "location", QFile::encodeName(path).constData(), nullptr);

  // The buffer size is in bytes: 1000 samples need 2000.
  const gsize size = samples.size() * sizeof(int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
  gst_buffer_fill(buffer, 0, samples.data(), size);
  if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
  if (size > 0)
    gst_app_src_push_buffer(GST_APP_SRC(src.get()), buffer);  // takes the buffer
  else
    gst_buffer_unref(buffer);
  // Without this the pipeline would keep waiting for more samples, and waitForEnd would have no
  // end to see.
  gst_app_src_end_of_stream(GST_APP_SRC(src.get()));
  return GstSupport::waitForEnd(pipeline.get(), 10);
}

QByteArray bytes(const std::vector<int16_t>& samples, int rate) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pcm.wav"));
  // The temporary folder is deleted with dir on return, so the whole file must be read into memory
  // before then.
  if (!dir.isValid() || !write(path, samples, rate)) return {};
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace WavFile
