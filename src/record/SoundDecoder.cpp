// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SoundDecoder.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "sound/GstSupport.h"

namespace {

// A sound of the board lasts seconds; a file that decodes longer than this is cut there.
constexpr qint64 kLongestFrames = qint64(PcmMixer::kRate) * 600;
// A decoder that hangs on a broken file is given up after this.
constexpr GstClockTime kPullTimeout = 20 * GST_SECOND;
// The wait of a single pull. Between pulls drain looks for an end or an error, and 400 empty pulls
// in a row add up to kPullTimeout.
constexpr GstClockTime kPollInterval = 50 * GST_MSECOND;

// The one format both conversions end in, which is what lets drain read the buffers as int16_t.
// The caller owns the returned caps and must unref them.
GstCaps* trackCaps() {
  return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
                             "interleaved", "rate", G_TYPE_INT, PcmMixer::kRate, "channels", G_TYPE_INT,
                             PcmMixer::kChannels, nullptr);
}

// Runs for elements added at any depth of the pipeline, since the decoder creates its inner
// elements itself. It matches on the factory name because the element's own name is generated.
// With an empty sound font the element keeps its own setting.
void onDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
  const auto* soundFont = static_cast<const QByteArray*>(data);
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory && !soundFont->isEmpty() && qstrcmp(GST_OBJECT_NAME(factory), "fluiddec") == 0)
    g_object_set(element, "soundfont", soundFont->constData(), nullptr);
}

// Takes the error off the bus, so the same error is not reported by a second call. Other messages
// queued before it are discarded.
bool errorPosted(GstElement* pipeline) {
  GstSupport::Ref<GstBus> bus(gst_element_get_bus(pipeline));
  GstMessage* error = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
  if (error) gst_message_unref(error);
  return error != nullptr;
}

// Everything the sink gives until the end of the stream; null on an error.
PcmMixer::Clip drain(GstElement* pipeline, GstElement* sink) {
  auto samples = std::make_shared<std::vector<int16_t>>();
  // Counted in samples, not frames: 48000 * 600 * 2 = 57,600,000.
  const qint64 most = kLongestFrames * PcmMixer::kChannels;
  GstClockTime idle = 0;
  while (qint64(samples->size()) < most) {
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kPollInterval);
    if (!sample) {
      // A broken file posts its error and never ends its stream.
      if (gst_app_sink_is_eos(GST_APP_SINK(sink)) || errorPosted(pipeline)) break;
      // Only uninterrupted waiting counts, as a received sample sets idle back to 0. A slow
      // decoder that keeps delivering is not cut off.
      if ((idle += kPollInterval) >= kPullTimeout) return nullptr;
      continue;
    }
    idle = 0;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      const auto* p = reinterpret_cast<const int16_t*>(map.data);
      samples->insert(samples->end(), p, p + map.size / sizeof(int16_t));
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
  }
  if (errorPosted(pipeline)) return nullptr;
  // An error found inside the loop has already left the bus, so the check above can miss it.
  // Stopping short of the limit without an end of stream still marks it as a failure.
  if (qint64(samples->size()) < most && !gst_app_sink_is_eos(GST_APP_SINK(sink))) return nullptr;
  // The last buffer may run past the limit, as it is appended whole.
  samples->resize(std::min<size_t>(samples->size(), size_t(most)));
  return samples;
}

}  // namespace

SoundDecoder::SoundDecoder(QString soundFont) : m_soundFont(std::move(soundFont)) {}

PcmMixer::Clip SoundDecoder::decode(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile()) return nullptr;
  const QString key = info.absoluteFilePath();
  auto cached = m_cache.find(key);
  // A cached clip counts only while the file's time and size are unchanged, so a replaced sound is
  // decoded again.
  if (cached != m_cache.end() && cached->second.modified == info.lastModified() &&
      cached->second.size == info.size())
    return cached->second.clip;

  GstSupport::ensureInit();
  gchar* uri = gst_filename_to_uri(QFile::encodeName(key).constData(), nullptr);
  if (!uri) return nullptr;
  GstElement* pipeline = gst_pipeline_new(nullptr);
  GstElement* decode = gst_element_factory_make("uridecodebin", nullptr);
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  // A new element carries a floating reference; ref_sink makes it a real one for owner to hold.
  GstSupport::Pipeline owner(pipeline ? GST_ELEMENT(gst_object_ref_sink(pipeline)) : nullptr);
  if (!pipeline || !decode || !convert || !resample || !sink) {
    g_free(uri);
    // These elements are not in the pipeline yet, so owner does not release them. Sinking the
    // floating reference and dropping it frees each one that was made.
    for (GstElement* e : {decode, convert, resample, sink})
      if (e) gst_object_unref(gst_object_ref_sink(e));
    return nullptr;
  }
  gst_bin_add_many(GST_BIN(pipeline), decode, convert, resample, sink, nullptr);
  // decode is left out because it has no audio pad to link yet; the pad-added handler joins it to
  // convert later.
  gst_element_link_many(convert, resample, sink, nullptr);
  GstCaps* caps = trackCaps();
  // Not synchronised: the file decodes as fast as the machine goes.
  g_object_set(sink, "caps", caps, "sync", FALSE, nullptr);
  gst_caps_unref(caps);
  GstCaps* audioOnly = gst_caps_from_string("audio/x-raw");
  g_object_set(decode, "uri", uri, "caps", audioOnly, nullptr);
  gst_caps_unref(audioOnly);
  g_free(uri);
  // The handler gets its own copy of the sound font path, deleted by the closure callback when the
  // connection goes away.
  g_signal_connect_data(pipeline, "deep-element-added", G_CALLBACK(onDeepElementAdded),
                        new QByteArray(m_soundFont.toUtf8()),
                        [](gpointer data, GClosure*) { delete static_cast<QByteArray*>(data); }, GConnectFlags(0));
  // The decoder's audio pad appears once the file is typed; only the first is taken.
  g_signal_connect(decode, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer convert) {
                     GstSupport::Ref<GstPad> in(gst_element_get_static_pad(GST_ELEMENT(convert), "sink"));
                     // A second audio track finds the sink pad already linked and is left
                     // unconnected.
                     if (!gst_pad_is_linked(in.get())) gst_pad_link(pad, in.get());
                   }),
                   convert);

  PcmMixer::Clip clip;
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) clip = drain(pipeline, sink);
  owner.close();
  // A failed decode is stored too, as a null clip, so a broken file costs its waiting time once
  // and is not tried again until it changes.
  m_cache[key] = {info.lastModified(), info.size(), clip};
  return clip;
}

// Brings raw 16-bit mono or stereo samples to the track's format through a short pipeline of its
// own. Null stands for empty or unsupported input as well as for a failure.
PcmMixer::Clip SoundDecoder::convert(const int16_t* samples, qint64 frames, int rate, int channels) {
  if (frames <= 0 || rate <= 0 || channels < 1 || channels > 2) return nullptr;
  GstSupport::ensureInit();
  GstSupport::Pipeline pipeline = GstSupport::launch(
      QStringLiteral("appsrc name=src format=time ! audioconvert ! audioresample ! appsink name=sink sync=false"));
  if (!pipeline) return nullptr;
  GstSupport::Ref<GstElement> src(gst_bin_get_by_name(GST_BIN(pipeline.get()), "src"));
  GstSupport::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
  GstCaps* in = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
                                    "interleaved", "rate", G_TYPE_INT, rate, "channels", G_TYPE_INT, channels,
                                    nullptr);
  GstCaps* out = trackCaps();
  g_object_set(src.get(), "caps", in, nullptr);
  g_object_set(sink.get(), "caps", out, nullptr);
  gst_caps_unref(in);
  gst_caps_unref(out);
  if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return nullptr;
  // One second of mono at 22050 Hz is 22050 * 1 * 2 = 44100 bytes. The fill below copies them, so
  // the caller's array is not needed afterwards.
  const gsize bytes = gsize(frames) * gsize(channels) * sizeof(int16_t);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  gst_buffer_fill(buffer, 0, samples, bytes);
  GST_BUFFER_PTS(buffer) = 0;
  // Frames turned into nanoseconds; the scale function avoids overflow in the multiplication.
  // 11025 frames at 22050 Hz give half a second.
  GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(frames), GST_SECOND, guint64(rate));
  // The push takes over the buffer, so it is not unreferenced here.
  gst_app_src_push_buffer(GST_APP_SRC(src.get()), buffer);
  // Without this drain would never see the stream end and would give up with null after
  // kPullTimeout.
  gst_app_src_end_of_stream(GST_APP_SRC(src.get()));
  return drain(pipeline.get(), sink.get());
}
