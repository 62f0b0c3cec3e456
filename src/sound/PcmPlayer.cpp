// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/PcmPlayer.h"

#include <gst/app/gstappsrc.h>

#include <chrono>

PcmPlayer::PcmPlayer(QString audioSink) : m_audioSink(std::move(audioSink)) {}

PcmPlayer::~PcmPlayer() { stop(); }

// Runs on a GStreamer streaming thread, hence the atomics. Only the exchange from -1 stores a
// time, and the probe then removes itself.
GstPadProbeReturn PcmPlayer::onBuffer(GstPad*, GstPadProbeInfo*, gpointer self) {
  auto* p = static_cast<PcmPlayer*>(self);
  qint64 expected = -1;
  if (p->m_firstSampleMs.compare_exchange_strong(expected, p->m_clock.elapsed()))
    p->m_firstSampleNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
  return GST_PAD_PROBE_REMOVE;
}

bool PcmPlayer::start(int sampleRate) {
  GstSupport::ensureInit();
  // The old pipeline must be down before the fields are reset, so that its streaming thread can no
  // longer touch them.
  stop();
  m_failed = false;
  m_ended = false;
  m_pushed = 0;
  m_rate = sampleRate;
  m_firstSampleMs = -1;
  m_firstSampleNs = -1;
  m_clock.start();

  GstElement* pipeline = gst_pipeline_new("speech");
  GstElement* src = gst_element_factory_make("appsrc", "src");
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* sink = GstSupport::makeAudioSink(m_audioSink);
  if (!pipeline || !src || !convert || !resample || !sink) {
    // Nothing is in a bin yet, so each created element is released singly; ref_sink first turns
    // its floating reference into an owned one.
    for (GstElement* e : {pipeline, src, convert, resample, sink})
      if (e) gst_object_unref(gst_object_ref_sink(e));
    m_failed = true;
    return false;
  }
  m_pipeline = GstSupport::Pipeline(GST_ELEMENT(gst_object_ref_sink(pipeline)));
  // The bin takes over the elements, so closing m_pipeline releases them and m_src is never
  // unreferenced by itself.
  gst_bin_add_many(GST_BIN(pipeline), src, convert, resample, sink, nullptr);
  if (!gst_element_link_many(src, convert, resample, sink, nullptr)) {
    m_pipeline.close();
    m_failed = true;
    return false;
  }
  GstCaps* caps =
      gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
                          "interleaved", "rate", G_TYPE_INT, sampleRate, "channels", G_TYPE_INT, 1, nullptr);
  // Raw samples carry no header, so the caps describe them. The time format matches the timestamps
  // that push() sets.
  g_object_set(src, "caps", caps, "format", GST_FORMAT_TIME, "is-live", FALSE, nullptr);
  gst_caps_unref(caps);
  m_src = src;

  // The resampler's output is the last point before the sink, so the latency includes conversion.
  if (GstPad* pad = gst_element_get_static_pad(resample, "src")) {
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &PcmPlayer::onBuffer, this, nullptr);
    gst_object_unref(pad);
  }
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    m_pipeline.close();
    m_src = nullptr;
    m_failed = true;
    return false;
  }
  return true;
}

bool PcmPlayer::push(const int16_t* samples, int count) {
  // An empty chunk is no error while a stream is open; without a stream the result is false.
  if (!m_src || count <= 0) return m_src != nullptr;
  const gsize bytes = gsize(count) * sizeof(int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  gst_buffer_fill(buffer, 0, samples, bytes);
  // The time comes from the running total, so rounding errors do not add up: at 22050 Hz, a chunk
  // after 11025 samples starts at 0.5 s.
  GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(m_pushed), GST_SECOND, guint64(m_rate));
  GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(count), GST_SECOND, guint64(m_rate));
  m_pushed += count;
  // appsrc takes ownership of the buffer even when it refuses it, so there is no unref here.
  if (gst_app_src_push_buffer(GST_APP_SRC(m_src), buffer) != GST_FLOW_OK) {
    m_failed = true;
    return false;
  }
  return true;
}

void PcmPlayer::finish() {
  // The end of stream queues behind the samples already pushed, so they still play out.
  if (m_src) gst_app_src_end_of_stream(GST_APP_SRC(m_src));
}

// Cuts off what is queued and makes m_src null, so later pushes are refused. m_failed stays as it
// is until the next start().
void PcmPlayer::stop() {
  m_pipeline.close();
  m_src = nullptr;
  m_ended = false;
}

// Polls the bus without blocking, so the end is noticed only when someone asks. The result is
// remembered in m_ended and m_failed because a message can be popped only once.
PcmPlayer::State PcmPlayer::state() {
  if (m_failed) return State::Failed;
  if (!m_pipeline) return State::Idle;
  if (!m_ended) {
    GstSupport::Ref<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    while (GstMessage* msg =
               gst_bus_pop_filtered(bus.get(), GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
      if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) m_failed = true;
      m_ended = true;
      gst_message_unref(msg);
    }
  }
  if (m_failed) return State::Failed;
  return m_ended ? State::Ended : State::Playing;
}
