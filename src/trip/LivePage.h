// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "ライブ" page of the 運行 window: a GTFS-Realtime feed's address and how often it is
// read, the keyed route's trips that the feed has now, and 「追跡」 to follow one.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "live/FeedFetcher.h"
#include "live/FollowLogic.h"
#include "trip/FeedParser.h"

class Clock;
class ClockTimer;
class LiveFollower;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class LivePage : public QWidget {
  Q_OBJECT
 public:
  struct Sources {
    std::function<QString()> keyedRoute;
    // The route's trips from its timetable; the text says why there are none.
    std::function<std::vector<Follow::TripStops>(const QString& route, QString* why)> routeTrips;
    // The route's trips the feed names that routeTrips left out, as far as they are known now;
    // a source that finds more later calls listAgain().
    std::function<std::vector<Follow::TripStops>(const QString& route, const Realtime::Feed& feed)> feedTrips;
    // The page is hidden: what is read for its list is no longer wanted.
    std::function<void()> hidden;
    std::function<QString(int record)> stopName;
    // Keys and resets the route and follows the trip, then says an empty text when it started,
    // else why not (at once, or once the trip has been read).
    std::function<void(const QString& route, const QString& tripId, std::function<void(const QString& why)> said)>
        follow;
  };

  LivePage(LiveFollower& follower, Clock& clock, Sources sources, QWidget* parent = nullptr);

  // The address and interval shown (from the settings file).
  void setFeed(const QString& address, int pollSeconds);
  QString address() const;
  int pollSeconds() const;
  // Reads the feed for the list now.
  void refreshList();
  // Lists the feed last listed again, with the route's trips as they are known now.
  void listAgain();
  bool selectTrip(const QString& tripId);
  QString chosenTripId() const;
  void followChosen();
  void togglePause();
  // Said in the status line while a follow waits for its trip; empty once it no longer waits.
  void setWaiting(const QString& text);

  QLineEdit* txtUrl = nullptr;
  QSpinBox* spnPoll = nullptr;
  QTreeWidget* lstLive = nullptr;
  QPushButton* cmdRefresh = nullptr;
  QPushButton* cmdFollow = nullptr;
  QPushButton* cmdPause = nullptr;
  QPushButton* cmdStop = nullptr;
  QLabel* lblRoute = nullptr;
  QLabel* lblStatus = nullptr;

  // The address or interval changed, so they can be kept for the next time.
  std::function<void(const QString& address, int pollSeconds)> feedChanged;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onListFetched(const FetchResult& result);
  void onListParsed(const Realtime::ParseResult& parsed);
  void listFailed(const QString& problem);
  void showRows(const Realtime::Feed& feed);
  void refreshState();
  void armRefresh();

  LiveFollower& m_follower;
  Clock& m_clock;
  Sources m_sources;
  FeedFetcher m_fetcher;
  FeedParser m_parser;
  ClockTimer* m_refresh = nullptr;
  QString m_route;
  std::vector<Follow::TripStops> m_trips;
  std::optional<Realtime::Feed> m_listed;  // the feed the list shows
  QString m_listStatus;
  QString m_waiting;
};
