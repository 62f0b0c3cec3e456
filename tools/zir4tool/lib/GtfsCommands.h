// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zir4tool gtfs list | import: routes from a GTFS-JP feed.
#include <QIODevice>
#include <QStringList>

namespace GtfsCommands {

extern const char* const kUsage;

// args after "gtfs"; returns the exit code (0 done, 1 refused, 2 wrong command line).
int run(const QStringList& args, QIODevice& out, QIODevice& err);

}  // namespace GtfsCommands
