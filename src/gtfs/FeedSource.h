// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a feed from a folder or a .zip: at its top or inside one folder of it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Gtfs {

// The files of a feed this program reads; others are never opened.
const QStringList& feedFileNames();

struct FeedFiles {
  QHash<QString, QByteArray> files;  // by file name, e.g. "stops.txt"
  QString error;                     // empty when read
};

// A folder holding stops.txt at its top or in one folder below, or a .zip laid out the same way.
FeedFiles readFeedFiles(const QString& path);

// Files larger than this are refused (a packed feed could unpack to anything).
constexpr qint64 kMaxFeedFileBytes = qint64(512) << 20;

}  // namespace Gtfs
