// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays 16-bit mono samples pushed from the program through a pipeline of its own
// (appsrc → audioconvert → audioresample → sink), so speech stops and ends like a channel.
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cstdint>

#include "sound/GstSupport.h"

class PcmPlayer {
 public:
  enum class State { Idle, Playing, Ended, Failed };

  explicit PcmPlayer(QString audioSink = {});
  ~PcmPlayer();
  PcmPlayer(const PcmPlayer&) = delete;
  PcmPlayer& operator=(const PcmPlayer&) = delete;

  // Starts a new stream; false when the pipeline cannot be built.
  bool start(int sampleRate);
  // Queues samples; they play while more are pushed.
  bool push(const int16_t* samples, int count);
  // No more samples for this stream.
  void finish();
  void stop();
  State state();
  // Milliseconds from start() to the first sample reaching the sink, -1 before it does.
  qint64 firstSampleLatencyMs() const { return m_firstSampleMs.load(); }
  // When the first sample reached the sink, in steady-clock nanoseconds; -1 before it does.
  qint64 firstSampleSteadyNs() const { return m_firstSampleNs.load(); }
  qint64 pushedSamples() const { return m_pushed; }

 private:
  static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer self);

  QString m_audioSink;
  GstSupport::Pipeline m_pipeline;
  GstElement* m_src = nullptr;  // owned by m_pipeline
  int m_rate = 0;
  qint64 m_pushed = 0;
  bool m_failed = false;
  bool m_ended = false;
  QElapsedTimer m_clock;
  std::atomic<qint64> m_firstSampleMs{-1};
  std::atomic<qint64> m_firstSampleNs{-1};
};
