// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Filters the window's events until its first paint, then queues the work and deletes itself. It
// is a child of the window, so it goes when the window does, and work still queued then does not
// run.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget* window, std::function<void()> work) : QObject(window), m_work(std::move(work)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_queued) {
      m_queued = true;
      watched->removeEventFilter(this);
      // Queued behind the paint itself and whatever else is pending.
      QTimer::singleShot(0, this, [this] {
        m_work();
        deleteLater();
      });
    }
    // Returning false lets the paint go on to the window, which would otherwise miss it.
    return false;
  }

 private:
  std::function<void()> m_work;
  bool m_queued = false;
};

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }
