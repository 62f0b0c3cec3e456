// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FeedDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Accepts a drag that carries one usable feed and, on the drop, announces its path by signal. The
// drag and the drop go through the same feedPath() test.
FeedDrop::FeedDrop(QObject* parent) : QObject(parent) {}

void FeedDrop::watch(QWidget* window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

QString FeedDrop::feedPath(const QMimeData* mime) {
  // Two or more items are refused together; none of them is picked.
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  const QFileInfo info(url.toLocalFile());
  if (info.isDir() ||
      (info.isFile() && info.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0))
    return info.absoluteFilePath();
  return {};
}

bool FeedDrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    // An unsuitable drag is passed on, so the window's own handling still gets it.
    if (feedPath(drag->mimeData()).isEmpty()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = feedPath(drop->mimeData());
    if (path.isEmpty()) return false;
    drop->acceptProposedAction();
    // Opened after the drop returns, so the source application is not held in its drag.
    QTimer::singleShot(0, this, [this, path] { emit feedDropped(path); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}
