// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a feed is read from: an http(s) URL, a file:// URL or a plain path. Operators put
// access keys in the query string, so anything shown to the user names only the scheme,
// host and path.
#include <QString>
#include <QUrl>

namespace FeedAddress {

// The address as a URL: a plain path becomes a file URL.
QUrl toUrl(const QString& address);
bool isLocal(const QUrl& url);
// Scheme, host, port and path; no user, password, query or fragment. A local file shows
// as its path.
QString shown(const QString& address);
QString shown(const QUrl& url);

}  // namespace FeedAddress
