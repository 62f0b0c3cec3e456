// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard MIDI files of one melody: the one MIDI writer of the tests, the benchmarks and the
// sample generator.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace MidiFile {

constexpr uint32_t kTicksPerQuarter = 480;

struct Note {
  int key;         // MIDI key, 60 = middle C
  uint32_t ticks;  // length; 120 beats a minute, so a tick is 500/480 ms
};

// A format-0 file: one track at 120 bpm playing the notes one after another on the General
// MIDI instrument program (0 = piano).
QByteArray bytes(int program, const std::vector<Note>& notes);

}  // namespace MidiFile
