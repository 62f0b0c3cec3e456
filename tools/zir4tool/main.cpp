// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "Zir4Tool.h"
#include "support/UiLanguage.h"

// Wraps Zir4Tool::run as a process: installs the interface language first, hands over the standard
// streams, and returns run's code as exit status.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  UiLanguage::install(UiLanguage::choose(UiLanguage::currentEnvironment()));
  QFile out, err;
  out.open(stdout, QIODevice::WriteOnly);
  err.open(stderr, QIODevice::WriteOnly);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  const int code = Zir4Tool::run(args, out, err);  // flushes out and reports a lost write
  // Comes after run(), whose report of a lost write may still sit in err's buffer.
  err.flush();
  return code;
}
