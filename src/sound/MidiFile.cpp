// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/MidiFile.h"

#include <QtEndian>

namespace MidiFile {

namespace {

// Writes seven bits a byte, high group first, with the top bit set on all but the last byte. 480
// is collected as 0x60, 0x83 and written as 83 60. Five bytes hold any 32-bit value.
void putVarLen(QByteArray& out, uint32_t v) {
  char buf[5];
  int n = 0;
  buf[n++] = char(v & 0x7F);
  while (v >>= 7) buf[n++] = char(0x80 | (v & 0x7F));
  while (n) out += buf[--n];
}

template <typename T>
void putBigEndian(QByteArray& out, T v) {
  char c[sizeof(T)];
  qToBigEndian(v, c);
  out.append(c, sizeof(T));
}

}  // namespace

QByteArray bytes(int program, const std::vector<Note>& notes) {
  QByteArray track;
  putVarLen(track, 0);
  track += QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);  // 500000 us a quarter: 120 bpm
  putVarLen(track, 0);
  track += char(0xC0), track += char(program);
  for (const Note& note : notes) {
    putVarLen(track, 0);
    // The delta of 0 starts each note right where the previous one ended; the note's length is the
    // delta before its note-off.
    track += char(0x90), track += char(note.key), track += char(100);
    putVarLen(track, note.ticks);
    track += char(0x80), track += char(note.key), track += char(0);
  }
  putVarLen(track, 0);
  // The explicit length keeps the zero byte, which would otherwise end the string.
  track += QByteArray("\xFF\x2F\x00", 3);

  QByteArray b = "MThd";
  putBigEndian<uint32_t>(b, 6);
  putBigEndian<uint16_t>(b, 0);  // format 0
  putBigEndian<uint16_t>(b, 1);  // one track
  putBigEndian<uint16_t>(b, uint16_t(kTicksPerQuarter));
  b += "MTrk";
  putBigEndian<uint32_t>(b, uint32_t(track.size()));
  return b + track;
}

}  // namespace MidiFile
