// SPDX-License-Identifier: GPL-3.0-or-later
// Metrica's trip wiring: the timetable runner on the route state, its window and its choices.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/Metrica.h"
#include "app/PanelTripTarget.h"
#include "formats/Timetable.h"
#include "route/frmCtl.h"
#include "trip/TripRunner.h"
#include "trip/frmTrip.h"

void Metrica::createTripRunner() {
  m_tripTarget = std::make_unique<PanelTripTarget>(m_panel->controller());
  m_tripRunner = std::make_unique<TripRunner>(*m_tripTarget, *m_clock);
  // The user's own step, reset or clear halts a running trip before it steps again.
  QObject::connect(m_panel.get(), &frmCtl::userIntervened, m_tripRunner.get(), &TripRunner::userIntervened);
  auto* open = new QAction(QObject::tr("運行..."), m_panel.get());
  open->setShortcut(Qt::Key_T);
  open->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(open, &QAction::triggered, m_panel.get(), [this] { showTripWindow(); });
  // Right-click on the panel's bare surface, or the key T.
  m_panel->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_panel->addAction(open);
}

frmTrip& Metrica::showTripWindow() {
  const bool first = !m_tripWindow;
  frmTrip& w = tripWindow();
  if (first) {
    // Above the panel, right edges together, so the panel and its tape frame stay in sight.
    const QRect panel = m_panel->frameGeometry();
    const QScreen* screen = m_panel->screen() ? m_panel->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = w.frameGeometry().size();
    QPoint at(panel.right() + 1 - size.width(), panel.top() - size.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    w.move(at);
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
  }
  return *m_tripWindow;
}
