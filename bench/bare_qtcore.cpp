// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Core program: what zir4tool's start is measured against.
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return 0;
}
