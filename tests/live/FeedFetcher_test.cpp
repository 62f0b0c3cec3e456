// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/FeedFetcher.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "LiveFeedServer.h"
#include "live/FeedAddress.h"
#include "live/RealtimeFeed.h"

using namespace LiveTest;

namespace {

FetchResult fetchWith(FeedFetcher& fetcher, const QString& address) {
  QSignalSpy spy(&fetcher, &FeedFetcher::fetched);
  fetcher.fetch(address);
  EXPECT_TRUE(spy.wait(5000)) << "no answer";
  return spy.isEmpty() ? FetchResult{} : spy.takeFirst().at(0).value<FetchResult>();
}

QByteArray oneVehicle() {
  return FeedBuilder(1700000000).vehicle({"T1", "bus7", 3u, "S3", Status::StoppedAt, 1700000000}).bytes();
}

}  // namespace

TEST(FeedFetcher, ReadsPlainAndGzippedBodiesOverHttp) {
  FeedServer server;
  FeedFetcher fetcher;
  for (bool gzipped : {false, true}) {
    server.setAnswer({200, oneVehicle(), gzipped});
    const FetchResult r = fetchWith(fetcher, server.url());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.bytes, oneVehicle()) << "gzipped " << gzipped;
  }
  // Qt offers gzip itself.
  const QString request = QString::fromLatin1(server.requestTexts().last()).toLower();
  EXPECT_TRUE(request.contains(QRegularExpression("accept-encoding:[^\r\n]*gzip"))) << request.toStdString();
}

TEST(FeedFetcher, ReadsARecordedFeedByPathAndFileUrl) {
  QTemporaryDir dir;
  const QString path = dir.filePath("recorded.pb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(oneVehicle());
  f.close();
  FeedFetcher fetcher;
  for (const QString& address : {path, QUrl::fromLocalFile(path).toString()}) {
    const FetchResult r = fetchWith(fetcher, address);
    ASSERT_TRUE(r.ok) << address.toStdString();
    ASSERT_TRUE(Realtime::parse(r.bytes).feed);
  }
  const FetchResult missing = fetchWith(fetcher, dir.filePath("none.pb"));
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.isEmpty());
}

// Every failure is an answer with a reason, in good time.
TEST(FeedFetcher, FailuresAreMessages) {
  FeedServer server;
  FeedFetcher fetcher;
  fetcher.setLargestBody(64 * 1024);
  struct Case {
    const char* name;
    Answer answer;
    const char* expected;
  };
  const Case cases[] = {
      {"404", {404, "not here"}, "404"},
      {"500", {500, "oops"}, "500"},
      {"timeout", {200, {}, false, true}, "0.3"},
      {"oversized by length", {200, QByteArray(65 * 1024, 'x')}, "MiB"},
      {"oversized without end", {200, {}, false, false, true}, "MiB"},
  };
  for (const Case& c : cases) {
    server.setAnswer(c.answer);
    // Only the hanging answer waits for the deadline; a served one must not race it on a loaded machine.
    fetcher.setTimeoutMs(c.answer.hang ? 300 : 10000);
    const FetchResult r = fetchWith(fetcher, server.url());
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_TRUE(r.bytes.isEmpty()) << c.name;
    EXPECT_TRUE(r.error.contains(c.expected)) << c.name << ": " << r.error.toStdString();
  }
  // The endless body was dropped soon after the limit, not read on until the timeout.
  EXPECT_LT(server.endlessSent(), 8 << 20);

  // Nobody listening.
  const quint16 port = server.serverPort();
  server.close();
  const FetchResult refused = fetchWith(fetcher, QStringLiteral("http://127.0.0.1:%1/x").arg(port));
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.isEmpty());
}

TEST(FeedFetcher, GarbageBytesAreNoFeed) {
  const QByteArray garbage[] = {QByteArray("<html>502 Bad Gateway</html>"), QByteArray(),
                                QByteArray("\xff\xff\xff\xff\x0f", 5), QByteArray("\x0a\x00", 2)};
  for (const QByteArray& bytes : garbage) {
    const Realtime::ParseResult r = Realtime::parse(bytes);
    EXPECT_FALSE(r.feed) << bytes.toHex().toStdString();
    EXPECT_FALSE(r.error.isEmpty());
  }
}

// A key in the query string, a user and a password never reach a message.
TEST(FeedFetcher, AddressShownWithoutKey) {
  struct Case {
    const char* address;
    const char* shown;
  };
  const Case cases[] = {
      {"https://api.example.jp/v1/vehicle.pb?acl:consumerKey=SECRET123", "https://api.example.jp/v1/vehicle.pb"},
      {"http://user:SECRET123@127.0.0.1:8080/rt#SECRET123", "http://127.0.0.1:8080/rt"},
      {"HTTP://Example.JP/feed?key=SECRET123&x=1", "http://example.jp/feed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedAddress::shown(QString::fromUtf8(c.address)).toStdString(), c.shown);
  }
  EXPECT_EQ(FeedAddress::shown("/tmp/a.pb"), "/tmp/a.pb");
  EXPECT_TRUE(FeedAddress::toUrl("relative/feed.pb").isLocalFile());
  EXPECT_TRUE(FeedAddress::toUrl("file:///tmp/a.pb").isLocalFile());

  FeedServer server;
  FeedFetcher fetcher;
  for (int status : {404, 500}) {
    server.setAnswer({status, "SECRET123"});
    const FetchResult r = fetchWith(fetcher, server.url("/rt?key=SECRET123"));
    EXPECT_FALSE(r.error.contains("SECRET123")) << r.error.toStdString();
  }
  // The key did go to the server: it is the user's to give.
  EXPECT_TRUE(server.requestTexts().last().contains("key=SECRET123"));
}
