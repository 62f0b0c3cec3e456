// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/GstSupport.h"

#include <mutex>

#include "sound/AudioOutput.h"

namespace GstSupport {

void ensureInit() {
  // call_once also makes concurrent first callers wait until the initialisation and the rank
  // change are done.
  static std::once_flag once;
  std::call_once(once, [] {
    gst_init(nullptr, nullptr);
    // Several MIDI decoders may be installed; fluidsynth is the one that plays General MIDI
    // with a soundfont out of the box.
    if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "fluiddec")) {
      // Automatic decoder selection prefers the higher rank, so one above PRIMARY beats decoders
      // registered at PRIMARY.
      gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
      gst_object_unref(f);
    }
  });
}

GstElement* makeAudioSink(const QString& description) {
  ensureInit();
  const QString chosen = description.trimmed().isEmpty() ? AudioOutput::sinkForThisRun() : description;
  GError* error = nullptr;
  // TRUE gives the bin ghost pads for its unlinked pads, so the caller can link it like a single
  // element.
  GstElement* sink = gst_parse_bin_from_description(chosen.toUtf8().constData(), TRUE, &error);
  if (error) {
    g_error_free(error);
    // The parser can report an error and still return a partial element, which has to be released.
    if (sink) gst_object_unref(sink);
    return nullptr;
  }
  return sink;
}

Pipeline launch(const QString& description) {
  ensureInit();
  GError* error = nullptr;
  GstElement* parsed = gst_parse_launch(description.toUtf8().constData(), &error);
  if (error) {
    g_error_free(error);
    if (parsed) gst_object_unref(parsed);
    return {};
  }
  // A new pipeline has a floating reference; ref_sink turns it into the one that Pipeline owns.
  return Pipeline(GST_ELEMENT(gst_object_ref_sink(parsed)));
}

bool waitForEnd(GstElement* pipeline, int seconds) {
  Ref<GstBus> bus(gst_element_get_bus(pipeline));
  // Null means the time ran out. Other messages met while waiting are discarded.
  GstMessage* msg = gst_bus_timed_pop_filtered(bus.get(), GstClockTime(seconds) * GST_SECOND,
                                               GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ended = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
  if (msg) gst_message_unref(msg);
  return ended;
}

}  // namespace GstSupport
