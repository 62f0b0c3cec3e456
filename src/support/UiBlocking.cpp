// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/UiBlocking.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
// Counts the living scopes, so nested ones keep the thread blocked until the outermost ends.
std::atomic<int> g_blocked{0};
std::mutex g_mutex;
std::condition_variable g_unblocked;
}  // namespace

UiBlocking::Scope::Scope() {
  const QCoreApplication* app = QCoreApplication::instance();
  m_counted = app && QThread::currentThread() == app->thread();
  if (m_counted) ++g_blocked;
}

UiBlocking::Scope::~Scope() {
  if (m_counted && --g_blocked == 0) {
    // A waiter holds the mutex from testing the count until it sleeps. Taking it here keeps the
    // notification from falling in between and being missed.
    std::lock_guard lock(g_mutex);
    g_unblocked.notify_all();
  }
}

bool UiBlocking::blocked() { return g_blocked.load() > 0; }

void UiBlocking::waitWhileBlocked(int maxMs) {
  std::unique_lock lock(g_mutex);
  g_unblocked.wait_for(lock, std::chrono::milliseconds(maxMs), [] { return g_blocked.load() == 0; });
}
