// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/FeedAddress.h"

#include <QDir>
#include <QRegularExpression>

namespace FeedAddress {

QUrl toUrl(const QString& address) {
  const QString trimmed = address.trimmed();
  // "scheme:" of two letters or more (one letter is a drive); anything else is a path.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(trimmed).hasMatch()) return QUrl(trimmed, QUrl::TolerantMode);
  return QUrl::fromLocalFile(QDir::cleanPath(trimmed));
}

bool isLocal(const QUrl& url) { return url.isLocalFile(); }

QString shown(const QUrl& url) {
  if (url.isLocalFile()) return QDir::toNativeSeparators(url.toLocalFile());
  // Built from the parts we mean to show, so nothing else can slip through.
  QUrl bare;
  bare.setScheme(url.scheme());
  bare.setHost(url.host());
  bare.setPort(url.port());
  bare.setPath(url.path());
  return bare.toDisplayString();
}

QString shown(const QString& address) { return shown(toUrl(address)); }

}  // namespace FeedAddress
