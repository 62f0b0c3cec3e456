// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveFollowing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <utility>

#include "app/PanelLiveTarget.h"
#include "formats/Timetable.h"
#include "trip/TimetableRead.h"
#include "settings/ExtraSettings.h"
#include "trip/LiveFollower.h"
#include "trip/LivePage.h"
#include "trip/LiveTrips.h"
#include "trip/TripRunner.h"
#include "trip/TripTarget.h"
#include "trip/frmTrip.h"

namespace {
QString tr(const char* text) { return QCoreApplication::translate("LiveFollowing", text); }
}  // namespace

LiveFollowing::LiveFollowing(Parts parts)
    : m_parts(std::move(parts)),
      m_target(std::make_unique<PanelLiveTarget>(m_parts.panel, m_parts.tape, m_parts.sound)),
      m_follower(std::make_unique<LiveFollower>(*m_target, m_parts.clock)) {
  m_follower->setPollSeconds(m_parts.extra.livePoll);
  m_follower->setAddress(m_parts.extra.liveUrl);
  // A timetable run taking the board ends the follow.
  QObject::connect(&m_parts.runner, &TripRunner::changed, m_follower.get(), [this] {
    if (m_parts.runner.state() != TripRunner::State::Running) return;
    m_follower->stop();
    cancelFollowRead();
  });
}

LiveFollowing::~LiveFollowing() {
  // Workers, awaited or dropped, stop at their next rows rather than read for a program that
  // is gone; each is waited for, so none outlives the end of the program.
  for (QFutureWatcherBase* reading : m_follower->findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly)) {
    reading->disconnect();
    reading->cancel();
    reading->waitForFinished();
  }
}

LivePage* LiveFollowing::page() { return m_page; }

LivePage& LiveFollowing::addPage(frmTrip& window) {
  if (m_page) return *m_page;
  LivePage::Sources sources;
  sources.keyedRoute = m_parts.keyedRoute;
  sources.routeTrips = [this](const QString& route, QString* why) {
    PageTrips read = pageTrips(route);
    if (why) *why = read.why;
    return std::move(read.trips);
  };
  sources.feedTrips = [this](const QString& route, const Realtime::Feed& feed) { return feedTrips(route, feed); };
  sources.hidden = [this] { cancelFeedRead(); };
  sources.stopName = [this](int record) { return m_parts.panel.stopName(record); };
  // What the page shows is what is followed, typed or not yet confirmed.
  sources.follow = [this](const QString& route, const QString& tripId, Said said) {
    follow(route, tripId, m_page->address(), m_page->pollSeconds(), std::move(said));
  };
  m_page = new LivePage(*m_follower, m_parts.clock, std::move(sources), &window);
  window.addMode(m_page, tr("ライブ"));
  m_page->setFeed(m_parts.extra.liveUrl, m_parts.extra.livePoll);
  m_page->feedChanged = [this](const QString& address, int poll) {
    m_parts.extra.liveUrl = address;
    m_parts.extra.livePoll = poll;
    m_follower->setAddress(address);
    m_follower->setPollSeconds(poll);
  };
  return *m_page;
}

namespace {
// A feed's other trips of the route are still listed by its route_id. Every trip's ids go into
// the filter, so a feed's trip of another route needs no read of the file to know it is not there.
Timetable::ReadOptions pageRead(const std::shared_ptr<LiveTrips::NameFilter>& names) {
  Timetable::ReadOptions options;
  options.maxTrips = Timetable::kMostTripsListed;
  options.keep = [names](const Timetable::Trip& t) {
    names->addTrip(t.tripId);
    names->addRoute(t.routeId);
    return true;
  };
  return options;
}

// Room for every trip the file can hold: a trip is a row at least, and a row some 20 bytes.
std::shared_ptr<LiveTrips::NameFilter> namesFor(qint64 fileSize) {
  return std::make_shared<LiveTrips::NameFilter>(fileSize / 20);
}

// Only the followed trip is kept; every row is still checked.
Timetable::ReadOptions tripRead(const QString& tripId) {
  Timetable::ReadOptions options;
  options.onlyTrip = tripId;
  return options;
}

QString pageWhy(const QString& path, const Timetable::Parsed& parsed) {
  if (parsed.error) return tr(": %1 を読めません (%2)").arg(QDir::toNativeSeparators(path), parsed.error->text());
  if (parsed.trips.empty()) return tr(": 時刻表 %1 がありません").arg(QDir::toNativeSeparators(path));
  if (!LiveTrips::hasFeedIds(parsed.trips)) return tr(": 時刻表に停留所の ID がありません。取り込み直してください");
  if (parsed.tripCount > parsed.trips.size())
    return tr(": 時刻表の全 %1 便は多すぎるので、発車順に最初の %2 便だけを読みました")
        .arg(parsed.tripCount)
        .arg(parsed.trips.size());
  return {};
}
}  // namespace

LiveFollowing::PageTrips LiveFollowing::pageTrips(const QString& route) {
  const QString path = m_parts.timetablePath(route);
  const QFileInfo info(path);
  const FileStamp stamp{path, info.size(), info.lastModified()};
  if (info.isFile() && m_largeRead && m_largeRead->stamp == stamp) return m_largeRead->page;
  if (!info.isFile() || !TimetableRead::isLarge(path)) {
    const auto names = namesFor(info.size());
    const Timetable::Parsed parsed = Timetable::load(path, pageRead(names));
    // A small file of more trips than listed is kept too, for the feed's trips after them.
    if (info.isFile() && parsed.tripCount > parsed.trips.size()) return keepRead(stamp, parsed, names);
    return PageTrips{LiveTrips::fromTimetable(parsed.trips), pageWhy(path, parsed)};
  }
  if (!m_reading || m_readingStamp != stamp) {
    if (m_reading) m_reading->cancel();
    auto* watcher = new QFutureWatcher<Timetable::Parsed>(m_follower.get());
    m_reading = watcher;
    m_readingStamp = stamp;
    const auto names = namesFor(info.size());
    QObject::connect(watcher, &QFutureWatcherBase::finished, m_follower.get(), [this, watcher, stamp, names] {
      watcher->deleteLater();
      if (m_reading != watcher) return;
      m_reading = nullptr;
      if (watcher->isCanceled()) return;
      keepRead(stamp, watcher->result(), names);
      if (m_page && m_page->isVisible()) m_page->refreshList();
    });
    watcher->setFuture(TimetableRead::start(path, pageRead(names)));
  }
  return PageTrips{{}, tr(": 時刻表 %1 を読んでいます…").arg(QDir::toNativeSeparators(path))};
}

const LiveFollowing::PageTrips& LiveFollowing::keepRead(const FileStamp& stamp, const Timetable::Parsed& parsed,
                                                        std::shared_ptr<const LiveTrips::NameFilter> names) {
  cancelFeedRead();  // of the file as it was
  LargeRead read{stamp, PageTrips{LiveTrips::fromTimetable(parsed.trips), pageWhy(stamp.path, parsed)}};
  read.cut = parsed.tripCount > parsed.trips.size();
  if (read.cut) {
    read.fileNames = std::move(names);
    for (const Timetable::Trip& t : parsed.trips) {
      read.pageIds.insert(t.tripId);
      read.pageRoutes.insert(t.routeId);
    }
  }
  m_largeRead = std::move(read);
  return m_largeRead->page;
}

std::vector<Follow::TripStops> LiveFollowing::feedTrips(const QString& route, const Realtime::Feed& feed) {
  if (!m_largeRead || !m_largeRead->cut) return {};
  LargeRead& read = *m_largeRead;
  const QString path = m_parts.timetablePath(route);
  const QFileInfo info(path);
  if (FileStamp{path, info.size(), info.lastModified()} != read.stamp) return {};  // read anew at the next refresh
  const LiveTrips::Names names = LiveTrips::namesOf(feed);
  // Only what this feed names is kept; a later feed naming the rest again has it read again.
  std::erase_if(read.named, [&](const Follow::TripStops& t) {
    return !names.trips.contains(t.tripId) && !names.routes.contains(t.routeId);
  });
  read.sought.trips.intersect(names.trips);
  read.sought.routes.intersect(names.routes);
  QSet<QString> namedIds, namedRoutes;
  for (const Follow::TripStops& t : read.named) {
    namedIds.insert(t.tripId);
    namedRoutes.insert(t.routeId);
  }
  LiveTrips::Names missing;
  for (const QString& id : names.trips)
    if (!read.pageIds.contains(id) && !namedIds.contains(id) && !read.sought.trips.contains(id) &&
        read.fileNames->mayHoldTrip(id))
      missing.trips.insert(id);
  for (const QString& id : names.routes)
    if (!read.pageRoutes.contains(id) && !namedRoutes.contains(id) && !read.sought.routes.contains(id) &&
        read.fileNames->mayHoldRoute(id))
      missing.routes.insert(id);
  const bool asked = m_feedReading && m_feedReadingNames.trips.contains(missing.trips) &&
                     m_feedReadingNames.routes.contains(missing.routes);
  if (!missing.empty() && !asked && m_page && m_page->isVisible()) readFeedTrips(read.stamp, std::move(missing));
  return read.named;
}

void LiveFollowing::readFeedTrips(const FileStamp& stamp, LiveTrips::Names names) {
  cancelFeedRead();  // a newer feed's names are the ones wanted
  Timetable::ReadOptions options;
  options.maxTrips = Timetable::kMostTripsListed;
  options.keep = LiveTrips::namedBy(names);
  auto* watcher = new QFutureWatcher<Timetable::Parsed>(m_follower.get());
  m_feedReading = watcher;
  m_feedReadingNames = std::move(names);
  QObject::connect(watcher, &QFutureWatcherBase::finished, m_follower.get(), [this, watcher, stamp] {
    watcher->deleteLater();
    if (m_feedReading != watcher) return;
    m_feedReading = nullptr;
    const LiveTrips::Names asked = std::exchange(m_feedReadingNames, {});
    if (watcher->isCanceled() || !m_largeRead || m_largeRead->stamp != stamp) return;
    LargeRead& read = *m_largeRead;
    // A refusal keeps nothing, and the names count as looked for: a changed file is read anew
    // at the next refresh, an unchanged one is not read again for them.
    const Timetable::Parsed parsed = watcher->result();
    QSet<QString> held;
    for (const Follow::TripStops& t : read.named) held.insert(t.tripId);
    for (const Timetable::Trip& t : parsed.trips)
      if (!read.pageIds.contains(t.tripId) && !held.contains(t.tripId)) read.named.push_back(LiveTrips::fromTimetable(t));
    read.sought.trips.unite(asked.trips);
    read.sought.routes.unite(asked.routes);
    if (m_page && m_page->isVisible()) m_page->listAgain();
  });
  watcher->setFuture(TimetableRead::start(stamp.path, options));
}

void LiveFollowing::cancelFeedRead() {
  if (!m_feedReading) return;
  m_feedReading->cancel();  // its end is dropped
  m_feedReading = nullptr;
  m_feedReadingNames = {};
}

void LiveFollowing::follow(const QString& route, const QString& tripId, const QString& address, int pollSeconds,
                           Said said) {
  cancelFollowRead();  // the newer request is the one the user wants
  const FollowRequest request{route, tripId, address, pollSeconds};
  const QString path = m_parts.timetablePath(route);
  if (!TimetableRead::isLarge(path)) {
    said(startFollowing(request, path, Timetable::load(path, tripRead(tripId))));
    return;
  }
  auto* watcher = new QFutureWatcher<Timetable::Parsed>(m_follower.get());
  m_followReading = watcher;
  QObject::connect(watcher, &QFutureWatcherBase::finished, m_follower.get(),
                   [this, watcher, request, path, said = std::move(said)] {
                     watcher->deleteLater();
                     if (m_followReading != watcher) return;
                     m_followReading = nullptr;
                     if (m_page) m_page->setWaiting({});
                     if (!watcher->isCanceled()) said(startFollowing(request, path, watcher->result()));
                   });
  watcher->setFuture(TimetableRead::start(path, tripRead(tripId)));
  if (m_page) m_page->setWaiting(tr("時刻表 %1 から便「%2」を読んでいます…").arg(QDir::toNativeSeparators(path), tripId));
}

void LiveFollowing::cancelFollowRead() {
  if (!m_followReading) return;
  m_followReading->cancel();  // its end is dropped: it is no longer the one awaited
  m_followReading = nullptr;
  if (m_page) m_page->setWaiting({});
}

QString LiveFollowing::startFollowing(const FollowRequest& request, const QString& path,
                                      const Timetable::Parsed& parsed) {
  const auto found = std::find_if(parsed.trips.begin(), parsed.trips.end(),
                                  [&](const Timetable::Trip& t) { return t.tripId == request.tripId; });
  if (found == parsed.trips.end())
    return parsed.error ? QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), parsed.error->text())
                        : tr("系統 %1 の時刻表に便「%2」がありません").arg(request.route, request.tripId);
  if (!request.address.isEmpty()) m_follower->setAddress(request.address);
  if (request.pollSeconds > 0) m_follower->setPollSeconds(request.pollSeconds);
  if (m_follower->address().isEmpty()) return tr("フィードのアドレスを入力してください");
  m_follower->stop();
  m_parts.runner.stop();
  const int section = found->stops.empty() ? 1 : found->stops.front().stopIndex;
  if (!m_parts.panel.keyAndReset(request.route, section))
    return tr("系統 %1 をリセットできませんでした").arg(request.route);
  m_parts.panel.announceOpening();
  m_follower->start(LiveTrips::fromTimetable(*found));
  return QString();
}
