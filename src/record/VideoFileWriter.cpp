// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/VideoFileWriter.h"

#include <gst/app/gstappsrc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "record/Container.h"
#include "record/PcmMixer.h"

namespace {

// What the sources may hold before a push waits: a few frames of a large board.
constexpr guint64 kVideoQueueBytes = 32ull << 20;
constexpr guint64 kAudioQueueBytes = 1ull << 20;
// Writing out the last frames of a long VP9 video takes a few seconds at most.
constexpr int kFinishSeconds = 120;

QString tr(const char* text) { return QCoreApplication::translate("VideoFileWriter", text); }

}  // namespace

VideoFileWriter::~VideoFileWriter() { abandon(); }

QSize VideoFileWriter::evenSize(const QSize& size) {
  return {(std::max(size.width(), 2) + 1) / 2 * 2, (std::max(size.height(), 2) + 1) / 2 * 2};
}

bool VideoFileWriter::fail(const QString& why) {
  if (m_error.isEmpty()) m_error = why;
  abandon();
  return false;
}

bool VideoFileWriter::open(const QString& path, const QSize& frameSize, int fps) {
  abandon();
  m_error.clear();
  m_frames = m_audioFrames = 0;
  m_fps = fps;
  m_size = evenSize(frameSize);
  m_target = QFileInfo(path).absoluteFilePath();
  const std::optional<Container::Choice> choice = Container::forPath(path);
  if (!choice)
    return fail(tr("%1: 動画の種類が分かりません (使える拡張子: %2)")
                    .arg(QDir::toNativeSeparators(path), Container::knownExtensions()));
  if (QFileInfo(m_target).isDir())
    return fail(tr("%1: フォルダーです").arg(QDir::toNativeSeparators(path)));

  // The temporary sits beside the target so that the rename cannot cross file systems.
  QTemporaryFile temporary(QFileInfo(m_target).absolutePath() + '/' + '.' + QFileInfo(m_target).fileName() +
                           QStringLiteral(".XXXXXX.part"));
  temporary.setAutoRemove(false);
  if (!temporary.open())
    return fail(tr("%1: 書き込めません (%2)").arg(QDir::toNativeSeparators(path), temporary.errorString()));
  m_temporary = temporary.fileName();
  temporary.close();

  auto parsed = [](const QString& e) { return e.isEmpty() ? QString() : e + QStringLiteral(" ! "); };
  const QString description =
      QStringLiteral(
          "appsrc name=video format=time ! queue ! videoconvert n-threads=2 ! video/x-raw,format=I420 ! "
          "%1 ! %2queue ! mux. "
          "appsrc name=audio format=time ! queue ! audioconvert ! audioresample ! %3 ! %4queue ! mux. "
          "%5 name=mux ! filesink name=sink")
          .arg(choice->videoEncoder, parsed(choice->videoParser), choice->audioEncoder,
               parsed(choice->audioParser), choice->muxer);
  GstSupport::ensureInit();
  m_pipeline = GstSupport::launch(description);
  if (!m_pipeline)
    return fail(tr("動画の書き出しに要る GStreamer の要素がありません: %1").arg(description));
  GstBin* bin = GST_BIN(m_pipeline.get());
  GstSupport::Ref<GstElement> video(gst_bin_get_by_name(bin, "video"));
  GstSupport::Ref<GstElement> audio(gst_bin_get_by_name(bin, "audio"));
  GstSupport::Ref<GstElement> sink(gst_bin_get_by_name(bin, "sink"));
  m_video = video.get();
  m_audio = audio.get();

  GstCaps* videoCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT,
                                           m_size.width(), "height", G_TYPE_INT, m_size.height(), "framerate",
                                           GST_TYPE_FRACTION, fps, 1, nullptr);
  g_object_set(m_video, "caps", videoCaps, "block", TRUE, "max-bytes", guint64(kVideoQueueBytes), nullptr);
  gst_caps_unref(videoCaps);
  GstCaps* audioCaps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout",
                                           G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, PcmMixer::kRate,
                                           "channels", G_TYPE_INT, PcmMixer::kChannels, nullptr);
  g_object_set(m_audio, "caps", audioCaps, "block", TRUE, "max-bytes", guint64(kAudioQueueBytes), nullptr);
  gst_caps_unref(audioCaps);
  g_object_set(sink.get(), "location", QFile::encodeName(m_temporary).constData(), nullptr);

  if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    const QString why = pendingError();
    return fail(tr("%1: 書き出しを始められません (%2)").arg(QDir::toNativeSeparators(path), why));
  }
  return true;
}

QString VideoFileWriter::pendingError() {
  if (!m_pipeline) return {};
  GstSupport::Ref<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
  GstMessage* msg = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
  if (!msg) return {};
  GError* error = nullptr;
  gst_message_parse_error(msg, &error, nullptr);
  const QString text = error ? QString::fromUtf8(error->message) : tr("不明な誤り");
  if (error) g_error_free(error);
  gst_message_unref(msg);
  return text;
}

bool VideoFileWriter::pushFrame(const QImage& frame) {
  if (!m_video) return false;
  QImage image = frame;
  if (image.size() != m_size || image.format() != QImage::Format_RGB32) {
    image = QImage(m_size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).drawImage(0, 0, frame);
  }
  const gsize rowBytes = gsize(m_size.width()) * 4;
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, rowBytes * gsize(m_size.height()), nullptr);
  GstMapInfo map;
  gst_buffer_map(buffer, &map, GST_MAP_WRITE);
  for (int y = 0; y < m_size.height(); ++y)
    std::memcpy(map.data + rowBytes * gsize(y), image.constScanLine(y), rowBytes);
  gst_buffer_unmap(buffer, &map);
  GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(m_frames), GST_SECOND, guint64(m_fps));
  GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(m_frames + 1), GST_SECOND, guint64(m_fps)) -
                                GST_BUFFER_PTS(buffer);
  ++m_frames;
  if (gst_app_src_push_buffer(GST_APP_SRC(m_video), buffer) != GST_FLOW_OK) {
    const QString why = pendingError();
    return fail(tr("動画を書き出せません: %1").arg(why.isEmpty() ? tr("パイプラインが止まりました") : why));
  }
  return true;
}

bool VideoFileWriter::pushAudio(const int16_t* samples, int frames) {
  if (!m_audio) return false;
  if (frames <= 0) return true;
  const gsize bytes = gsize(frames) * PcmMixer::kChannels * sizeof(int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  gst_buffer_fill(buffer, 0, samples, bytes);
  GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(m_audioFrames), GST_SECOND, PcmMixer::kRate);
  GST_BUFFER_DURATION(buffer) =
      gst_util_uint64_scale(guint64(m_audioFrames + frames), GST_SECOND, PcmMixer::kRate) - GST_BUFFER_PTS(buffer);
  m_audioFrames += frames;
  if (gst_app_src_push_buffer(GST_APP_SRC(m_audio), buffer) != GST_FLOW_OK) {
    const QString why = pendingError();
    return fail(tr("音を書き出せません: %1").arg(why.isEmpty() ? tr("パイプラインが止まりました") : why));
  }
  return true;
}

bool VideoFileWriter::finish() {
  if (!m_pipeline) return fail(m_error.isEmpty() ? tr("書き出しは始まっていません") : m_error);
  gst_app_src_end_of_stream(GST_APP_SRC(m_video));
  gst_app_src_end_of_stream(GST_APP_SRC(m_audio));
  GstSupport::Ref<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
  GstMessage* msg = gst_bus_timed_pop_filtered(bus.get(), GstClockTime(kFinishSeconds) * GST_SECOND,
                                               GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  QString why;
  if (!msg) {
    why = tr("書き出しが終わりません");
  } else if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
    GError* error = nullptr;
    gst_message_parse_error(msg, &error, nullptr);
    why = error ? QString::fromUtf8(error->message) : tr("不明な誤り");
    if (error) g_error_free(error);
  }
  if (msg) gst_message_unref(msg);
  m_pipeline.close();
  m_video = m_audio = nullptr;
  if (!why.isEmpty()) return fail(tr("%1: %2").arg(QDir::toNativeSeparators(m_target), why));
  // rename() replaces an older file of the name in one step.
  if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
    return fail(tr("%1: 名前を付けられません (%2)")
                    .arg(QDir::toNativeSeparators(m_target), QString::fromLocal8Bit(std::strerror(errno))));
  m_temporary.clear();
  return true;
}

void VideoFileWriter::abandon() {
  m_pipeline.close();
  m_video = m_audio = nullptr;
  if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
  m_temporary.clear();
}
