// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the live-feed tests: GTFS-Realtime feeds built in the test, and a small HTTP server on
// 127.0.0.1 (a port the system chooses) that answers each request with what the test set.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>
#include <string>
#include <zlib.h>

#include "gtfs-realtime.pb.h"

namespace LiveTest {

// Builds GTFS-Realtime messages from plain rows and serves them over local HTTP. A test fills a
// FeedBuilder, takes its bytes and hands them to a FeedServer, which gives the current answer to
// each complete request until another is set. The server works through Qt signals, so it replies
// only while the event loop of its thread runs. It also records the requests for the test to
// check.
enum class Status { InTransitTo, StoppedAt, IncomingAt };

// One vehicle position. An empty routeId or stopId, a missing stopSequence or a zero timestamp
// leaves that field out of the message; the trip and vehicle ids are written even when empty.
struct VehicleRow {
  std::string tripId;
  std::string vehicleId;
  std::optional<unsigned> stopSequence;
  std::string stopId;
  Status status = Status::InTransitTo;
  quint64 timestamp = 0;
  std::string routeId;
};

struct StopRow {
  // Optional because 0 is a valid sequence number and must differ from an absent one.
  std::optional<unsigned> stopSequence;
  std::string stopId;
  std::optional<qint64> departure;
  std::optional<int> delay;
  bool skipped = false;
};

class FeedBuilder {
 public:
  explicit FeedBuilder(quint64 timestamp) {
    m_feed.mutable_header()->set_gtfs_realtime_version("2.0");
    // Zero leaves the header without a timestamp, so a test can build such a feed.
    if (timestamp) m_feed.mutable_header()->set_timestamp(timestamp);
  }
  FeedBuilder& vehicle(const VehicleRow& row) {
    auto* e = m_feed.add_entity();
    // The new entity is already counted, so ids start at 1. Vehicles and trip updates share the
    // count: one of each gives "v1" and "t2".
    e->set_id("v" + std::to_string(m_feed.entity_size()));
    auto* v = e->mutable_vehicle();
    v->mutable_trip()->set_trip_id(row.tripId);
    if (!row.routeId.empty()) v->mutable_trip()->set_route_id(row.routeId);
    v->mutable_vehicle()->set_id(row.vehicleId);
    if (row.stopSequence) v->set_current_stop_sequence(*row.stopSequence);
    if (!row.stopId.empty()) v->set_stop_id(row.stopId);
    using VP = transit_realtime::VehiclePosition;
    v->set_current_status(row.status == Status::StoppedAt    ? VP::STOPPED_AT
                          : row.status == Status::IncomingAt ? VP::INCOMING_AT
                                                             : VP::IN_TRANSIT_TO);
    if (row.timestamp) v->set_timestamp(row.timestamp);
    return *this;
  }
  FeedBuilder& tripUpdate(const std::string& tripId, const std::vector<StopRow>& stops, quint64 timestamp = 0,
                          const std::string& vehicleId = {}) {
    auto* e = m_feed.add_entity();
    e->set_id("t" + std::to_string(m_feed.entity_size()));
    auto* u = e->mutable_trip_update();
    u->mutable_trip()->set_trip_id(tripId);
    if (!vehicleId.empty()) u->mutable_vehicle()->set_id(vehicleId);
    if (timestamp) u->set_timestamp(timestamp);
    for (const StopRow& s : stops) {
      auto* st = u->add_stop_time_update();
      if (s.stopSequence) st->set_stop_sequence(*s.stopSequence);
      if (!s.stopId.empty()) st->set_stop_id(s.stopId);
      // mutable_departure creates the event on first use. A row with both time and delay puts them
      // in one departure; a row with neither has no departure at all.
      if (s.departure) st->mutable_departure()->set_time(*s.departure);
      if (s.delay) st->mutable_departure()->set_delay(*s.delay);
      if (s.skipped) st->set_schedule_relationship(transit_realtime::TripUpdate::StopTimeUpdate::SKIPPED);
    }
    return *this;
  }
  QByteArray bytes() const {
    const std::string s = m_feed.SerializeAsString();
    // The size is passed explicitly because the serialised bytes may contain zeros.
    return QByteArray(s.data(), qsizetype(s.size()));
  }

 private:
  transit_realtime::FeedMessage m_feed;
};

inline QByteArray gzip(const QByteArray& data) {
  z_stream z{};
  // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of its
  // own format.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream. Its upper bound lets the single Z_FINISH call below
  // write everything without a loop.
  QByteArray out(int(deflateBound(&z, uLong(data.size()))) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer from its upper bound to the bytes really written.
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

// One canned answer. A hanging answer never replies; an endless one streams a body with no
// length until the client goes away.
struct Answer {
  int status = 200;
  QByteArray body;
  bool gzipped = false;
  bool hang = false;
  bool endless = false;
};

class FeedServer : public QTcpServer {
 public:
  FeedServer() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied.
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  // The base URL, with a path and query the test chooses.
  QString url(const QString& pathAndQuery = QStringLiteral("/feed.pb")) const {
    // The path is filled in last, so a percent escape in it, such as %20, is not taken for a place
    // marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery);
  }
  void setAnswer(const Answer& a) { m_answer = a; }
  // Replaces the whole answer, so gzipped, hang and endless fall back to false.
  void setFeed(const QByteArray& bytes) { m_answer = Answer{200, bytes}; }
  int requests() const { return m_requests; }
  const QList<QByteArray>& requestTexts() const { return m_requestTexts; }
  qint64 endlessSent() const { return m_endlessSent; }

 private:
  void onRequest(QTcpSocket* socket) {
    // A request can arrive in pieces, so each socket collects its bytes until the blank line that
    // ends the headers.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    ++m_requests;
    m_requestTexts << buffer;
    buffer.clear();
    const Answer a = m_answer;
    // A hanging request has already been counted and recorded; its connection is left open.
    if (a.hang) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " Status\r\nConnection: close\r\n" +
                      "Content-Type: application/x-protobuf\r\n";
    if (a.endless) {
      // Without a Content-Length the body lasts until the connection closes, so the client cannot
      // know its size beforehand.
      socket->write(head + "\r\n");
      auto* pump = new QTimer(socket);
      QPointer<QTcpSocket> guard(socket);
      connect(pump, &QTimer::timeout, socket, [this, guard, pump] {
        // Once the client has gone, stop: a zero-interval timer left running starves the loop.
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) return pump->stop();
        // Refills only while less than 1 MiB is unsent, so a slow client cannot make the queue
        // grow without limit: it stays below 1.25 MiB.
        if (guard->bytesToWrite() < (1 << 20)) {
          guard->write(QByteArray(256 * 1024, 'x'));
          // Counts bytes queued for sending, which may be more than the client has read.
          m_endlessSent += 256 * 1024;
        }
      });
      pump->start(0);
      return;
    }
    // Compressed before the headers are finished, because Content-Length must give the size
    // actually sent.
    const QByteArray body = a.gzipped ? gzip(a.body) : a.body;
    if (a.gzipped) head += "Content-Encoding: gzip\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    // Closes only after the queued bytes have been written, so the body is not cut short.
    socket->disconnectFromHost();
  }

  Answer m_answer;
  int m_requests = 0;
  QList<QByteArray> m_requestTexts;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  qint64 m_endlessSent = 0;
};

}  // namespace LiveTest
