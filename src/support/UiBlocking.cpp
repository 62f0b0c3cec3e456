// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/UiBlocking.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {
std::atomic<int> g_blocked{0};
}

UiBlocking::Scope::Scope() {
  const QCoreApplication* app = QCoreApplication::instance();
  m_counted = app && QThread::currentThread() == app->thread();
  if (m_counted) ++g_blocked;
}

UiBlocking::Scope::~Scope() {
  if (m_counted) --g_blocked;
}

bool UiBlocking::blocked() { return g_blocked.load() > 0; }
