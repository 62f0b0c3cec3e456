// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scroll's frames sent from a thread of their own on a connection of their own to the X
// server: it sleeps to the exact time of the next frame and sends one copy, where a Qt timer
// would wake the whole event loop for it. The UI thread hands it a plan and takes it back
// (with the motion as it then stands) before changing anything the frames depend on.
#include <QImage>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "scroller/ScrollFrames.h"

class Clock;
class QWidget;
class ServerStrip;

class ScrollThread {
 public:
  // Null when widget's window is not on an X server the thread can draw on. clock must be
  // readable from any thread; catchUp is called on the frame thread.
  static std::unique_ptr<ScrollThread> open(QWidget* widget, const Clock* clock, std::function<void()> catchUp);
  ~ScrollThread();  // stops and joins the thread
  ScrollThread(const ScrollThread&) = delete;
  ScrollThread& operator=(const ScrollThread&) = delete;

  uint32_t window() const;
  // True once the X connection broke; the thread then draws nothing more.
  bool lost() const;
  // Runs the plan: the strip (opaque RGB32, with its cache key) and the frames from nowUs.
  void start(const ScrollFrames& plan, const QImage& strip, qint64 stripKey, QRgb back, qint64 nowUs);
  // Stops sending frames and returns the plan as it stands; the thread then sleeps.
  ScrollFrames stop();
  bool running() const;
  // The plan as it stands, for reading while it runs.
  ScrollFrames snapshot() const;
  // For tests: holds the thread between two wake-ups (or lets it go on), and the server
  // strip it draws with (sync() is safe while it is held).
  void holdForTest(bool hold);
  ServerStrip& serverForTest() { return *m_server; }

 private:
  ScrollThread() = default;
  void run();

  const Clock* m_clock = nullptr;
  std::function<void()> m_catchUp;
  std::unique_ptr<ServerStrip> m_server;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  ScrollFrames m_plan;
  QImage m_strip;
  qint64 m_stripKey = 0;
  QRgb m_back = 0;
  qint64 m_wakeUs = 0;
  bool m_running = false;
  bool m_quit = false;
  bool m_lost = false;
  bool m_held = false;
  bool m_fresh = false;  // a plan not yet begun
  std::thread m_thread;
};
