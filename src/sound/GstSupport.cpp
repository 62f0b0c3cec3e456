// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/GstSupport.h"

#include <mutex>

namespace GstSupport {

void ensureInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    gst_init(nullptr, nullptr);
    // Several MIDI decoders may be installed; fluidsynth is the one that plays General MIDI
    // with a soundfont out of the box.
    if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "fluiddec")) {
      gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
      gst_object_unref(f);
    }
  });
}

GstElement* makeAudioSink(const QString& description) {
  ensureInit();
  if (description.trimmed().isEmpty()) return gst_element_factory_make("autoaudiosink", nullptr);
  GError* error = nullptr;
  GstElement* sink = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
  if (error) {
    g_error_free(error);
    if (sink) gst_object_unref(sink);
    return nullptr;
  }
  return sink;
}

}  // namespace GstSupport
