// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small GStreamer helpers shared by the sound channels and the speech output.
#include <gst/gst.h>

#include <QString>
#include <utility>

namespace GstSupport {

// gst_init, once per process; also prefers the fluidsynth MIDI decoder over other ones.
void ensureInit();

// Owns one reference to a GstObject; moves by nulling the source.
template <typename T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : m_p(p) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) reset(std::exchange(o.m_p, nullptr));
    return *this;
  }
  ~Ref() { reset(); }
  void reset(T* p = nullptr) {
    if (m_p) gst_object_unref(m_p);
    m_p = p;
  }
  T* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};

// A pipeline that is brought to NULL before its last reference goes.
class Pipeline {
 public:
  Pipeline() = default;
  explicit Pipeline(GstElement* p) : m_ref(p) {}
  Pipeline(Pipeline&&) noexcept = default;
  Pipeline& operator=(Pipeline&& o) noexcept {
    if (this != &o) {
      close();
      m_ref = std::move(o.m_ref);
    }
    return *this;
  }
  ~Pipeline() { close(); }
  void close() {
    if (m_ref) gst_element_set_state(m_ref.get(), GST_STATE_NULL);
    m_ref.reset();
  }
  GstElement* get() const { return m_ref.get(); }
  explicit operator bool() const { return bool(m_ref); }

 private:
  Ref<GstElement> m_ref;
};

// Builds an audio sink from a gst-launch description ("fakesink sync=true"); an empty
// description gives the sink chosen for this run (AudioOutput). Null when the description
// cannot be built.
GstElement* makeAudioSink(const QString& description);

// A pipeline from a gst-launch description; empty when it cannot be built.
Pipeline launch(const QString& description);

// Waits up to seconds for the pipeline's end of stream; false on an error or a timeout.
bool waitForEnd(GstElement* pipeline, int seconds);

}  // namespace GstSupport
