// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's live follow: the follower acting on the control panel, the 運行 window's
// "ライブ" page, and the one rule that a timetable run and a live follow never drive the
// board at once.
#include <QString>
#include <functional>
#include <memory>

class AnnouncementTape;
class Clock;
class LiveFollower;
class LivePage;
class PanelLiveTarget;
class SoundChannels;
class TripRunner;
class TripTarget;
class frmTrip;
struct ExtraSettings;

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
  // Keys and resets the route, then follows the trip of its timetable in the feed at address
  // (the page's when empty). An empty text when it started, else why not.
  QString follow(const QString& route, const QString& tripId, const QString& address = {}, int pollSeconds = 0);

 private:
  Parts m_parts;
  std::unique_ptr<PanelLiveTarget> m_target;
  std::unique_ptr<LiveFollower> m_follower;
  LivePage* m_page = nullptr;
};
