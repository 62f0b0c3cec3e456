// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/TimetableRead.h"

#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace TimetableRead {

// Tells large files by size, a missing one counting as size 0, and runs Timetable::load on a pool
// thread with its progress passed to the future.
bool isLarge(const QString& path) { return QFileInfo(path).size() > kLargeFileBytes; }

QFuture<Timetable::Parsed> start(const QString& path, Timetable::ReadOptions options) {
  return QtConcurrent::run([path, options](QPromise<Timetable::Parsed>& promise) mutable {
    // Once the future is cancelled this returns false, which ends the load.
    options.progress = [&promise](qint64 done, qint64 rows) {
      promise.setProgressRange(0, int(rows));
      promise.setProgressValue(int(done));
      return !promise.isCanceled();
    };
    promise.addResult(Timetable::load(path, options));
  });
}

}  // namespace TimetableRead
