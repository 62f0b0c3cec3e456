// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/frmTrip.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "trip/TripRunner.h"

namespace {
constexpr int kTripIdRole = Qt::UserRole;
}

frmTrip::frmTrip(TripRunner& runner, Sources sources, QWidget* parent)
    : QDialog(parent), m_runner(runner), m_sources(std::move(sources)) {
  setWindowTitle(tr("運行"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  lblRoute = new QLabel(this);
  layout->addWidget(lblRoute);

  lstTrips = new QTreeWidget(this);
  lstTrips->setRootIsDecorated(false);
  lstTrips->setHeaderLabels({tr("発車"), tr("行先"), tr("便"), tr("運行日")});
  lstTrips->setMinimumSize(360, 120);
  layout->addWidget(lstTrips, 1);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("速度"), this));
  cboSpeed = new QComboBox(this);
  for (double s : TripRunner::kSpeeds) cboSpeed->addItem(QStringLiteral("%1×").arg(s), s);
  controls->addWidget(cboSpeed);
  controls->addStretch(1);
  cmdStart = new QPushButton(tr("開始"), this);
  cmdPause = new QPushButton(tr("一時停止"), this);
  cmdStop = new QPushButton(tr("停止"), this);
  for (QPushButton* b : {cmdStart, cmdPause, cmdStop}) {
    b->setAutoDefault(false);
    controls->addWidget(b);
  }
  layout->addLayout(controls);

  auto* state = new QGridLayout;
  lblClock = new QLabel(this);
  QFont big = lblClock->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  lblClock->setFont(big);
  lblNext = new QLabel(this);
  lblStatus = new QLabel(this);
  // Long stop names and trip ids wrap instead of widening the window past the screen.
  for (QLabel* l : {lblRoute, lblNext, lblStatus}) {
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  state->addWidget(lblClock, 0, 0, 2, 1);
  state->addWidget(lblNext, 0, 1);
  state->addWidget(lblStatus, 1, 1);
  state->setColumnStretch(1, 1);
  layout->addLayout(state);

  connect(cmdStart, &QPushButton::clicked, this, &frmTrip::startChosen);
  connect(cmdPause, &QPushButton::clicked, this, &frmTrip::togglePause);
  connect(cmdStop, &QPushButton::clicked, &m_runner, &TripRunner::stop);
  connect(lstTrips, &QTreeWidget::itemDoubleClicked, this, &frmTrip::startChosen);
  connect(cboSpeed, &QComboBox::currentIndexChanged, this, [this] {
    if (m_runner.state() != TripRunner::State::Idle) m_runner.setSpeed(chosenSpeed());
    if (choiceChanged) choiceChanged(chosenTripId(), chosenSpeed());
  });
  connect(lstTrips, &QTreeWidget::currentItemChanged, this, [this] {
    if (choiceChanged) choiceChanged(chosenTripId(), chosenSpeed());
    refresh();
  });
  connect(&m_runner, &TripRunner::changed, this, &frmTrip::refresh);
  refresh();
  resize(560, 320);
}

void frmTrip::showEvent(QShowEvent* event) {
  // The route may have been keyed anew since the window was last open.
  if (m_runner.state() == TripRunner::State::Idle) reload();
  QDialog::showEvent(event);
}

void frmTrip::reload() {
  const QString previousRoute = m_route;
  QString keep = chosenTripId();
  m_route = m_sources.keyedRoute ? m_sources.keyedRoute() : QString();
  m_trips.clear();
  lstTrips->clear();
  QString message;
  if (m_route.isEmpty()) {
    message = tr("系統が入力されていません");
  } else {
    const QString path = m_sources.timetablePath(m_route);
    const Timetable::Parsed parsed = Timetable::load(path);
    if (parsed.error)
      message = tr("時刻表 %1 を読めません: %2").arg(path, parsed.error->text());
    else if (parsed.trips.empty())
      message = tr("系統 %1 には時刻表 (%2) がありません").arg(m_route, path);
    m_trips = parsed.trips;
  }
  if ((keep.isEmpty() || previousRoute != m_route) && m_sources.lastTrip) keep = m_sources.lastTrip(m_route);
  for (const Timetable::Trip& t : m_trips) {
    auto* item = new QTreeWidgetItem(
        lstTrips, {Timetable::formatTime(t.firstDeparture()), t.headsign, t.tripId, t.serviceId});
    item->setData(0, kTripIdRole, t.tripId);
  }
  // Sized to the trips once; long trip ids scroll rather than widen the window.
  for (int c = 0; c < lstTrips->columnCount(); ++c) lstTrips->resizeColumnToContents(c);
  lblRoute->setText(message.isEmpty() ? tr("系統 %1 の便").arg(m_route) : message);
  if (!selectTrip(keep) && lstTrips->topLevelItemCount() > 0)
    lstTrips->setCurrentItem(lstTrips->topLevelItem(0));
  refresh();
}

bool frmTrip::selectTrip(const QString& tripId) {
  if (tripId.isEmpty()) return false;
  for (int i = 0; i < lstTrips->topLevelItemCount(); ++i)
    if (lstTrips->topLevelItem(i)->data(0, kTripIdRole).toString() == tripId) {
      lstTrips->setCurrentItem(lstTrips->topLevelItem(i));
      return true;
    }
  return false;
}

void frmTrip::selectSpeed(double speed) {
  int i = cboSpeed->findData(speed);
  // A speed from the command line need not be one of the list's.
  if (i < 0 && speed > 0) {
    cboSpeed->addItem(QStringLiteral("%1×").arg(speed), speed);
    i = cboSpeed->count() - 1;
  }
  if (i >= 0) cboSpeed->setCurrentIndex(i);
}

double frmTrip::chosenSpeed() const { return cboSpeed->currentData().toDouble(); }

QString frmTrip::chosenTripId() const {
  const QTreeWidgetItem* item = lstTrips->currentItem();
  return item ? item->data(0, kTripIdRole).toString() : QString();
}

void frmTrip::startChosen() {
  const QString id = chosenTripId();
  for (const Timetable::Trip& t : m_trips)
    if (t.tripId == id) {
      m_runner.start(m_route, t, chosenSpeed());
      return;
    }
}

void frmTrip::togglePause() {
  if (m_runner.state() == TripRunner::State::Running)
    m_runner.pause();
  else if (m_runner.state() == TripRunner::State::Paused)
    m_runner.resume();
}

void frmTrip::refresh() {
  const TripRunner::State s = m_runner.state();
  const bool active = s == TripRunner::State::Running || s == TripRunner::State::Paused;
  cmdStart->setEnabled(lstTrips->currentItem() != nullptr);
  cmdPause->setEnabled(active);
  cmdPause->setText(s == TripRunner::State::Paused ? tr("再開") : tr("一時停止"));
  cmdStop->setEnabled(s != TripRunner::State::Idle);
  lblClock->setText(s == TripRunner::State::Idle ? QStringLiteral("--:--:--") : m_runner.clockText());
  lblNext->setText(m_runner.nextText());
  lblStatus->setText(s == TripRunner::State::Idle
                         ? QString()
                         : tr("便 %1: %2").arg(m_runner.trip().tripId, m_runner.statusText()));
}
