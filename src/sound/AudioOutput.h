// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where sounds and speech play. GStreamer's autoaudiosink looks for a device anew in every
// pipeline, and where there is none the ALSA and OpenAL libraries print their errors each
// time: once per sound. The program looks once, at its first sound, skipping the sinks whose
// libraries print when the machine has no sound card, and keeps the answer for the run.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace AudioOutput {

// With no device: a sink that plays nothing at the pace of the sound, so waits last as long.
inline constexpr const char* kSilentSink = "fakesink sync=true";

struct Candidate {
  QString description;          // gst-launch description of the sink
  bool needsSoundCard = false;  // its library prints errors where the machine has no card
};

// The sound servers first, then the sound card itself.
std::vector<Candidate> platformCandidates();

// Whether the kernel's list of sound cards (/proc/asound/cards) names one.
bool listsASoundCard(const QByteArray& procAsoundCards);
bool machineHasSoundCard();

// The first candidate that builds and opens its device; else kSilentSink, and notice is told
// once why sounds are off.
QString choose(const std::vector<Candidate>& candidates, bool soundCard,
               const std::function<void(const QString&)>& notice);

// The sink of this run: chosen at the first call, with a line on stderr when sounds are off.
QString sinkForThisRun();

}  // namespace AudioOutput
