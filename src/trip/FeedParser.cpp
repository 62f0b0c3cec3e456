// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/FeedParser.h"

#include <QtConcurrent/QtConcurrentRun>

FeedParser::FeedParser(QObject* parent) : QObject(parent) {
  connect(&m_watcher, &QFutureWatcher<Tagged>::finished, this, [this] {
    if (m_watcher.isCanceled()) return;
    const Tagged tagged = m_watcher.result();
    if (tagged.first != m_generation) return;  // dropped while it ran
    m_busy = false;
    emit parsed(tagged.second);
  });
}

// A parse still running holds only its own copy of the bytes; it is waited for so that no
// pool thread outlives the program's objects.
FeedParser::~FeedParser() { m_watcher.waitForFinished(); }

void FeedParser::parse(const QByteArray& bytes) {
  const quint64 generation = ++m_generation;
  m_busy = true;
  m_watcher.setFuture(QtConcurrent::run([bytes, generation] { return Tagged(generation, Realtime::parse(bytes)); }));
}
