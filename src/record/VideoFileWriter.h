// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes frames and a 48 kHz stereo sound track into a video file through GStreamer:
// appsrc (video) and appsrc (audio) → encoders → muxer → a temporary file beside the target,
// renamed to it only once the file is complete. Pushes block while the encoders catch up,
// so the memory held stays flat however long the video is.
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

#include <gst/video/video.h>

#include "sound/GstSupport.h"

class VideoFileWriter {
 public:
  VideoFileWriter() = default;
  ~VideoFileWriter();
  VideoFileWriter(const VideoFileWriter&) = delete;
  VideoFileWriter& operator=(const VideoFileWriter&) = delete;

  // Frame sizes are even (the encoders' colour planes are halved); odd sizes are rounded up.
  static QSize evenSize(const QSize& size);

  // Builds the pipeline for path's container; false with error() set when it cannot.
  bool open(const QString& path, const QSize& frameSize, int fps);
  // The next frame; an image of another size or format is drawn onto the frame's size.
  bool pushFrame(const QImage& frame);
  // The next frame the same as the one before (it is not converted again).
  bool repeatFrame();
  // Interleaved stereo samples at 48 kHz, following those pushed before.
  bool pushAudio(const int16_t* samples, int frames);
  // Ends both streams, waits for the file to be written and renames it to the target.
  bool finish();
  // Removes the temporary file; the target is left as it was.
  void abandon();

  QString error() const { return m_error; }
  QSize frameSize() const { return m_size; }
  qint64 framesPushed() const { return m_frames; }

 private:
  bool fail(const QString& why);
  bool pushVideo(GstBuffer* buffer);
  void releaseFrames();
  // A pipeline error already posted, as text; empty when none.
  QString pendingError();

  GstSupport::Pipeline m_pipeline;
  GstElement* m_video = nullptr;  // owned by m_pipeline
  GstElement* m_audio = nullptr;
  GstVideoConverter* m_converter = nullptr;
  GstVideoInfo m_rgbInfo, m_yuvInfo;
  GstBuffer* m_last = nullptr;  // the last frame as the encoder takes it
  QString m_target, m_temporary, m_error;
  QSize m_size;
  int m_fps = 30;
  qint64 m_frames = 0;
  qint64 m_audioFrames = 0;
};
