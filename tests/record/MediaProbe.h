// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a written video back: GStreamer's discoverer for its streams, a decoder for its sound.
#include <gst/app/gstappsink.h>
#include <gst/pbutils/pbutils.h>

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <cmath>
#include <vector>

#include "sound/GstSupport.h"

// What probeMedia learned about one file. While read is false every other field keeps its default,
// so check read first. The frame size, fps, rate and channels describe the first stream of their
// kind, while audioStreams counts them all.
struct MediaInfo {
  bool read = false;
  double seconds = 0;
  QSize frameSize;
  double fps = 0;
  int audioStreams = 0;
  int audioRate = 0;
  int audioChannels = 0;
  QString container;  // caps name of the container
};

inline MediaInfo probeMedia(const QString& path) {
  GstSupport::ensureInit();
  MediaInfo info;
  GError* error = nullptr;
  // Discovery of one file may take at most 30 seconds; GStreamer counts time in nanoseconds, hence
  // GST_SECOND.
  GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, &error);
  if (!discoverer) {
    if (error) g_error_free(error);
    return info;
  }
  // The URI form escapes spaces and other special characters in the path. The string is allocated
  // here and has to be released with g_free.
  gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
  GstDiscovererInfo* found = gst_discoverer_discover_uri(discoverer, uri, &error);
  g_free(uri);
  if (error) g_error_free(error);
  // Discovery can hand back an info object even when it failed, so the result code decides whether
  // the fields may be filled.
  if (found && gst_discoverer_info_get_result(found) == GST_DISCOVERER_OK) {
    info.read = true;
    // Nanoseconds become seconds, and the cast comes first to keep the fraction: 2500000000 gives
    // 2.5.
    info.seconds = double(gst_discoverer_info_get_duration(found)) / GST_SECOND;
    if (GstDiscovererStreamInfo* top = gst_discoverer_info_get_stream_info(found)) {
      if (GstCaps* caps = gst_discoverer_stream_info_get_caps(top)) {
        // The name belongs to the caps, so it is copied into the QString before they are released.
        info.container = QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
        gst_caps_unref(caps);
      }
      gst_discoverer_stream_info_unref(top);
    }
    GList* videos = gst_discoverer_info_get_video_streams(found);
    if (videos) {
      auto* v = GST_DISCOVERER_VIDEO_INFO(videos->data);
      info.frameSize = QSize(int(gst_discoverer_video_info_get_width(v)), int(gst_discoverer_video_info_get_height(v)));
      const guint d = gst_discoverer_video_info_get_framerate_denom(v);
      // The rate is a fraction, such as 30000/1001 for about 29.97. A zero denominator yields 0
      // instead of a division by zero.
      info.fps = d ? double(gst_discoverer_video_info_get_framerate_num(v)) / d : 0;
    }
    // This releases the entries along with the list, so v must not be used past here.
    gst_discoverer_stream_info_list_free(videos);
    GList* audios = gst_discoverer_info_get_audio_streams(found);
    info.audioStreams = int(g_list_length(audios));
    if (audios) {
      auto* a = GST_DISCOVERER_AUDIO_INFO(audios->data);
      info.audioRate = int(gst_discoverer_audio_info_get_sample_rate(a));
      info.audioChannels = int(gst_discoverer_audio_info_get_channels(a));
    }
    gst_discoverer_stream_info_list_free(audios);
  }
  if (found) gst_discoverer_info_unref(found);
  g_object_unref(discoverer);
  return info;
}

// The file's sound decoded to mono 48 kHz 16-bit samples.
inline std::vector<int16_t> decodeSound(const QString& path) {
  std::vector<int16_t> out;
  gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
  // The URI's own percent escapes survive because arg runs once. With sync=false, samples arrive
  // as fast as they decode, not at playback speed.
  GstSupport::Pipeline p = GstSupport::launch(
      QStringLiteral("uridecodebin uri=%1 caps=audio/x-raw ! audioconvert ! audioresample ! "
                     "audio/x-raw,format=S16LE,rate=48000,channels=1 ! appsink name=sink sync=false")
          .arg(QString::fromUtf8(uri)));
  g_free(uri);
  if (!p) return out;
  GstSupport::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(p.get()), "sink"));
  gst_element_set_state(p.get(), GST_STATE_PLAYING);
  // A null sample ends the loop, either at the end of the stream or after 20 seconds without data;
  // whatever was decoded until then is returned.
  while (GstSample* s = gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 20 * GST_SECOND)) {
    GstMapInfo map;
    GstBuffer* b = gst_sample_get_buffer(s);
    if (gst_buffer_map(b, &map, GST_MAP_READ)) {
      const auto* d = reinterpret_cast<const int16_t*>(map.data);
      // The mapped size is in bytes, two per sample: 9600 bytes append 4800 samples, or 0.1
      // seconds.
      out.insert(out.end(), d, d + map.size / 2);
      gst_buffer_unmap(b, &map);
    }
    gst_sample_unref(s);
  }
  return out;
}

// Root mean square of samples [from, to) of a mono track, in full-scale units.
inline double rms(const std::vector<int16_t>& s, qint64 from, qint64 to) {
  // The range is clamped to the track, so -10 to 200 on 100 samples measures 0 to 100. A range
  // left empty returns 0 below, before the division.
  from = std::max<qint64>(0, from);
  to = std::min<qint64>(qint64(s.size()), to);
  if (to <= from) return 0;
  double sum = 0;
  for (qint64 i = from; i < to; ++i) sum += double(s[size_t(i)]) * s[size_t(i)];
  // A constant 16384 gives 0.5.
  return std::sqrt(sum / double(to - from)) / 32768.0;
}

// Frame number n (0-based) of the video as an image.
inline QImage decodeFrame(const QString& path, int n) {
  gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
  // BGRx byte order matches how QImage::Format_RGB32 lies in memory on little-endian machines.
  GstSupport::Pipeline p = GstSupport::launch(
      QStringLiteral("uridecodebin uri=%1 caps=video/x-raw ! videoconvert ! video/x-raw,format=BGRx ! "
                     "appsink name=sink sync=false")
          .arg(QString::fromUtf8(uri)));
  g_free(uri);
  QImage image;
  if (!p) return image;
  GstSupport::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(p.get()), "sink"));
  gst_element_set_state(p.get(), GST_STATE_PLAYING);
  // Frames are counted as they arrive, so everything before n is decoded and dropped. If n lies
  // past the end, the image stays null.
  for (int i = 0; GstSample* s = gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 20 * GST_SECOND); ++i) {
    if (i == n) {
      GstStructure* st = gst_caps_get_structure(gst_sample_get_caps(s), 0);
      int w = 0, h = 0;
      gst_structure_get_int(st, "width", &w);
      gst_structure_get_int(st, "height", &h);
      GstMapInfo map;
      GstBuffer* b = gst_sample_get_buffer(s);
      if (gst_buffer_map(b, &map, GST_MAP_READ)) {
        // QImage only wraps the mapped bytes, so the deep copy must be made before the buffer is
        // unmapped. Each pixel takes four bytes: a 640 pixel row is 2560 bytes.
        image = QImage(map.data, w, h, w * 4, QImage::Format_RGB32).copy();
        gst_buffer_unmap(b, &map);
      }
      // The break skips the release at the bottom of the loop, so this path does its own.
      gst_sample_unref(s);
      break;
    }
    gst_sample_unref(s);
  }
  return image;
}
