// SPDX-License-Identifier: GPL-3.0-or-later
#include "scroller/ScrollThread.h"

#include <chrono>

#include "scroller/ServerStrip.h"
#include "support/Clock.h"
#include "support/UiBlocking.h"

// Runs the scroll on its own thread, sending frames through a ServerStrip while the caller starts,
// stops and reads the plan. start() hands over a plan and a strip under m_mutex and wakes run(),
// which loads the strip if its key is new, sleeps until the planned time, then shows the frame and
// plans the next. Once the server is lost, start() no longer sets it running. The thread is
// created last, when the members it reads are in place.
std::unique_ptr<ScrollThread> ScrollThread::open(QWidget* widget, const Clock* clock, std::function<void()> catchUp) {
  auto server = ServerStrip::open(widget);
  if (!server) return nullptr;
  std::unique_ptr<ScrollThread> t(new ScrollThread);
  t->m_clock = clock;
  t->m_catchUp = std::move(catchUp);
  t->m_server = std::move(server);
  t->m_thread = std::thread([p = t.get()] { p->run(); });
  return t;
}

ScrollThread::~ScrollThread() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the lock, so it cannot slip between the loop's test of m_quit and its wait, where
    // the notification would be missed.
    m_quit = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

uint32_t ScrollThread::window() const { return m_server->window(); }

bool ScrollThread::lost() const {
  std::lock_guard lock(m_mutex);
  return m_lost;
}

void ScrollThread::start(const ScrollFrames& plan, const QImage& strip, qint64 stripKey, QRgb back, qint64 nowUs) {
  {
    std::lock_guard lock(m_mutex);
    m_plan = plan;
    m_strip = strip;
    m_stripKey = stripKey;
    m_back = back;
    m_fresh = true;
    m_wakeUs = m_plan.nextWakeUs(nowUs);
    m_running = !m_lost && m_wakeUs != ScrollMotion::kNever;
  }
  m_wake.notify_one();
}

ScrollFrames ScrollThread::stop() {
  std::lock_guard lock(m_mutex);
  m_running = false;
  // The thread may sleep on: it finds nothing to do when it wakes.
  return m_plan;
}

bool ScrollThread::running() const {
  std::lock_guard lock(m_mutex);
  return m_running;
}

ScrollFrames ScrollThread::snapshot() const {
  std::lock_guard lock(m_mutex);
  return m_plan;
}

void ScrollThread::holdForTest(bool hold) {
  {
    std::lock_guard lock(m_mutex);
    m_held = hold;
  }
  m_wake.notify_one();
}

void ScrollThread::run() {
  std::unique_lock lock(m_mutex);
  qint64 loadedKey = 0;
  bool loaded = false;
  while (!m_quit) {
    if (!m_running || m_held) {
      m_wake.wait(lock);
      // Tests everything again, as a wake-up may mean quit, a new plan or nothing at all.
      continue;
    }
    if (m_fresh) {
      // Frames sent to a window destroyed under them leave errors behind.
      m_server->dropErrors();
      m_fresh = false;
    }
    if (!loaded || loadedKey != m_stripKey) {
      // Sent once per strip, before its first frame.
      loaded = m_server->load(m_strip, m_stripKey);
      loadedKey = m_stripKey;
      m_strip = QImage();
      if (!loaded) {
        m_running = false;
        m_lost = true;
        // Runs on this thread with m_mutex held, so a start() or stop() from another thread waits
        // until it returns.
        if (m_catchUp) m_catchUp();
        continue;
      }
    }
    const qint64 now = m_clock->nowUs();
    if (now < m_wakeUs) {
      // The wait releases the lock, so start() can replace the plan meanwhile; its notification
      // ends the sleep early and m_wakeUs is read afresh.
      m_wake.wait_for(lock, std::chrono::microseconds(m_wakeUs - now));
      continue;
    }
    if (UiBlocking::blocked()) {
      // As a frame timer would, the scroll halts while the UI thread is blocked on purpose,
      // and goes on from where it stood.
      lock.unlock();
      UiBlocking::waitWhileBlocked(100);
      lock.lock();
      continue;
    }
    const ScrollFrames::Frame f = m_plan.wake(now);
    if (f.send) m_server->show(f.band, f.source, f.fill, m_back);
    m_wakeUs = m_plan.nextWakeUs(now);
    if (m_server->lost()) {
      m_lost = true;
      m_running = false;
    } else if (m_wakeUs == ScrollMotion::kNever) {
      m_running = false;
    }
    if ((f.catchUp || !m_running) && m_catchUp) m_catchUp();
  }
}
