// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/LivePage.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "live/FeedAddress.h"
#include "live/RetryDelay.h"
#include "support/Clock.h"
#include "support/WidgetText.h"
#include "trip/LiveFollower.h"

namespace {
// Lists the trips a feed holds for the keyed route and lets the user follow one. The page has its
// own fetcher and parser: refreshList starts a read, onListFetched and onListParsed carry it on,
// showRows fills the rows, and armRefresh times the next read. While the follower is Following
// this cycle rests, and its feedRead signal fills the rows instead. refreshState derives the
// buttons and status line from the follower's state and restarts the list's cycle once a follow is
// over. Route, trips, stop names and the start of a follow come through the callbacks in
// m_sources.
constexpr int kTripIdRole = Qt::UserRole;
}

LivePage::LivePage(LiveFollower& follower, Clock& clock, Sources sources, QWidget* parent)
    : QWidget(parent), m_follower(follower), m_clock(clock), m_sources(std::move(sources)),
      m_refresh(clock.createTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtUrl = new QLineEdit(this);
  txtUrl->setPlaceholderText(tr("https://… または記録したフィードのファイル"));
  form->addRow(tr("フィード"), txtUrl);
  spnPoll = new QSpinBox(this);
  spnPoll->setRange(RetryDelay::kShortestPollSeconds, 3600);
  spnPoll->setValue(RetryDelay::kDefaultPollSeconds);
  spnPoll->setSuffix(tr(" 秒"));
  form->addRow(tr("読む間隔"), spnPoll);
  layout->addLayout(form);

  lblRoute = new QLabel(this);
  layout->addWidget(lblRoute);
  lstLive = new QTreeWidget(this);
  lstLive->setRootIsDecorated(false);
  lstLive->setHeaderLabels({tr("便"), tr("車両"), tr("向かう停留所"), tr("状態"), tr("データの古さ")});
  lstLive->setMinimumSize(360, 120);
  layout->addWidget(lstLive, 1);

  auto* controls = new QHBoxLayout;
  cmdRefresh = new QPushButton(tr("一覧を更新"), this);
  controls->addWidget(cmdRefresh);
  controls->addStretch(1);
  cmdFollow = new QPushButton(tr("追跡"), this);
  cmdPause = new QPushButton(tr("一時停止"), this);
  cmdStop = new QPushButton(tr("停止"), this);
  // In a dialog, an auto-default button would be pressed by Enter in the address field.
  for (QPushButton* b : {cmdRefresh, cmdFollow, cmdPause, cmdStop}) b->setAutoDefault(false);
  for (QPushButton* b : {cmdFollow, cmdPause, cmdStop}) controls->addWidget(b);
  layout->addLayout(controls);
  lblStatus = new QLabel(this);
  for (QLabel* l : {lblRoute, lblStatus}) {
    l->setWordWrap(true);
    // The width hint is ignored so that a long status wraps instead of widening the window.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  layout->addWidget(lblStatus);

  m_refresh->setSingleShot(true);
  connect(m_refresh, &ClockTimer::timeout, this, &LivePage::refreshList);
  connect(&m_fetcher, &FeedFetcher::fetched, this, &LivePage::onListFetched);
  connect(&m_parser, &FeedParser::parsed, this, &LivePage::onListParsed);
  connect(cmdRefresh, &QPushButton::clicked, this, &LivePage::refreshList);
  connect(cmdFollow, &QPushButton::clicked, this, &LivePage::followChosen);
  connect(cmdPause, &QPushButton::clicked, this, &LivePage::togglePause);
  // Goes straight to the follower; the page learns of the stop through the changed signal below.
  connect(cmdStop, &QPushButton::clicked, &m_follower, &LiveFollower::stop);
  connect(lstLive, &QTreeWidget::itemDoubleClicked, this, &LivePage::followChosen);
  // The follow button depends on the chosen row, so each change of row updates it.
  connect(lstLive, &QTreeWidget::currentItemChanged, this, &LivePage::refreshState);
  // Fires on Enter or loss of focus, not on each key, so a half-typed address is not passed on.
  connect(txtUrl, &QLineEdit::editingFinished, this, [this] {
    if (feedChanged) feedChanged(address(), pollSeconds());
  });
  connect(spnPoll, &QSpinBox::valueChanged, this, [this] {
    if (feedChanged) feedChanged(address(), pollSeconds());
  });
  connect(&m_follower, &LiveFollower::changed, this, &LivePage::refreshState);
  connect(&m_follower, &LiveFollower::feedRead, this, [this] {
    if (m_follower.lastFeed()) showRows(*m_follower.lastFeed());
  });
  refreshState();
}

void LivePage::setFeed(const QString& address, int pollSeconds) {
  // Not the user's edit: nothing to keep.
  const QSignalBlocker urlBlock(txtUrl), pollBlock(spnPoll);
  txtUrl->setText(address);
  // The spin box clamps to its range, so pollSeconds() may return another value than the one
  // given.
  spnPoll->setValue(pollSeconds);
}

QString LivePage::address() const { return txtUrl->text().trimmed(); }
int LivePage::pollSeconds() const { return spnPoll->value(); }

QString LivePage::chosenTripId() const {
  const QTreeWidgetItem* item = lstLive->currentItem();
  return item ? item->data(0, kTripIdRole).toString() : QString();
}

// Compares the id stored on the row, not the cell's text. When no row matches, the current choice
// is left as it is.
bool LivePage::selectTrip(const QString& tripId) {
  for (int i = 0; i < lstLive->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lstLive->topLevelItem(i);
    if (item->data(0, kTripIdRole).toString() == tripId) {
      lstLive->setCurrentItem(item);
      return true;
    }
  }
  return false;
}

void LivePage::refreshList() {
  m_refresh->stop();
  m_route = m_sources.keyedRoute ? m_sources.keyedRoute() : QString();
  QString why;
  // Without a keyed route or a source the trip list is empty. Otherwise the source may fill why,
  // which is added to the route label.
  m_trips = m_route.isEmpty() || !m_sources.routeTrips ? std::vector<Follow::TripStops>{}
                                                        : m_sources.routeTrips(m_route, &why);
  lblRoute->setText(m_route.isEmpty() ? tr("系統が入力されていません") : tr("系統 %1").arg(m_route) + why);
  if (address().isEmpty()) {
    m_listStatus = tr("フィードのアドレスを入力してください");
    refreshState();
    return;
  }
  if (m_follower.state() == LiveFollower::State::Following) {
    // The follower reads the feed already; its reads fill the list.
    if (m_follower.lastFeed()) showRows(*m_follower.lastFeed());
    return;
  }
  // The read under way will fill the list from the m_trips just renewed, so no second one is
  // needed.
  if (m_fetcher.busy() || m_parser.busy()) return;
  m_listStatus = tr("%1 を読んでいます…").arg(FeedAddress::shown(address()));
  refreshState();
  m_fetcher.fetch(address());
}

// Rebuilds the rows from the feed kept by the last showRows, without a new read; before the first
// feed there is nothing to do.
void LivePage::listAgain() {
  if (!m_listed) return;
  showRows(*m_listed);
  refreshState();
}

void LivePage::onListFetched(const FetchResult& result) {
  if (!result.ok) return listFailed(result.error);
  m_parser.parse(result.bytes);
}

void LivePage::onListParsed(const Realtime::ParseResult& parsed) {
  if (!parsed.feed) return listFailed(parsed.error);
  showRows(*parsed.feed);
  refreshState();
  armRefresh();
}

// The old rows stay in place, and the next try comes after the ordinary interval, since the page
// counts no failures.
void LivePage::listFailed(const QString& problem) {
  m_listStatus = FeedAddress::shown(address()) + QStringLiteral(": ") + problem;
  refreshState();
  armRefresh();
}

void LivePage::showRows(const Realtime::Feed& feed) {
  // Remembered now because clear() below drops the current row.
  const QString chosen = chosenTripId();
  // listAgain passes the kept feed itself; comparing addresses avoids copying it onto itself.
  if (!m_listed || &feed != &*m_listed) m_listed = feed;
  // The feed's trips a capped read left out go beside the route's, for this list only.
  const size_t routeTrips = m_trips.size();
  if (m_sources.feedTrips && !m_route.isEmpty()) {
    std::vector<Follow::TripStops> more = m_sources.feedTrips(m_route, feed);
    m_trips.insert(m_trips.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  const auto rows = Follow::listTrips(*m_listed, m_trips, m_clock.wallTime().toSecsSinceEpoch());
  // Cuts the list back to the route's own trips, or each call would add the extra ones again: 12
  // trips and 3 extra give 15 for this list, then 12.
  m_trips.resize(routeTrips);
  lstLive->clear();
  for (const Follow::ListedTrip& r : rows) {
    // Records count from 1; zero or less means the stop could not be placed.
    QString stop = r.record > 0 ? QString::number(r.record) : tr("不明");
    if (r.record > 0 && m_sources.stopName) {
      const QString name = m_sources.stopName(r.record);
      if (!name.isEmpty()) stop += QStringLiteral(" %1").arg(name);
    }
    QString age = r.age >= 0 ? tr("%1 秒").arg(r.age) : tr("不明");
    if (r.stale) age += tr(" (古い)");
    auto* item = new QTreeWidgetItem(
        lstLive, {WidgetText::oneLine(r.tripId), WidgetText::oneLine(r.vehicleId), stop, r.status, age});
    // Keeps the id as the feed gave it, since the cell's text went through oneLine and might no
    // longer match.
    item->setData(0, kTripIdRole, r.tripId);
  }
  lstLive->header()->resizeSections(QHeaderView::ResizeToContents);
  // If the trip has gone from the list, selectTrip finds nothing and the choice is lost.
  if (!chosen.isEmpty()) selectTrip(chosen);
  m_listStatus = rows.empty() ? tr("フィードにこの系統の便はありません (%1 更新)")
                                    .arg(m_clock.wallTime().toString(QStringLiteral("HH:mm:ss")))
                              : tr("%1 便 (%2 更新)")
                                    .arg(rows.size())
                                    .arg(m_clock.wallTime().toString(QStringLiteral("HH:mm:ss")));
}

void LivePage::armRefresh() {
  // A hidden page does not poll, and a running follow supplies the rows itself. Starting the timer
  // again restarts a wait already running.
  if (isVisible() && m_follower.state() != LiveFollower::State::Following) m_refresh->start(pollSeconds() * 1000);
}

void LivePage::followChosen() {
  const QString tripId = chosenTripId();
  if (tripId.isEmpty() || !m_sources.follow) return;
  // Ends the list's own cycle, so that a late result does not overwrite the rows or status while
  // the follow starts.
  m_refresh->stop();
  m_fetcher.cancel();
  m_parser.cancel();
  // The answer may come after the page is gone; the QPointer is null then. An empty why reports no
  // problem and leaves the list status alone.
  m_sources.follow(m_route, tripId, [page = QPointer<LivePage>(this)](const QString& why) {
    if (!page) return;
    if (!why.isEmpty()) page->m_listStatus = why;
    page->refreshState();
  });
}

// This text goes before all others in the status line until it is set to empty.
void LivePage::setWaiting(const QString& text) {
  m_waiting = text;
  refreshState();
}

void LivePage::togglePause() {
  if (m_follower.state() == LiveFollower::State::Paused)
    m_follower.resume();
  else
    m_follower.pause();
}

// Called on each change of the follower, the chosen row or the list. The status line shows the
// waiting text first, then the list's own status when Idle, else the follower's. At the end it
// arms the list timer only if none is running, so frequent calls do not keep pushing the next read
// back.
void LivePage::refreshState() {
  const LiveFollower::State s = m_follower.state();
  // Paused counts as a follow in progress, so it can be resumed or stopped and the list's timer is
  // not armed from here.
  const bool following = s == LiveFollower::State::Following || s == LiveFollower::State::Paused;
  cmdFollow->setEnabled(!chosenTripId().isEmpty() && !address().isEmpty());
  cmdPause->setEnabled(following);
  cmdPause->setText(s == LiveFollower::State::Paused ? tr("再開") : tr("一時停止"));
  cmdStop->setEnabled(following);
  // Feed texts (a vehicle, a stop, a server's answer) stand in the line.
  lblStatus->setText(WidgetText::oneLine(!m_waiting.isEmpty()                 ? m_waiting
                                         : s == LiveFollower::State::Idle ? m_listStatus
                                                                          : m_follower.statusText()));
  // Once a follow is over the list is read on its own again.
  if (!following && isVisible() && !m_refresh->isActive() && !m_fetcher.busy() && !m_parser.busy() && !address().isEmpty())
    armRefresh();
}

void LivePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Reads afresh on each showing, because hiding the page stopped the timer.
  refreshList();
}

void LivePage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A read under way still finishes and fills the rows, but armRefresh then finds the page hidden
  // and plans no other.
  m_refresh->stop();
  if (m_sources.hidden) m_sources.hidden();
}
