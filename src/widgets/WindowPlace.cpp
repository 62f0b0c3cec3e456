// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowPlace.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace WindowPlace {
namespace {

// Window managers frame a new window within a few event-loop turns; one that has not after
// this long gives the window no frame.
constexpr int kFrameWaitMs = 3000;
constexpr int kFramePollMs = 20;

// A frame holding the window; one half made by the window manager may not.
bool framed(const QWidget& w) {
  const QRect frame = w.frameGeometry(), inside = w.geometry();
  return frame != inside && frame.contains(inside);
}

bool hasFrameToCome(const QWidget& w) {
  return w.isWindow() && w.isVisible() && !(w.windowFlags() & Qt::FramelessWindowHint) &&
         !w.testAttribute(Qt::WA_DontShowOnScreen) && !framed(w);
}

// Waits for the window's frame and then puts it in place.
class FrameWait final : public QObject {
 public:
  FrameWait(QWidget& window, std::function<QPoint(const QSize&)> place)
      : QObject(&window), m_window(window), m_place(std::move(place)) {
    setObjectName(QStringLiteral("WindowPlace::FrameWait"));
    m_timer.setInterval(kFramePollMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
  }
  void replace(std::function<QPoint(const QSize&)> place) {
    m_place = std::move(place);
    m_waited = 0;
    m_margins = QMargins(-1, -1, -1, -1);
  }

 private:
  void poll() {
    m_waited += kFramePollMs;
    // While the window manager builds the frame it can be seen half made, smaller than the
    // window: a frame counts once it holds the window and has kept its margins for a poll.
    const QRect frame = m_window.frameGeometry(), inside = m_window.geometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                           frame.right() - inside.right(), frame.bottom() - inside.bottom());
    const bool isFramed = framed(m_window);
    if (isFramed && margins == m_margins) {
      m_window.move(m_place(frame.size()));
    } else if (m_waited < kFrameWaitMs && m_window.isVisible()) {
      m_margins = isFramed ? margins : QMargins(-1, -1, -1, -1);
      return;
    }
    m_timer.stop();
    deleteLater();
    // Gone from the window's children at once, so a new place starts a wait of its own.
    setParent(nullptr);
  }

  QWidget& m_window;
  std::function<QPoint(const QSize&)> m_place;
  QTimer m_timer;
  int m_waited = 0;
  QMargins m_margins{-1, -1, -1, -1};
};

FrameWait* waitOf(const QWidget& window) {
  return window.findChild<FrameWait*>(QStringLiteral("WindowPlace::FrameWait"), Qt::FindDirectChildrenOnly);
}

}  // namespace

QList<QRect> screenAreas() {
  QList<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
  return areas;
}

QSize frameSize(const QWidget& window, const QWidget* like) {
  if (window.frameGeometry() != window.geometry() || !like) return window.frameGeometry().size();
  return window.size() + (like->frameGeometry().size() - like->size());
}

void placeFrame(QWidget& window, std::function<QPoint(const QSize& frame)> place) {
  window.move(place(window.frameGeometry().size()));
  FrameWait* waiting = waitOf(window);
  if (!hasFrameToCome(window)) {
    delete waiting;  // the move was exact
    return;
  }
  if (waiting)
    waiting->replace(std::move(place));
  else
    new FrameWait(window, std::move(place));
}

void moveFrame(QWidget& window, const QPoint& topLeft) {
  placeFrame(window, [topLeft](const QSize&) { return topLeft; });
}

bool waitingForFrame(const QWidget& window) { return waitOf(window) != nullptr; }

}  // namespace WindowPlace
