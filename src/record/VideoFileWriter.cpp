// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/VideoFileWriter.h"

#include <gst/app/gstappsrc.h>
#include <sys/stat.h>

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
// At 48 kHz stereo 16-bit the sound takes 192,000 bytes a second, so 1 MiB holds about 5.5 seconds
// before a push waits.
constexpr guint64 kAudioQueueBytes = 1ull << 20;
// Writing out the last frames of a long VP9 video takes a few seconds at most.
constexpr int kFinishSeconds = 120;

QString tr(const char* text) { return QCoreApplication::translate("VideoFileWriter", text); }

}  // namespace

// A writer destroyed before finish() leaves no temporary behind. After a successful finish()
// m_temporary is empty, so the finished video is not touched.
VideoFileWriter::~VideoFileWriter() { abandon(); }

QSize VideoFileWriter::evenSize(const QSize& size) {
  // Adding one and halving in whole numbers rounds up: 101 gives 102 / 2 * 2 = 102, while 100
  // gives 101 / 2 * 2 = 100. Zero and negative sizes are first raised to 2 and stay 2.
  return {(std::max(size.width(), 2) + 1) / 2 * 2, (std::max(size.height(), 2) + 1) / 2 * 2};
}

// Each pointer is nulled once released, so a repeated call does nothing. That matters when
// finish() releases the frames and then fails, because fail() comes here again through abandon().
void VideoFileWriter::releaseFrames() {
  if (m_last) gst_buffer_unref(m_last);
  m_last = nullptr;
  if (m_converter) gst_video_converter_free(m_converter);
  m_converter = nullptr;
}

// Keeps the first reason, since a later failure is often only a consequence of it; open() is what
// clears it. The pipeline is gone afterwards, so a caller must read pendingError() before calling
// this. The result is false so that callers can return it directly.
bool VideoFileWriter::fail(const QString& why) {
  if (m_error.isEmpty()) m_error = why;
  abandon();
  return false;
}

bool VideoFileWriter::open(const QString& path, const QSize& frameSize, int fps) {
  // An unfinished earlier video is dropped first, while m_temporary still names its file.
  abandon();
  m_error.clear();
  m_frames = m_audioFrames = 0;
  m_fps = fps;
  m_size = evenSize(frameSize);
  // Made absolute now, so that finish() renames to the same place even if the working directory
  // has changed since.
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
  // The object is local to open() and would otherwise delete the file on return. From the next
  // lines on, m_temporary carries that duty and abandon() does the removing.
  temporary.setAutoRemove(false);
  if (!temporary.open())
    return fail(tr("%1: 書き込めません (%2)").arg(QDir::toNativeSeparators(path), temporary.errorString()));
  m_temporary = temporary.fileName();
  temporary.close();

  // An encoder without a parser links straight to the muxer: "enc ! mux. ". With a parser p the
  // text becomes "enc ! p ! mux. ".
  auto parsed = [](const QString& e) { return e.isEmpty() ? QString() : e + QStringLiteral(" ! "); };
  const QString description =
      QStringLiteral(
          "appsrc name=video format=time ! %1 ! %2mux. "
          "appsrc name=audio format=time ! audioconvert ! audioresample ! %3 ! %4mux. "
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
  // Plain pointers without a reference of their own: the pipeline keeps the elements alive, so
  // both must be nulled whenever it is closed. The push methods take null to mean that no video is
  // open.
  m_video = video.get();
  m_audio = audio.get();

  // Frames are converted here, once each: a frame repeated costs the encoder only.
  gst_video_info_set_format(&m_rgbInfo, GST_VIDEO_FORMAT_BGRx, guint(m_size.width()), guint(m_size.height()));
  gst_video_info_set_format(&m_yuvInfo, GST_VIDEO_FORMAT_I420, guint(m_size.width()), guint(m_size.height()));
  for (GstVideoInfo* info : {&m_rgbInfo, &m_yuvInfo}) {
    // The caps made from m_yuvInfo below carry this rate, so it must be set before them.
    GST_VIDEO_INFO_FPS_N(info) = fps;
    GST_VIDEO_INFO_FPS_D(info) = 1;
  }
  // Flat lamp colours: dithering would only add noise for the encoder.
  m_converter = gst_video_converter_new(&m_rgbInfo, &m_yuvInfo,
                                        gst_structure_new("GstVideoConverter", GST_VIDEO_CONVERTER_OPT_DITHER_METHOD,
                                                          GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE, nullptr));
  if (!m_converter) return fail(tr("動画のコマを変換できません"));
  GstCaps* videoCaps = gst_video_info_to_caps(&m_yuvInfo);
  // With "block" set, a push waits once the queue is full instead of growing it. A muxer generally
  // needs data from both streams to advance, so callers should keep pictures and sound roughly in
  // step.
  g_object_set(m_video, "caps", videoCaps, "block", TRUE, "max-bytes", guint64(kVideoQueueBytes), nullptr);
  // The source took its own reference when the property was set; this gives up ours.
  gst_caps_unref(videoCaps);
  GstCaps* audioCaps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout",
                                           G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, PcmMixer::kRate,
                                           "channels", G_TYPE_INT, PcmMixer::kChannels, nullptr);
  g_object_set(m_audio, "caps", audioCaps, "block", TRUE, "max-bytes", guint64(kAudioQueueBytes), nullptr);
  gst_caps_unref(audioCaps);
  g_object_set(sink.get(), "location", QFile::encodeName(m_temporary).constData(), nullptr);

  // Only an immediate failure shows here. An error while the pipeline is running comes out later,
  // through a refused push or in finish().
  if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    const QString why = pendingError();
    return fail(tr("%1: 書き出しを始められません (%2)").arg(QDir::toNativeSeparators(path), why));
  }
  return true;
}

// Does not wait: it takes one error off the bus if there is one. Other messages ahead of it are
// discarded, so this must not be used once finish() is waiting for the end of stream.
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
  // A frame that does not fit is drawn unscaled at the top left over black: a larger one is
  // cropped, a smaller one leaves a border. With open() given 101x75, m_size is 102x76, and a
  // 101x75 frame gets one black column and one black row. A null image gives a wholly black frame.
  if (image.size() != m_size || image.format() != QImage::Format_RGB32) {
    image = QImage(m_size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).drawImage(0, 0, frame);
  }
  // The image's rows as the converter reads them, without a copy.
  GstBuffer* rgb = gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, const_cast<uchar*>(image.constBits()),
                                               gsize(image.sizeInBytes()), 0, gsize(image.sizeInBytes()), nullptr,
                                               nullptr);
  // A copy, because the stride belongs to this image alone: an image can have rows longer than
  // four bytes a pixel.
  GstVideoInfo rgbInfo = m_rgbInfo;
  rgbInfo.stride[0] = int(image.bytesPerLine());
  GstBuffer* yuv = gst_buffer_new_allocate(nullptr, m_yuvInfo.size, nullptr);
  GstVideoFrame in, out;
  const bool mapped = gst_video_frame_map(&in, &rgbInfo, rgb, GST_MAP_READ);
  if (mapped && gst_video_frame_map(&out, &m_yuvInfo, yuv, GST_MAP_WRITE)) {
    gst_video_converter_frame(m_converter, &in, &out);
    gst_video_frame_unmap(&out);
  }
  if (mapped) gst_video_frame_unmap(&in);
  // The wrapper does not own the pixels, so it must be gone before image is destroyed at the end
  // of this method.
  gst_buffer_unref(rgb);
  if (m_last) gst_buffer_unref(m_last);
  m_last = yuv;
  // The push gives its buffer away, so a copy goes out and m_last stays for repeatFrame(). The
  // copy shares the pixel memory but has its own times.
  return pushVideo(gst_buffer_copy(yuv));
}

bool VideoFileWriter::repeatFrame() {
  if (!m_video) return false;
  // With no frame to repeat yet, a null image makes a black one.
  if (!m_last) return pushFrame(QImage());
  // A new buffer on the same memory, for the frame's own time.
  return pushVideo(gst_buffer_copy(m_last));
}

bool VideoFileWriter::pushVideo(GstBuffer* buffer) {
  // Times come from the frame count rather than a running sum, so rounding never builds up. At 30
  // fps frames 1, 2 and 3 start at 33333333, 66666666 and 100000000 ns, and frame 2 lasts 33333334
  // ns to close the gap. m_fps is the divisor and must be above zero.
  GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(m_frames), GST_SECOND, guint64(m_fps));
  GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(m_frames + 1), GST_SECOND, guint64(m_fps)) -
                                GST_BUFFER_PTS(buffer);
  ++m_frames;
  // The source takes ownership of the buffer whatever the result, so it is not released here.
  if (gst_app_src_push_buffer(GST_APP_SRC(m_video), buffer) != GST_FLOW_OK) {
    const QString why = pendingError();
    return fail(tr("動画を書き出せません: %1").arg(why.isEmpty() ? tr("パイプラインが止まりました") : why));
  }
  return true;
}

bool VideoFileWriter::pushAudio(const int16_t* samples, int frames) {
  if (!m_audio) return false;
  // No samples is no failure: the stream simply does not advance.
  if (frames <= 0) return true;
  // A frame here is one sample for each channel: 1600 frames, the sound of one picture at 30 fps,
  // are 6400 bytes.
  const gsize bytes = gsize(frames) * PcmMixer::kChannels * sizeof(int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  // The samples are copied, so the caller may reuse its array at once.
  gst_buffer_fill(buffer, 0, samples, bytes);
  // Sound is timed by its own count from zero, independently of the pictures. The two stay
  // together only if the caller pushes as much sound as the pictures last.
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
  // After an earlier failure the pipeline is already closed, and the reason kept from then is
  // reported again.
  if (!m_pipeline) return fail(m_error.isEmpty() ? tr("書き出しは始まっていません") : m_error);
  // Both streams must be ended, as the muxer completes the file only when each of its inputs has.
  gst_app_src_end_of_stream(GST_APP_SRC(m_video));
  gst_app_src_end_of_stream(GST_APP_SRC(m_audio));
  GstSupport::Ref<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
  // The end of stream is posted once the file sink has received everything. A null message means
  // the time ran out.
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
  releaseFrames();
  // The rename below is not reached, so a failed video never replaces an older file at the target.
  if (!why.isEmpty()) return fail(tr("%1: %2").arg(QDir::toNativeSeparators(m_target), why));
  // The temporary was made for the owner alone; the video gets what a new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(QFile::encodeName(m_temporary).constData(), 0666 & ~mask);
  // rename() replaces an older file of the name in one step.
  if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
    return fail(tr("%1: 名前を付けられません (%2)")
                    .arg(QDir::toNativeSeparators(m_target), QString::fromLocal8Bit(std::strerror(errno))));
  // The file now has its final name; with this empty, a later abandon() has nothing to remove.
  m_temporary.clear();
  return true;
}

// May be called at any time and repeatedly. The pipeline is closed before the file it writes is
// removed. m_error stays, so error() still answers after a failure.
void VideoFileWriter::abandon() {
  m_pipeline.close();
  m_video = m_audio = nullptr;
  releaseFrames();
  if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
  m_temporary.clear();
}
