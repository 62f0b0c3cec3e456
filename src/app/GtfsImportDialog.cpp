// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GtfsImportDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include "kana/KanaReading.h"
#include "widgets/MessageBox.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Opens a feed, lists its patterns, previews the route made from the chosen one and writes it
// under a route number. Reading and writing run on worker threads, and two future watchers bring
// the results back to feedRead() and written() on the dialog's thread. openFeed() and write()
// return at once while busy() is true, so one job runs at a time. m_feed holds the loaded feed;
// each row of the list stores an index into its patterns, and chosenPattern() turns the current
// row back into a pattern.
constexpr int kPatternRole = Qt::UserRole;  // index into LoadedFeed::patterns
}

GtfsImportDialog::GtfsImportDialog(Target target, QWidget* parent)
    : QDialog(parent), m_target(std::move(target)) {
  setWindowTitle(tr("GTFS-JP から路線を作る"));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  openFolderButton = new QPushButton(tr("フォルダーを開く..."), this);
  openZipButton = new QPushButton(tr("zip を開く..."), this);
  filter = new QLineEdit(this);
  filter->setPlaceholderText(tr("絞り込み (系統名、停留所名、route_id)"));
  filter->setClearButtonEnabled(true);
  top->addWidget(openFolderButton);
  top->addWidget(openZipButton);
  top->addWidget(filter, 1);
  layout->addLayout(top);

  patterns = new QTreeWidget(this);
  patterns->setRootIsDecorated(false);
  patterns->setUniformRowHeights(true);
  patterns->setHeaderLabels(
      {tr("route_id"), tr("パターン"), tr("停留所"), tr("便"), tr("始点"), tr("終点"), tr("系統名")});
  patterns->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(patterns, 3);

  preview = new QPlainTextEdit(this);
  preview->setReadOnly(true);
  preview->setPlaceholderText(tr("フィードを開き、パターンを選ぶと、作られる路線がここに出ます。"));
  layout->addWidget(preview, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(tr("系統番号:"), this));
  number = new QSpinBox(this);
  number->setRange(1, Gtfs::kMaxRouteNumber);
  bottom->addWidget(number);
  writeButton = new QPushButton(tr("書き込んで系統に入れる"), this);
  writeButton->setEnabled(false);
  bottom->addWidget(writeButton);
  progress = new QProgressBar(this);
  progress->setRange(0, 100);
  progress->setVisible(false);
  bottom->addWidget(progress, 1);
  auto* close = new QPushButton(tr("閉じる"), this);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  status = new QLabel(this);
  status->setWordWrap(true);
  status->setText(tr("運賃データ: %1\n放送用データ: %2").arg(m_target.fareFolder, m_target.tapeFolder));
  layout->addWidget(status);
  resize(820, 600);

  connect(openFolderButton, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getExistingDirectory(this, tr("GTFS-JP フィードのフォルダー"));
    if (!path.isEmpty()) openFeed(path);
  });
  connect(openZipButton, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, tr("GTFS-JP フィードの zip"), QString(),
                                                      tr("zip ファイル (*.zip)"));
    if (!path.isEmpty()) openFeed(path);
  });
  connect(filter, &QLineEdit::textChanged, this, &GtfsImportDialog::applyFilter);
  connect(patterns, &QTreeWidget::currentItemChanged, this, &GtfsImportDialog::showPattern);
  connect(writeButton, &QPushButton::clicked, this, &GtfsImportDialog::write);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // The worker emits this signal from its own thread. Queued delivery moves the bar on the
  // dialog's thread, where widgets must be used.
  connect(this, &GtfsImportDialog::progressed, progress, &QProgressBar::setValue, Qt::QueuedConnection);
  // Both watchers are connected before any setFuture(), so a job that ends quickly cannot finish
  // unnoticed.
  connect(&m_reading, &QFutureWatcher<Gtfs::LoadResult>::finished, this, &GtfsImportDialog::feedRead);
  connect(&m_writing, &QFutureWatcher<Gtfs::ImportResult>::finished, this, &GtfsImportDialog::written);
}

GtfsImportDialog::~GtfsImportDialog() {
  // The workers report to this object; they finish before it goes, a read at its next check.
  m_cancel = true;
  m_reading.waitForFinished();
  // m_cancel is not handed to the write, so this waits until the whole import is done.
  m_writing.waitForFinished();
}

void GtfsImportDialog::closeEvent(QCloseEvent* event) {
  releaseFeed();
  QDialog::closeEvent(event);
}

void GtfsImportDialog::releaseFeed() {
  // Also marks a read in progress as unwanted: feedRead() sees the flag and drops its result.
  m_cancel = true;
  // Reset before the list is cleared: if clearing changes the current row, showPattern() runs,
  // finds no feed and returns early.
  m_feed.reset();
  patterns->clear();
  preview->clear();
  if (!m_writing.isRunning()) writeButton->setEnabled(false);
#ifdef __GLIBC__
  // A feed is many small pieces; without this the freed heap stays with the process.
  malloc_trim(0);
#endif
}

bool GtfsImportDialog::busy() const { return m_reading.isRunning() || m_writing.isRunning(); }

void GtfsImportDialog::setBusy(bool busy, const QString& text) {
  for (QWidget* w : std::initializer_list<QWidget*>{openFolderButton, openZipButton, writeButton, patterns})
    w->setEnabled(!busy);
  // The loop has just enabled the button along with the rest. It has to go off again when no
  // pattern is chosen, as after a failed read.
  if (!busy) writeButton->setEnabled(chosenPattern() != nullptr);
  progress->setVisible(busy);
  progress->setValue(0);
  status->setText(text);
}

void GtfsImportDialog::openFeed(const QString& path) {
  if (busy()) return;
  m_path = path;
  m_feed.reset();
  patterns->clear();
  preview->clear();
  setBusy(true, tr("%1 を読んでいます...").arg(QDir::toNativeSeparators(path)));
  // An earlier close may have left the flag raised. It must be lowered before the worker starts,
  // or the new read would be taken as cancelled.
  m_cancel = false;
  m_reading.setFuture(QtConcurrent::run([this, path, limits = limits] () mutable {
    // Set on the lambda's own copy, so the dialog's limits keep their value and the worker shares
    // only the flag.
    limits.cancel = &m_cancel;
    try {
      return Gtfs::loadFeed(path, [this](int percent) { emit progressed(percent); }, limits);
    } catch (const std::exception& e) {  // whatever the worker meets is told, never rethrown
      Gtfs::LoadResult failed;
      failed.error = tr("%1: 読めません (%2)").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()));
      return failed;
    }
  }));
}

void GtfsImportDialog::feedRead() {
  Gtfs::LoadResult result;
  try {
    // result() rethrows whatever escaped the worker. The worker catches std::exception itself, so
    // what arrives here may be of any other type.
    result = m_reading.result();
  } catch (...) {
    result.error = tr("読み込みが途中で止まりました");
  }
  if (m_cancel) {  // closed meanwhile: the feed is not wanted
    result = {};
    setBusy(false, QString());
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return;
  }
  // A feed that was read but holds nothing to import gets the reason as its error, and the next
  // test refuses it like an unreadable one.
  if (result.loaded && !Gtfs::nothingToImport(*result.loaded).isEmpty())
    result.error = Gtfs::nothingToImport(*result.loaded);
  if (!result.loaded || !result.error.isEmpty()) {
    setBusy(false, tr("読めません: %1").arg(result.error));
    return;
  }
  m_feed = result.loaded;
  patterns->setUpdatesEnabled(false);
  for (size_t i = 0; i < m_feed->patterns.size(); ++i) {
    // The tab-separated fields fill the columns from the left, so their order has to match the
    // header labels.
    const QStringList fields = Gtfs::patternLine(*m_feed, m_feed->patterns[i]).split(u'\t');
    auto* item = new QTreeWidgetItem(patterns, fields);
    // The index is good only for the feed the list was filled from, so the list and m_feed must be
    // replaced together.
    item->setData(0, kPatternRole, int(i));
  }
  patterns->setUpdatesEnabled(true);
  const Gtfs::Feed& f = *m_feed->feed;
  setBusy(false,
          tr("%1: %2 の %3 系統、%4 パターン。パターンを選んでください。")
              .arg(QDir::toNativeSeparators(m_path), f.agencyName.isEmpty() ? tr("フィード") : f.agencyName)
              .arg(f.routes.size())
              .arg(m_feed->patterns.size()));
  // The filter box may still hold text typed for an earlier feed, and new rows start out unhidden.
  applyFilter();
  // Making the first row current runs showPattern(). If the filter has hidden that row,
  // chosenPattern() gives null and the preview stays empty.
  if (patterns->topLevelItemCount() > 0) patterns->setCurrentItem(patterns->topLevelItem(0));
}

void GtfsImportDialog::applyFilter() {
  const QString text = filter->text().trimmed();
  for (int i = 0; i < patterns->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = patterns->topLevelItem(i);
    // An empty filter shows each row; otherwise one matching column is enough, and the loop stops
    // there.
    bool shown = text.isEmpty();
    for (int c = 0; c < item->columnCount() && !shown; ++c)
      shown = item->text(c).contains(text, Qt::CaseInsensitive);
    item->setHidden(!shown);
  }
}

// Null without a feed, without a current row, or when the filter hides that row. The pointer leads
// into m_feed and is valid only while that feed is alive.
const Gtfs::Pattern* GtfsImportDialog::chosenPattern() const {
  const QTreeWidgetItem* item = patterns->currentItem();
  if (!m_feed || !item || item->isHidden()) return nullptr;
  return &m_feed->patterns[size_t(item->data(0, kPatternRole).toInt())];
}

void GtfsImportDialog::showPattern() {
  const Gtfs::Pattern* pattern = chosenPattern();
  writeButton->setEnabled(pattern && !busy());
  if (!pattern) {
    preview->clear();
    return;
  }
  // Readings only matter for the script; the preview shows names, numbers and warnings.
  Gtfs::BuildOptions options;
  options.fourDigitBoard = m_target.fourDigitBoard;
  const Gtfs::BuiltRoute built = Gtfs::buildRoute(*m_feed->fares, *pattern, options);
  const int chosen = Gtfs::chooseRouteNumber(built.shortName, [this](int n) {
    return Gtfs::routeNumberTaken(m_target.fareFolder, m_target.tapeFolder, n);
  });
  // With no number to suggest, the spin box keeps its value.
  if (chosen > 0) number->setValue(chosen);
  QStringList lines;
  if (!built.refusal.isEmpty()) {
    lines << tr("この路線は書けません: %1").arg(built.refusal);
    // Takes back the enabling above: a pattern is chosen, but it makes no route that can be
    // written.
    writeButton->setEnabled(false);
  } else {
    lines << tr("%1 停留所、整理券番号 1〜%2").arg(built.records.size()).arg(built.ticketCount);
    for (size_t i = 0; i < built.records.size(); ++i)
      lines << tr("%1\t整理券 %2\t%3")
                       .arg(i + 1, 3)
                       .arg(built.ticketNumbers[i], 2)
                       .arg(built.records[i].Chimei) +
                   (built.platforms[i] ? tr("\t(のりばの名前)") : QString());
  }
  // The feed's own warnings come first and are the same for each pattern. Both kinds are shown for
  // a refused route too.
  const QStringList warnings = m_feed->feed->warnings + built.warnings;
  if (!warnings.isEmpty()) {
    lines << QString() << tr("警告:");
    for (const QString& w : warnings) lines << QStringLiteral("  ") + w;
  }
  preview->setPlainText(lines.join(u'\n'));
}

void GtfsImportDialog::write() {
  const Gtfs::Pattern* pattern = chosenPattern();
  // The row may have been hidden by the filter since the button was enabled, so the choice is
  // checked again.
  if (!pattern || busy()) return;
  int n = number->value();
  const auto taken = [this](int k) { return Gtfs::routeNumberTaken(m_target.fareFolder, m_target.tapeFolder, k); };
  const bool replacing = taken(n);
  if (replacing) {
    // The next free number after the one asked for, else the lowest.
    int next = 0;
    // With 12 asked for and 13 also taken, this stops at 14 if that is free. At the highest number
    // it does not run at all, and next stays 0.
    for (int k = n + 1; k <= Gtfs::kMaxRouteNumber && !next; ++k)
      if (!taken(k)) next = k;
    if (!next) next = Gtfs::chooseRouteNumber(QString(), taken);
    const QString text =
        next ? tr("系統 %1 はもうあります。置き換えますか？\n「いいえ」なら空いている系統 %2 に書きます。").arg(n).arg(next)
             : tr("系統 %1 はもうあります。置き換えますか？").arg(n);
    const QMessageBox::StandardButton answer = MessageBox::show(
        this, text, windowTitle(), QMessageBox::Question,
        next ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::Cancel,
        QMessageBox::Cancel);
    if (answer == QMessageBox::No && next) {
      n = next;
      number->setValue(n);
    } else if (answer != QMessageBox::Yes) {
      return;
    }
  }
  // After Yes for 12, n is still 12 and taken, so the route is replaced. After No, n has moved to
  // a free number such as 14, so it is written as new. The folders are asked again because time
  // has passed in the message box.
  const bool replace = replacing && n == number->value() && taken(n);
  setBusy(true, replace ? tr("系統 %1 を書き直しています...").arg(n) : tr("系統 %1 を書いています...").arg(n));
  // This copy keeps the feed alive for the worker. The pattern pointer leads into it, and closing
  // the dialog resets m_feed while the write goes on.
  const std::shared_ptr<Gtfs::LoadedFeed> feed = m_feed;
  const Target target = m_target;
  m_writing.setFuture(QtConcurrent::run([feed, pattern, target, n, replace] {
    try {
      KanaReading kana;  // MeCab's tagger is made and used on this one thread
      Gtfs::BuildOptions options;
      options.fourDigitBoard = target.fourDigitBoard;
      options.reading = [&kana](const QString& text) { return kana.reading(text); };
      return Gtfs::importPattern(*feed, *pattern, target.fareFolder, target.tapeFolder, n, options, replace);
    } catch (const std::exception& e) {
      // An exception becomes an error text, so written() treats it like an import that was
      // refused.
      Gtfs::ImportResult failed;
      failed.error = QString::fromLocal8Bit(e.what());
      return failed;
    }
  }));
}

void GtfsImportDialog::written() {
  Gtfs::ImportResult result;
  try {
    result = m_writing.result();
  } catch (...) {
    result.error = tr("書き込みが途中で止まりました");
  }
  if (!result.error.isEmpty()) {
    setBusy(false, tr("書けませんでした: %1").arg(result.error));
    return;
  }
  setBusy(false,
          tr("系統 %1 を書きました。集中操作盤に系統 %1・区間 1 を入れたので、「リセット」で始まります。")
              .arg(result.number));
  // Sent last, when the dialog is no longer busy. The text above says the number is already keyed
  // in, which is left to the receiver of this signal.
  emit routeWritten(result.number);
}
