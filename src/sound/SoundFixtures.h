// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tiny sound files made at run time for tests and benchmarks: a sine tone as wav (GStreamer's wavenc)
// and mp3 (its lame element), and a one-note MIDI file (written by hand).
#include <QByteArray>
#include <QString>

namespace SoundFixtures {

// 16-bit mono PCM WAVE of ms milliseconds.
QByteArray wavBytes(int ms, int rate = 8000);
// A format-0 MIDI file holding one note of ms milliseconds.
QByteArray midBytes(int ms);
// Encodes ms milliseconds of tone to path; false when the encoder is missing.
bool writeMp3(const QString& path, int ms);

bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace SoundFixtures
