// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 16-bit mono PCM WAVE files, written by GStreamer's wavenc: the one WAV writer of the tests,
// the benchmarks and the sample generator.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace WavFile {

// Writes samples at rate per second to path; false when the encoder or the file fails.
bool write(const QString& path, const std::vector<int16_t>& samples, int rate);

// The same file as bytes; empty when the encoder fails.
QByteArray bytes(const std::vector<int16_t>& samples, int rate);

}  // namespace WavFile
