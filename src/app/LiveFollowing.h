// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's live follow: the follower acting on the control panel, the 運行 window's
// "ライブ" page, and the one rule that a timetable run and a live follow never drive the
// board at once.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "live/FollowLogic.h"
#include "trip/LiveTrips.h"

class AnnouncementTape;
class QFutureWatcherBase;
class Clock;
class LiveFollower;
class LivePage;
class PanelLiveTarget;
class SoundChannels;
class TripRunner;
class TripTarget;
class frmTrip;
struct ExtraSettings;
namespace Timetable {
struct Parsed;
}

class LiveFollowing {
 public:
  struct Parts {
    TripTarget& panel;
    AnnouncementTape* tape = nullptr;
    SoundChannels* sound = nullptr;
    Clock& clock;
    TripRunner& runner;
    ExtraSettings& extra;
    std::function<QString()> keyedRoute;
    std::function<QString(const QString& route)> timetablePath;
  };

  explicit LiveFollowing(Parts parts);
  ~LiveFollowing();

  LiveFollower& follower() { return *m_follower; }
  // Adds the "ライブ" page to the window (once).
  LivePage& addPage(frmTrip& window);
  LivePage* page();
  // Hears an empty text when the follow started, else why not.
  using Said = std::function<void(const QString& why)>;
  // Keys and resets the route, then follows the trip of its timetable in the feed at address
  // (the page's when empty). A large timetable is read on a worker first, and said is called
  // when the read ends; a later follow, a timetable run or the end of the program cancels that
  // read, and then nothing follows and nothing is said.
  void follow(const QString& route, const QString& tripId, const QString& address, int pollSeconds, Said said);
  // Whether the feed's trips that the page's list of a large timetable left out are being read.
  bool readingFeedTrips() const { return m_feedReading != nullptr; }

 private:
  // The route's trips as the page lists them, and why the list may lack some.
  struct PageTrips {
    std::vector<Follow::TripStops> trips;
    QString why;
  };
  // Which file, as it stood, a read was of.
  struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
  };
  PageTrips pageTrips(const QString& route);
  const PageTrips& keepRead(const FileStamp& stamp, const Timetable::Parsed& parsed,
                            std::shared_ptr<const LiveTrips::NameFilter> names);
  // The route's trips the feed names that the page's read of a large timetable left out, as
  // far as they have been read; the others are read on a worker, and the page lists again.
  std::vector<Follow::TripStops> feedTrips(const QString& route, const Realtime::Feed& feed);
  void readFeedTrips(const FileStamp& stamp, LiveTrips::Names names);
  void cancelFeedRead();
  // What to follow once its trip has been read.
  struct FollowRequest {
    QString route, tripId, address;
    int pollSeconds = 0;
  };
  QString startFollowing(const FollowRequest& request, const QString& path, const Timetable::Parsed& parsed);
  void cancelFollowRead();

  Parts m_parts;
  std::unique_ptr<PanelLiveTarget> m_target;
  std::unique_ptr<LiveFollower> m_follower;
  QPointer<LivePage> m_page;  // owned by the 運行 window, which may go first at the end
  // A large timetable is read once on a worker and kept while the file stays as it was: the
  // page asks for the trips at every refresh. When a read kept only the first trips (a small
  // file of many trips is kept too), the trips a feed names after them are read on a worker
  // once each, and kept while a feed names them.
  struct LargeRead {
    FileStamp stamp;
    PageTrips page;
    bool cut = false;  // the file has more trips than the page's read kept
    QSet<QString> pageIds, pageRoutes;
    std::vector<Follow::TripStops> named;  // read for a feed, after the first ones
    LiveTrips::Names sought;               // looked for in the file already, found or not
    std::shared_ptr<const LiveTrips::NameFilter> fileNames;  // of every trip of the file
  };
  std::optional<LargeRead> m_largeRead;
  QFutureWatcherBase* m_reading = nullptr;
  FileStamp m_readingStamp;
  QFutureWatcherBase* m_feedReading = nullptr;
  LiveTrips::Names m_feedReadingNames;
  QFutureWatcherBase* m_followReading = nullptr;  // a follow's read of its trip, if any
};
