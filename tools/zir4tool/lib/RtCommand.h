// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zir4tool rt FILE_OR_URL: a GTFS-Realtime feed's entities, one line each.
#include <QIODevice>
#include <QStringList>

namespace RtCommand {

extern const char* const kUsage;

// args after "rt"; returns the exit code (0 read, 1 unreadable, 2 wrong command line).
int run(const QStringList& args, QIODevice& out, QIODevice& err);

}  // namespace RtCommand
