// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's live follow: the follower acting on the control panel, the 運行 window's
// "ライブ" page, and the one rule that a timetable run and a live follow never drive the
// board at once.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "live/FollowLogic.h"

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
  LivePage* page() { return m_page; }
  // Hears an empty text when the follow started, else why not.
  using Said = std::function<void(const QString& why)>;
  // Keys and resets the route, then follows the trip of its timetable in the feed at address
  // (the page's when empty). A large timetable is read on a worker first, and said is called
  // when the read ends; a later follow, a timetable run or the end of the program cancels that
  // read, and then nothing follows and nothing is said.
  void follow(const QString& route, const QString& tripId, const QString& address, int pollSeconds, Said said);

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
  LivePage* m_page = nullptr;
  // A large timetable is read once on a worker and kept while the file stays as it was: the
  // page asks for the trips at every refresh.
  std::optional<std::pair<FileStamp, PageTrips>> m_largeRead;
  QFutureWatcherBase* m_reading = nullptr;
  FileStamp m_readingStamp;
  QFutureWatcherBase* m_followReading = nullptr;  // a follow's read of its trip, if any
};
