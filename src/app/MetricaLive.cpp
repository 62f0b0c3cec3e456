// SPDX-License-Identifier: GPL-3.0-or-later
// Metrica's live wiring: the follower of a GTFS-Realtime vehicle on the route state, its page in
// the 運行 window and the command line's follow.

#include "app/LiveFollowing.h"
#include "app/Metrica.h"
#include "app/PanelTripTarget.h"
#include "formats/Timetable.h"
#include "route/RouteController.h"
#include "route/frmCtl.h"
#include "trip/LiveFollower.h"
#include "trip/LivePage.h"
#include "trip/frmTrip.h"
#include "widgets/MessageBox.h"

void Metrica::createLiveFollowing() {
  m_live = std::make_unique<LiveFollowing>(LiveFollowing::Parts{
      *m_tripTarget, m_tape.get(), m_sound.get(), *m_clock, *m_tripRunner, extra,
      [this] { return keyedRouteNumber(); },
      [this](const QString& r) { return Timetable::pathFor(settings.Text2[0], r); }});
  QObject::connect(m_panel.get(), &frmCtl::userIntervened, &m_live->follower(), &LiveFollower::userIntervened);
}

QString Metrica::keyedRouteNumber() const {
  const QString keyed = m_panel->keyedRoute();
  const QString number = keyed.isEmpty() ? route.g_strRoute : keyed;
  return number.isEmpty() ? QString() : QString::number(RouteController::leadingNumber(number));
}

void Metrica::runStartupLive() {
  const QString number = QString::number(RouteController::leadingNumber(startup.route));
  frmTrip& w = showTripWindow();
  LivePage* page = m_live->page();
  // The address is shown for this run only; the settings keep the one the user typed.
  page->setFeed(startup.live, startup.poll.value_or(extra.livePoll));
  w.showMode(page);
  m_live->follow(number, startup.trip, startup.live, startup.poll.value_or(extra.livePoll), [this](const QString& why) {
    // The page made its list before the route was keyed: the list is of the route now.
    if (why.isEmpty()) return m_live->page()->refreshList();
    MessageBox::show(m_panel.get(), why, MessageBox::appTitle(), QMessageBox::Warning, QMessageBox::Ok);
  });
}
