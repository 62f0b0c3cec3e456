// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a feed from a folder or a .zip: at its top or inside one folder of it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>

namespace Gtfs {

// The files of a feed this program reads; others are never opened.
const QStringList& feedFileNames();

// A packed feed could unpack to anything: what is read stops at these, naming the file and
// the limit it reached.
constexpr qint64 kMaxFeedFileBytes = qint64(512) << 20;   // one file, unpacked
constexpr qint64 kMaxFeedBytes = qint64(1) << 30;         // the files together
constexpr qsizetype kMaxFeedRows = 5'000'000;             // rows of one file

struct FeedLimits {
  qint64 fileBytes = kMaxFeedFileBytes;
  qint64 totalBytes = kMaxFeedBytes;
  qsizetype rows = kMaxFeedRows;
  // Set from another thread to stop a read in progress; it then ends with an error.
  const std::atomic<bool>* cancel = nullptr;
  bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

struct FeedFiles {
  QHash<QString, QByteArray> files;  // by file name, e.g. "stops.txt"
  QString error;                     // empty when read
  FeedLimits limits;                 // what the reading of their rows keeps to
};

// A folder holding stops.txt at its top or in one folder below, or a .zip laid out the same way.
FeedFiles readFeedFiles(const QString& path, const FeedLimits& limits = {});

// The error a cancelled read ends with.
QString cancelledText();

}  // namespace Gtfs
