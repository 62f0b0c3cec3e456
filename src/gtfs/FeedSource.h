// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a feed from a folder or a .zip: at its top or inside one folder of it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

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

// A file read piece by piece: up to room bytes into buffer, how many given back; 0 at its end,
// -1 with *error set (a message naming the file) when it cannot be read.
using FeedPieces = std::function<qint64(char* buffer, qint64 room, QString* error)>;

struct FeedFiles {
  QHash<QString, QByteArray> files;  // by file name, e.g. "stops.txt"
  // The files read as they are parsed rather than held whole (stop_times.txt, by far the
  // largest): each opened when asked, to be read once.
  QHash<QString, std::function<FeedPieces()>> streams;
  QString error;                     // empty when read
  FeedLimits limits;                 // what the reading of their rows keeps to
  bool has(const QString& name) const { return files.contains(name) || streams.contains(name); }
  // The file's pieces, from its stream or from its bytes; empty when the feed has no such file.
  FeedPieces open(const QString& name) const;
};

// The files given a stream rather than read whole.
bool isStreamedFile(const QString& name);

// A folder holding stops.txt at its top or in one folder below, or a .zip laid out the same way.
FeedFiles readFeedFiles(const QString& path, const FeedLimits& limits = {});

// The error a cancelled read ends with.
QString cancelledText();

}  // namespace Gtfs
