// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface thread blocked on purpose: a blocking sleep, a sound played with waiting.
// No message is processed meanwhile, so whatever moves with the windows halts; what another
// thread draws for them (the stop-name scroll on X) asks here and halts too.
namespace UiBlocking {

// Marks the application's main thread as blocked while it lives; on any other thread it does
// nothing.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  bool m_counted = false;
};

bool blocked();
// Returns once the main thread is no longer blocked, or after maxMs.
void waitWhileBlocked(int maxMs);

}  // namespace UiBlocking
