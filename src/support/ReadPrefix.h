// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QFile>
#include <algorithm>

// Reads at most limit bytes of an open file. QIODevice::read(limit) reserves the whole limit
// first, which costs more than reading a small file; ask for no more than the file holds.
inline QByteArray readPrefix(QFile& file, qint64 limit) {
  const qint64 size = file.size();
  return file.read(size > 0 ? std::min(size, limit) : limit);
}
