// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog that makes routes of a GTFS-JP feed: lists its patterns with a filter, shows
// what the chosen one becomes (stops, ticket numbers, warnings) and writes it into the fare and
// broadcast data folders. Reading the feed and writing a route run on a worker thread; the
// dialog shows their progress and stays responsive.
#include <QDialog>
#include <QFutureWatcher>
#include <atomic>
#include <functional>
#include <memory>

#include "gtfs/Import.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class GtfsImportDialog : public QDialog {
  Q_OBJECT

 public:
  struct Target {
    QString fareFolder, tapeFolder;  // resolved as a reset finds them
    bool fourDigitBoard = false;
  };
  GtfsImportDialog(Target target, QWidget* parent = nullptr);
  ~GtfsImportDialog() override;

  // Starts reading a feed (a folder or a .zip).
  void openFeed(const QString& path);
  // Stops a read in progress and lets the feed's memory go; closing the dialog does this.
  void releaseFeed();

  bool busy() const;
  // What a read keeps to; its cancel is the dialog's own.
  Gtfs::FeedLimits limits;
  const Gtfs::LoadedFeed* feed() const { return m_feed.get(); }

  QPushButton* openFolderButton = nullptr;
  QPushButton* openZipButton = nullptr;
  QLineEdit* filter = nullptr;
  QTreeWidget* patterns = nullptr;
  QPlainTextEdit* preview = nullptr;
  QSpinBox* number = nullptr;
  QPushButton* writeButton = nullptr;
  QProgressBar* progress = nullptr;
  QLabel* status = nullptr;

 signals:
  // Emitted from the worker thread; shown on the UI thread.
  void progressed(int percent);
  // On the UI thread, after the status line says what was written.
  void routeWritten(int number);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void applyFilter();
  void showPattern();
  void write();
  void feedRead();
  void written();
  const Gtfs::Pattern* chosenPattern() const;
  void setBusy(bool busy, const QString& text);

  Target m_target;
  QString m_path;
  std::shared_ptr<Gtfs::LoadedFeed> m_feed;
  std::atomic<bool> m_cancel{false};  // read by the reading worker
  QFutureWatcher<Gtfs::LoadResult> m_reading;
  QFutureWatcher<Gtfs::ImportResult> m_writing;
};
