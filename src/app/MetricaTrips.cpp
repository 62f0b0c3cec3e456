// SPDX-License-Identifier: GPL-3.0-or-later
// Metrica's trip wiring: the timetable runner on the route state, its window and its choices.
#include <QAction>

#include "app/LiveFollowing.h"
#include "app/Metrica.h"
#include "app/PanelTripTarget.h"
#include "board/Form1.h"
#include "formats/Timetable.h"
#include "route/frmCtl.h"
#include "support/ScreenPlace.h"
#include "trip/TripRunner.h"
#include "trip/frmTrip.h"
#include "widgets/WindowPlace.h"

void Metrica::createTripRunner() {
  m_tripTarget = std::make_unique<PanelTripTarget>(m_panel->controller());
  m_tripRunner = std::make_unique<TripRunner>(*m_tripTarget, *m_clock);
  // The user's own step, reset or clear halts a running trip before it steps again.
  QObject::connect(m_panel.get(), &frmCtl::userIntervened, m_tripRunner.get(), &TripRunner::userIntervened);
  createLiveFollowing();
  auto* open = new QAction(QObject::tr("運行..."), m_panel.get());
  open->setShortcut(Qt::Key_T);
  open->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(open, &QAction::triggered, m_panel.get(), [this] { showTripWindow(); });
  // Right-click on the panel's bare surface, or the key T on the panel or the board, as the
  // panel's other keys.
  m_panel->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_panel->addAction(open);
  m_board->addAction(open);
}

frmTrip& Metrica::showTripWindow() {
  const bool first = !m_tripWindow;
  frmTrip& w = tripWindow();
  if (first) {
    // Beside the panel (above it first, right edges together) and off the board, so the
    // panel's displays, its tape frame and the board stay in sight. Until the window manager
    // has framed the window its frame is taken to be as large as the panel's.
    auto place = [this, &w](QSize frame) {
      if (frame == w.size()) frame = WindowPlace::frameSize(w, m_panel.get());
      const QRect panel = m_panel->frameGeometry();
      const QRect area = ScreenPlace::areaOf(panel, WindowPlace::screenAreas());
      return ScreenPlace::beside(frame, {panel, m_board->frameGeometry()},
                                 area.isEmpty() ? QRect(0, 0, 1024, 768) : area);
    };
    w.move(place(w.size()));
    w.show();
    WindowPlace::placeFrame(w, place);
  }
  w.show();
  w.raise();
  w.activateWindow();
  return w;
}

frmTrip& Metrica::tripWindow() {
  if (!m_tripWindow) {
    frmTrip::Sources sources;
    sources.keyedRoute = [this] {
      const QString keyed = m_panel->keyedRoute();
      const QString route = keyed.isEmpty() ? this->route.g_strRoute : keyed;
      return route.isEmpty() ? QString() : QString::number(RouteController::leadingNumber(route));
    };
    sources.timetablePath = [this](const QString& r) { return Timetable::pathFor(settings.Text2[0], r); };
    sources.lastTrip = [this](const QString& r) { return r == extra.tripRoute ? extra.tripId : QString(); };
    m_tripWindow = std::make_unique<frmTrip>(*m_tripRunner, std::move(sources), m_panel.get());
    m_tripWindow->selectSpeed(extra.tripSpeed);
    m_tripWindow->choiceChanged = [this](const QString& tripId, double speed) {
      if (speed > 0) extra.tripSpeed = speed;
      if (!tripId.isEmpty()) {
        extra.tripRoute =
            m_tripRunner->state() == TripRunner::State::Idle ? m_tripWindow->route() : m_tripRunner->route();
        extra.tripId = tripId;
      }
    };
    m_live->addPage(*m_tripWindow);
  }
  return *m_tripWindow;
}
