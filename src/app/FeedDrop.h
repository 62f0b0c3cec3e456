// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dropping a GTFS-JP feed (a .zip or a folder) onto a window opens the import dialog with it.
// Installed as an event filter on the board and the control panel, which accept drops then.
#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

class FeedDrop : public QObject {
  Q_OBJECT
 public:
  explicit FeedDrop(QObject* parent = nullptr);
  void watch(QWidget* window);
  // The local folder or .zip the drop carries, or empty.
  static QString feedPath(const QMimeData* mime);

 signals:
  // A feed was dropped; sent once the drop has ended, so the dialog opens outside it.
  void feedDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
