// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parses a feed's bytes on a pool thread, so a large feed never holds up the windows; the
// result comes back on the thread that asked. A newer parse or a cancel drops the older one.
#include <QFutureWatcher>
#include <QObject>
#include <utility>

#include "live/RealtimeFeed.h"

class FeedParser : public QObject {
  Q_OBJECT
 public:
  explicit FeedParser(QObject* parent = nullptr);
  ~FeedParser() override;

  void parse(const QByteArray& bytes);
  void cancel() { ++m_generation; m_busy = false; }
  bool busy() const { return m_busy; }

 signals:
  void parsed(const Realtime::ParseResult& result);

 private:
  using Tagged = std::pair<quint64, Realtime::ParseResult>;
  QFutureWatcher<Tagged> m_watcher;
  quint64 m_generation = 0;
  bool m_busy = false;
};
