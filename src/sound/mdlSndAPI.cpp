// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "support/ApiLib.h"
#include "support/Clock.h"
#include "support/UiBlocking.h"

namespace mdlSndAPI {
namespace {

constexpr const char* kSmallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// playbin flags: audio only, so a file with pictures opens no video output.
constexpr int kPlayFlagAudio = 1 << 1;
constexpr int kPlayFlagSoftVolume = 1 << 4;
// An open that takes longer than this is a broken file or decoder.
constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;

void onElementSetup(GstElement*, GstElement* element, gpointer data) {
  const auto* soundFont = static_cast<const QByteArray*>(data);
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory || soundFont->isEmpty()) return;
  if (qstrcmp(GST_OBJECT_NAME(factory), "fluiddec") == 0)
    g_object_set(element, "soundfont", soundFont->constData(), nullptr);
}

// Holds the soundfont path for the signal handler for as long as the pipeline lives.
void freeByteArray(gpointer data, GClosure*) { delete static_cast<QByteArray*>(data); }

}  // namespace

DeviceType deviceTypeOf(const QString& file) {
  const QString tail = file.right(3).trimmed().toUpper();
  if (tail == "WAV") return DeviceType::WaveAudio;
  if (tail == "MP3") return DeviceType::MpegVideo;
  if (tail == "MID") return DeviceType::Sequencer;
  return DeviceType::None;
}

QString exeBaseName() {
  const QString path = QCoreApplication::applicationFilePath();
  return path.isEmpty() ? QStringLiteral("Zir4") : QFileInfo(path).completeBaseName();
}

QString defaultSoundFont() {
  return QFileInfo(QString::fromLatin1(kSmallSoundFont)).isFile() ? QString::fromLatin1(kSmallSoundFont)
                                                                  : QString();
}

// GStreamer starts with the first sound, not with the program.
GstSoundChannels::GstSoundChannels(ChannelOptions options) : m_options(std::move(options)) {}

GstSoundChannels::~GstSoundChannels() { CloseAllSnd(); }

void GstSoundChannels::close(const QString& channel) {
  auto it = m_channels.find(channel);
  if (it != m_channels.end()) m_channels.erase(it);
}

GstElement* GstSoundChannels::open(const QString& file, const QString& channel, bool prerolled) {
  const QString absolute = QFileInfo(file).absoluteFilePath();
  gchar* uri = gst_filename_to_uri(QFile::encodeName(absolute).constData(), nullptr);
  if (!uri) return nullptr;
  GstElement* playbin = gst_element_factory_make("playbin", alias(channel).toUtf8().constData());
  if (!playbin) {
    g_free(uri);
    return nullptr;
  }
  GstSupport::Pipeline pipeline(GST_ELEMENT(gst_object_ref_sink(playbin)));
  g_object_set(playbin, "uri", uri, "flags", kPlayFlagAudio | kPlayFlagSoftVolume, nullptr);
  g_free(uri);
  // playbin's own choice would look for a device again for every sound.
  GstElement* sink = GstSupport::makeAudioSink(m_options.audioSink);
  if (!sink) return nullptr;
  g_object_set(playbin, "audio-sink", sink, nullptr);
  g_signal_connect_data(playbin, "element-setup", G_CALLBACK(onElementSetup),
                        new QByteArray(m_options.soundFont.toUtf8()), freeByteArray, GConnectFlags(0));

  if (prerolled) {
    // The file is found, typed and decodable, or the channel stays silent.
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return nullptr;
    GstState reached = GST_STATE_NULL;
    if (gst_element_get_state(playbin, &reached, nullptr, kOpenTimeout) != GST_STATE_CHANGE_SUCCESS ||
        reached != GST_STATE_PAUSED)
      return nullptr;
  }

  Channel& slot = m_channels[channel];
  slot.pipeline = std::move(pipeline);
  slot.file = file;
  slot.ended = false;
  return playbin;
}

void GstSoundChannels::PlaySnd(const QString& file, const QString& channel, bool wait, int pauseMs) {
  if (file.isEmpty() || !ApiLib::FileExists(file)) return;
  close(channel);
  if (deviceTypeOf(file) == DeviceType::None) return;
  GstSupport::ensureInit();
  // A sound that is not waited for must not stall the UI while it opens (a MIDI decoder loads
  // its soundfont for some 100 ms): it opens in the background, and fails there silently.
  GstElement* playbin = open(file, channel, wait);
  if (!playbin) return;

  if (gst_element_set_state(playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    m_channels[channel].ended = true;
    return;
  }
  if (wait) {
    const UiBlocking::Scope blocked;
    GstSupport::Ref<GstBus> bus(gst_element_get_bus(playbin));
    if (GstMessage* msg = gst_bus_timed_pop_filtered(bus.get(), GST_CLOCK_TIME_NONE,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
      gst_message_unref(msg);
    m_channels[channel].ended = true;
    if (pauseMs > 0) {
      static SteadyClock steady;
      (m_options.clock ? *m_options.clock : static_cast<Clock&>(steady)).sleep(pauseMs);
    }
  } else {
    QThread::yieldCurrentThread();
  }
}

void GstSoundChannels::CloseAllSnd() { m_channels.clear(); }

GstSoundChannels::State GstSoundChannels::state(const QString& channel) {
  auto it = m_channels.find(channel);
  if (it == m_channels.end()) return State::Closed;
  Channel& c = it->second;
  if (!c.ended) {
    GstSupport::Ref<GstBus> bus(gst_element_get_bus(c.pipeline.get()));
    while (GstMessage* msg =
               gst_bus_pop_filtered(bus.get(), GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
      c.ended = true;
      gst_message_unref(msg);
    }
  }
  return c.ended ? State::Ended : State::Playing;
}

QString GstSoundChannels::openFile(const QString& channel) const {
  auto it = m_channels.find(channel);
  return it == m_channels.end() ? QString() : it->second.file;
}

}  // namespace mdlSndAPI
