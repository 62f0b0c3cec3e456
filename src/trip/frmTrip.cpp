// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip/frmTrip.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "support/WidgetText.h"
#include "trip/TimetableRead.h"
#include "trip/TripRunner.h"

namespace {
constexpr int kTripIdRole = Qt::UserRole;
Timetable::ReadOptions listedTrips() {
  Timetable::ReadOptions options;
  options.maxTrips = Timetable::kMostTripsListed;
  return options;
}
}  // namespace

frmTrip::frmTrip(TripRunner& runner, Sources sources, QWidget* parent)
    : QDialog(parent), m_runner(runner), m_sources(std::move(sources)) {
  setWindowTitle(tr("運行"));
  setModal(false);
  // The timetable run is the first mode; others (a live feed) are added as pages beside it.
  auto* outer = new QVBoxLayout(this);
  m_modes = new QTabWidget(this);
  outer->addWidget(m_modes);
  auto* timetablePage = new QWidget(m_modes);
  m_modes->addTab(timetablePage, tr("時刻表"));
  auto* layout = new QVBoxLayout(timetablePage);
  lblRoute = new QLabel(this);
  layout->addWidget(lblRoute);
  // Busy while a large timetable is read.
  prgLoad = new QProgressBar(this);
  prgLoad->setRange(0, 0);
  prgLoad->setTextVisible(false);
  prgLoad->hide();
  layout->addWidget(prgLoad);

  lstTrips = new QTreeWidget(this);
  lstTrips->setRootIsDecorated(false);
  // One line a trip: choosing a row far down a list of thousands need not lay out every row.
  lstTrips->setUniformRowHeights(true);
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
  // Long stop names and trip ids wrap instead of widening the window past the screen; the
  // lines below the buttons keep room for two lines, so a wrap never moves the buttons.
  for (QLabel* l : {lblRoute, lblNext, lblStatus}) {
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  for (QLabel* l : {lblNext, lblStatus}) {
    l->setFixedHeight(2 * l->fontMetrics().lineSpacing() + 2);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
  connect(&m_runner, &TripRunner::changed, this, [this] {
    // A trip started elsewhere (the command line's) is shown as the one chosen, once as it
    // starts: the user may then choose the next.
    const QString running = m_runner.state() == TripRunner::State::Idle ? QString() : m_runner.trip().tripId;
    if (running != m_shownRunning) {
      m_shownRunning = running;
      if (!running.isEmpty() && !m_reading) holdRunningTrip();
    }
    refresh();
  });
  refresh();
  resize(560, 320);
}

frmTrip::~frmTrip() {
  // The worker stops at its next row rather than reading a file nobody will see.
  if (m_reading) m_reading->cancel();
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
  if ((keep.isEmpty() || previousRoute != m_route) && m_sources.lastTrip) keep = m_sources.lastTrip(m_route);
  ++m_loading;  // a read still under way for an earlier route is dropped when it ends
  if (m_reading) m_reading->cancel();
  m_trips.clear();
  lstTrips->clear();
  if (m_route.isEmpty()) {
    showTrips({}, tr("系統が入力されていません"), keep);
    return;
  }
  const QString path = m_sources.timetablePath(m_route);
  // A large file is read on a worker, so the window goes on answering while it is; the bar
  // is busy until the rows are counted, then fills as they are checked.
  if (TimetableRead::isLarge(path)) {
    lblRoute->setText(tr("時刻表 %1 を読んでいます...").arg(path));
    prgLoad->setRange(0, 0);
    prgLoad->show();
    refresh();
    const int serial = m_loading;
    auto* watcher = new QFutureWatcher<Timetable::Parsed>(this);
    m_reading = watcher;
    connect(watcher, &QFutureWatcherBase::progressRangeChanged, prgLoad, &QProgressBar::setRange);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, prgLoad, &QProgressBar::setValue);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path, keep] {
      watcher->deleteLater();
      if (m_reading == watcher) m_reading = nullptr;
      if (serial != m_loading || watcher->isCanceled()) return;
      prgLoad->hide();
      showParsed(watcher->result(), path, keep);
    });
    watcher->setFuture(TimetableRead::start(path, listedTrips()));
    return;
  }
  prgLoad->hide();
  showParsed(Timetable::load(path, listedTrips()), path, keep);
}

void frmTrip::showParsed(const Timetable::Parsed& parsed, const QString& path, const QString& keep) {
  QString message;
  if (parsed.error)
    message = tr("時刻表 %1 を読めません: %2").arg(path, parsed.error->text());
  else if (parsed.trips.empty())
    message = tr("系統 %1 には時刻表 (%2) がありません").arg(m_route, path);
  std::vector<Timetable::Trip> runnable;
  int oneStop = 0;
  for (const Timetable::Trip& t : parsed.trips) {
    // A trip of one stop has nowhere to go: "開始" could do nothing with it.
    if (t.stops.size() < 2) {
      ++oneStop;
      continue;
    }
    runnable.push_back(t);
  }
  if (message.isEmpty() && parsed.tripCount > parsed.trips.size()) {
    const auto counts = [&](const QString& text) {
      return text.arg(m_route).arg(parsed.tripCount).arg(parsed.trips.size());
    };
    message = oneStop > 0 ? counts(tr("系統 %1 の便 (全 %2 便は多すぎるので、発車順に最初の %3 便だけを読みました。"
                                      "停留所が 1 つだけの %4 便は走らせられないので除きました)"))
                                .arg(oneStop)
                          : counts(tr("系統 %1 の便 (全 %2 便は多すぎるので、発車順に最初の %3 便だけを読みました)"));
  }
  if (message.isEmpty() && oneStop > 0)
    message = tr("系統 %1 の便 (停留所が 1 つだけの %2 便は走らせられないので除きました)").arg(m_route).arg(oneStop);
  showTrips(std::move(runnable), message, keep);
}

namespace {
// A line end or tab in a field would break the row of one line, as on the live page.
QTreeWidgetItem* itemOf(const Timetable::Trip& t) {
  auto* item = new QTreeWidgetItem({Timetable::formatTime(t.firstDeparture()), WidgetText::oneLine(t.headsign),
                                    WidgetText::oneLine(t.tripId), WidgetText::oneLine(t.serviceId)});
  item->setData(0, kTripIdRole, t.tripId);
  return item;
}
}  // namespace

void frmTrip::showTrips(std::vector<Timetable::Trip> trips, const QString& message, const QString& keep) {
  m_trips = std::move(trips);
  lstTrips->clear();
  for (const Timetable::Trip& t : m_trips) lstTrips->addTopLevelItem(itemOf(t));
  // Sized to the trips once; long trip ids scroll rather than widen the window.
  for (int c = 0; c < lstTrips->columnCount(); ++c) lstTrips->resizeColumnToContents(c);
  lblRoute->setText(message.isEmpty() ? tr("系統 %1 の便").arg(m_route) : message);
  // While a trip runs, the row chosen is the one running or none: any other would look as if
  // it ran.
  if (m_runner.state() != TripRunner::State::Idle) {
    if (!holdRunningTrip()) lstTrips->setCurrentItem(nullptr);
  } else if (!selectTrip(keep) && lstTrips->topLevelItemCount() > 0) {
    lstTrips->setCurrentItem(lstTrips->topLevelItem(0));
  }
  refresh();
}

bool frmTrip::holdRunningTrip() {
  if (m_runner.state() == TripRunner::State::Idle || m_runner.route() != m_route) return false;
  const Timetable::Trip& running = m_runner.trip();
  if (selectTrip(running.tripId)) return true;
  // Left out of a list of the first trips only: it goes in its place by departure.
  const auto at = std::lower_bound(m_trips.begin(), m_trips.end(), running, Timetable::departsEarlier);
  const int row = int(at - m_trips.begin());
  m_trips.insert(at, running);
  lstTrips->insertTopLevelItem(row, itemOf(running));
  lstTrips->setCurrentItem(lstTrips->topLevelItem(row));
  return true;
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

void frmTrip::addMode(QWidget* page, const QString& title) { m_modes->addTab(page, title); }

void frmTrip::showMode(QWidget* page) { m_modes->setCurrentWidget(page); }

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
  // How closely the steps kept the timetable, for those who record a trip.
  lblStatus->setToolTip(s == TripRunner::State::Finished ? m_runner.latenessText() : QString());
}
