// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of zir4tool, callable in-process: run() takes the arguments after the
// program name and writes to out and err as the tool would to standard output and error.
#include <QIODevice>
#include <QStringList>

namespace Zir4Tool {

// Exit codes: 0 done, 1 the input was refused (nothing written), 2 a wrong command line.
int run(const QStringList& args, QIODevice& out, QIODevice& err);

}  // namespace Zir4Tool
