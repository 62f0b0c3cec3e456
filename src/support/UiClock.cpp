// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/UiClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {
// One timer shared by every QtUiClock, started at the first call. Each clock subtracts its own
// m_start, so its elapsed time counts from its construction.
QElapsedTimer& monotonic() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}
}  // namespace

QtUiClock::QtUiClock() : m_start(monotonic().elapsed()) {}

void QtUiClock::sleep(int ms) {
  // A negative ms converted to ulong would become an enormous wait.
  if (ms > 0) QThread::msleep(ulong(ms));
}

void QtUiClock::processEvents() { QCoreApplication::processEvents(); }

QDateTime QtUiClock::now() const { return QDateTime::currentDateTime(); }

qint64 QtUiClock::elapsedMs() const { return monotonic().elapsed() - m_start; }
