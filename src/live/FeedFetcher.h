// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a feed's bytes from an http(s) URL, a file:// URL or a path, without blocking: the
// answer comes as a signal. Too large a body, too long a wait, an HTTP error or a network
// failure come back as a message that names no query string or header value.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
#include <QNetworkReply>

struct FetchResult {
  bool ok = false;
  QByteArray bytes;
  QString error;       // why nothing was read; never contains the address
  int httpStatus = 0;  // 0 for files and failures before an answer
};

class FeedFetcher : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kLargestBody = 16ll * 1024 * 1024;
  static constexpr int kTimeoutMs = 10000;

  explicit FeedFetcher(QObject* parent = nullptr);
  ~FeedFetcher() override;

  void setLargestBody(qint64 bytes) { m_largest = bytes; }
  void setTimeoutMs(int ms) { m_timeoutMs = ms; }

  // Starts reading; one still in flight is dropped without a signal.
  void fetch(const QString& address);
  void cancel();
  bool busy() const { return m_reply != nullptr || m_localPending; }

  // Reads and waits in a local event loop: for the command line, never the window's thread.
  static FetchResult fetchAndWait(const QString& address, int timeoutMs = kTimeoutMs);

 signals:
  void fetched(const FetchResult& result);

 private:
  void readLocal(const QString& path);
  void onReadyRead();
  void onFinished();
  void fail(const QString& why);
  void finish(FetchResult result);

  QNetworkAccessManager* m_network = nullptr;
  QPointer<QNetworkReply> m_reply;
  QTimer m_deadline;
  QByteArray m_body;
  qint64 m_largest = kLargestBody;
  int m_timeoutMs = kTimeoutMs;
  bool m_localPending = false;
  bool m_timedOut = false;
  QString m_abortReason;
};
Q_DECLARE_METATYPE(FetchResult)
