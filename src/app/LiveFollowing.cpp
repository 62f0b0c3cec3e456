// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveFollowing.h"

#include <QCoreApplication>
#include <QDir>

#include "app/PanelLiveTarget.h"
#include "formats/Timetable.h"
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
    if (m_parts.runner.state() == TripRunner::State::Running) m_follower->stop();
  });
}

LiveFollowing::~LiveFollowing() = default;

LivePage& LiveFollowing::addPage(frmTrip& window) {
  if (m_page) return *m_page;
  LivePage::Sources sources;
  sources.keyedRoute = m_parts.keyedRoute;
  sources.routeTrips = [this](const QString& route, QString* why) {
    const QString path = m_parts.timetablePath(route);
    // A feed's other trips of the route are still listed by its route_id.
    Timetable::ReadOptions options;
    options.maxTrips = Timetable::kMostTripsListed;
    const Timetable::Parsed parsed = Timetable::load(path, options);
    if (why) {
      if (parsed.error)
        *why = tr(": %1 を読めません (%2)").arg(QDir::toNativeSeparators(path), parsed.error->text());
      else if (parsed.trips.empty())
        *why = tr(": 時刻表 %1 がありません").arg(QDir::toNativeSeparators(path));
      else if (!LiveTrips::hasFeedIds(parsed.trips))
        *why = tr(": 時刻表に停留所の ID がありません。取り込み直してください");
      else if (parsed.tripCount > parsed.trips.size())
        *why = tr(": 時刻表の全 %1 便は多すぎるので、発車順に最初の %2 便だけを読みました")
                   .arg(parsed.tripCount)
                   .arg(parsed.trips.size());
    }
    return LiveTrips::fromTimetable(parsed.trips);
  };
  sources.stopName = [this](int record) { return m_parts.panel.stopName(record); };
  // What the page shows is what is followed, typed or not yet confirmed.
  sources.follow = [this](const QString& route, const QString& tripId) {
    return follow(route, tripId, m_page->address(), m_page->pollSeconds());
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

QString LiveFollowing::follow(const QString& route, const QString& tripId, const QString& address, int pollSeconds) {
  const QString path = m_parts.timetablePath(route);
  Timetable::ReadOptions options;
  options.onlyTrip = tripId;
  const Timetable::Parsed parsed = Timetable::load(path, options);
  const auto found = std::find_if(parsed.trips.begin(), parsed.trips.end(),
                                  [&](const Timetable::Trip& t) { return t.tripId == tripId; });
  if (found == parsed.trips.end())
    return parsed.error ? QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), parsed.error->text())
                        : tr("系統 %1 の時刻表に便「%2」がありません").arg(route, tripId);
  if (!address.isEmpty()) m_follower->setAddress(address);
  if (pollSeconds > 0) m_follower->setPollSeconds(pollSeconds);
  if (m_follower->address().isEmpty()) return tr("フィードのアドレスを入力してください");
  m_follower->stop();
  m_parts.runner.stop();
  const int section = found->stops.empty() ? 1 : found->stops.front().stopIndex;
  if (!m_parts.panel.keyAndReset(route, section)) return tr("系統 %1 をリセットできませんでした").arg(route);
  m_parts.panel.announceOpening();
  m_follower->start(LiveTrips::fromTimetable(*found));
  return QString();
}
