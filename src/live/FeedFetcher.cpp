// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/FeedFetcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "live/FeedAddress.h"

namespace {

// Reads one feed at a time and answers with the fetched() signal. fetch() drops the request in
// flight, then either queues a local answer or starts a download; both ways end in finish(). The
// size limit and the deadline do not answer by themselves: they note their reason in m_abortReason
// or m_timedOut and abort the reply, whose finished() signal brings control to onFinished(), where
// a download's outcome is turned into a result. m_reply and m_localPending tell which kind of
// request is pending.
QString tooLarge(qint64 largest) {
  return QCoreApplication::translate("FeedFetcher", "応答が大きすぎます (%1 MiB を超えています)").arg(largest / (1024 * 1024));
}

// Our own words for a failure: Qt's errorString() names the whole URL, key and all.
QString networkError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QCoreApplication::translate("FeedFetcher", "接続を拒否されました");
    case QNetworkReply::RemoteHostClosedError: return QCoreApplication::translate("FeedFetcher", "サーバーが接続を閉じました");
    case QNetworkReply::HostNotFoundError: return QCoreApplication::translate("FeedFetcher", "サーバーが見つかりません");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return QCoreApplication::translate("FeedFetcher", "応答がありません (時間切れ)");
    case QNetworkReply::SslHandshakeFailedError: return QCoreApplication::translate("FeedFetcher", "安全な接続ができません (証明書)");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return QCoreApplication::translate("FeedFetcher", "ネットワークにつながっていません");
    case QNetworkReply::ProtocolUnknownError: return QCoreApplication::translate("FeedFetcher", "この種類のアドレスは読めません");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError: return QCoreApplication::translate("FeedFetcher", "転送が多すぎるか安全でない転送です");
    default: break;
  }
  // The bare enum value can be looked up and reveals nothing of the address.
  return QCoreApplication::translate("FeedFetcher", "通信エラー (%1)").arg(int(error));
}

}  // namespace

FeedFetcher::FeedFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, [this] {
    // Set before abort(), which emits finished(): onFinished() may run inside that call and reads
    // the flag.
    m_timedOut = true;
    if (m_reply) m_reply->abort();
  });
}

FeedFetcher::~FeedFetcher() { cancel(); }

void FeedFetcher::cancel() {
  m_deadline.stop();
  m_localPending = false;
  // m_reply is emptied and the signals are cut before abort(), or its finished() would reach
  // onFinished() and announce a dropped request. deleteLater() allows cancel() to be called from a
  // slot of the reply itself.
  if (QNetworkReply* reply = m_reply) {
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void FeedFetcher::fetch(const QString& address) {
  cancel();
  m_body.clear();
  m_timedOut = false;
  m_abortReason.clear();
  const QUrl url = FeedAddress::toUrl(address);
  if (url.isLocalFile()) {
    // Answered from the event loop like a download, so callers see one order of events.
    m_localPending = true;
    const QString path = url.toLocalFile();
    // With this as the context object, Qt drops the queued call if the fetcher is destroyed first.
    QMetaObject::invokeMethod(this, [this, path] {
      if (m_localPending) readLocal(path);
    }, Qt::QueuedConnection);
    return;
  }
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    // A refused address is answered from the event loop too, so fetched() never fires inside
    // fetch().
    m_localPending = true;
    QMetaObject::invokeMethod(this, [this] {
      if (m_localPending) fail(QCoreApplication::translate("FeedFetcher", "http、https、file のアドレスかファイルの場所を入力してください"));
    }, Qt::QueuedConnection);
    return;
  }
  QNetworkRequest request(url);
  // Qt asks for gzip and inflates it itself.
  request.setRawHeader("Accept", "application/x-protobuf, application/octet-stream, */*");
  // Redirects are followed, but not from https to http; that ends in InsecureRedirectError.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  m_reply = m_network->get(request);
  connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
    // An announced length over the limit ends the download before its body is read. The header may
    // be missing, so onReadyRead() counts the bytes as well.
    const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    if (length.isValid() && length.toLongLong() > m_largest) {
      m_abortReason = tooLarge(m_largest);
      m_reply->abort();
    }
  });
  connect(m_reply, &QNetworkReply::readyRead, this, &FeedFetcher::onReadyRead);
  connect(m_reply, &QNetworkReply::finished, this, &FeedFetcher::onFinished);
  // The deadline covers the whole download and is not restarted as data arrives: at the default
  // 10000 ms, a slow but steady answer is also cut off after 10 seconds.
  m_deadline.start(m_timeoutMs);
}

void FeedFetcher::readLocal(const QString& path) {
  QFile file(path);
  if (!QFileInfo::exists(path)) return fail(QCoreApplication::translate("FeedFetcher", "ファイルがありません"));
  if (QFileInfo(path).size() > m_largest) return fail(tooLarge(m_largest));
  if (!file.open(QIODevice::ReadOnly)) return fail(QCoreApplication::translate("FeedFetcher", "ファイルを読めません"));
  FetchResult result;
  // One byte more than allowed is asked for, since the file may have grown after the size check.
  // With the default limit, 16777216 bytes pass and a 16777217th shows that the file is too large.
  result.bytes = file.read(m_largest + 1);
  if (result.bytes.size() > m_largest) return fail(tooLarge(m_largest));
  result.ok = true;
  finish(std::move(result));
}

void FeedFetcher::onReadyRead() {
  if (!m_reply) return;
  m_body += m_reply->readAll();
  // Stop as soon as the body passes the limit, before it is all in memory.
  if (m_body.size() > m_largest) {
    // The reason must be in place before abort(), because onFinished() tests it first and then
    // reads nothing more from the reply.
    m_abortReason = tooLarge(m_largest);
    m_body.clear();
    m_reply->abort();
  }
}

void FeedFetcher::onFinished() {
  QNetworkReply* reply = m_reply;
  if (!reply) return;
  m_deadline.stop();
  if (m_abortReason.isEmpty()) m_body += reply->readAll();
  // Cleared before finish(), so a slot of fetched() finds busy() false and may start the next
  // fetch.
  m_reply = nullptr;
  reply->deleteLater();
  FetchResult result;
  // Without an HTTP answer the attribute is invalid and toInt() gives 0.
  result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The order matters. An abort of our own also leaves a network error in the reply, so our
  // reasons are tested first; Qt reports statuses of 400 and up as errors too, so the status comes
  // before networkError().
  if (!m_abortReason.isEmpty()) {
    result.error = m_abortReason;
  } else if (m_timedOut) {
    result.error = QCoreApplication::translate("FeedFetcher", "%1 秒たっても応答がありません").arg(double(m_timeoutMs) / 1000.0);
  } else if (result.httpStatus >= 400) {
    // The code only: a reason phrase is the server's text and may echo the request.
    result.error = QCoreApplication::translate("FeedFetcher", "HTTP エラー %1").arg(result.httpStatus);
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = networkError(reply->error());
  } else if (m_body.size() > m_largest) {
    // The bytes from the last readAll() above have not been through the check in onReadyRead().
    result.error = tooLarge(m_largest);
  } else {
    result.ok = true;
    result.bytes = std::move(m_body);
  }
  m_body.clear();
  finish(std::move(result));
}

void FeedFetcher::fail(const QString& why) {
  FetchResult result;
  result.error = why;
  finish(std::move(result));
}

void FeedFetcher::finish(FetchResult result) {
  // Cleared before the signal: a slot may call fetch() again, and clearing it afterwards would
  // wipe the new request's flag.
  m_localPending = false;
  emit fetched(result);
}

FetchResult FeedFetcher::fetchAndWait(const QString& address, int timeoutMs) {
  FeedFetcher fetcher;
  fetcher.setTimeoutMs(timeoutMs);
  FetchResult out;
  QEventLoop loop;
  QObject::connect(&fetcher, &FeedFetcher::fetched, &loop, [&](const FetchResult& r) {
    out = r;
    loop.quit();
  });
  // The signal is connected by now, and local answers are queued, so quit() cannot come before
  // exec(), where it would be lost and the loop would not end.
  fetcher.fetch(address);
  loop.exec();
  return out;
}
