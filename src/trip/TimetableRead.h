// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timetable read off the window's thread: large files only, so the windows go on answering.
#include <QFuture>
#include <QString>

#include "formats/Timetable.h"

namespace TimetableRead {

// A day of every trip of one route is far smaller than this.
inline constexpr qint64 kLargeFileBytes = 1 << 20;

// Whether the file is large enough to be read on a worker.
bool isLarge(const QString& path);

// Reads on a worker. The future's progress is rows checked out of the rows counted; cancelling
// it ends the read at its next rows.
QFuture<Timetable::Parsed> start(const QString& path, Timetable::ReadOptions options);

}  // namespace TimetableRead
