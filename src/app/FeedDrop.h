// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dropping a GTFS-JP feed (a .zip or a folder) onto a window opens the import dialog with it.
// Installed as an event filter on the board and the control panel, which accept drops then.
#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

class FeedDrop : public QObject {
 public:
  explicit FeedDrop(std::function<void(const QString&)> open, QObject* parent = nullptr);
  void watch(QWidget* window);
  // The local folder or .zip the drop carries, or empty.
  static QString feedPath(const QMimeData* mime);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> m_open;
};
