// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "運行" window: the keyed route's trips by first departure, a speed, start, pause and
// stop, and while a trip runs its timetable clock and the next stop with its time. It stays
// open beside the panel (not modal) so the user can watch and intervene.
#include <QDialog>
#include <functional>

#include "formats/Timetable.h"

class QComboBox;
class QFutureWatcherBase;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TripRunner;

class frmTrip : public QDialog {
  Q_OBJECT
 public:
  struct Sources {
    std::function<QString()> keyedRoute;                         // the route number on the panel
    std::function<QString(const QString& route)> timetablePath;  // where its "NNNtt.csv" is
    std::function<QString(const QString& route)> lastTrip;       // the trip chosen last time, if any
  };

  frmTrip(TripRunner& runner, Sources sources, QWidget* parent = nullptr);
  ~frmTrip() override;

  // Reads the keyed route's timetable into the list; the message says why it is empty.
  void reload();
  // Chooses a trip by id and a speed, as the list and the speed box would.
  bool selectTrip(const QString& tripId);
  void selectSpeed(double speed);
  double chosenSpeed() const;
  QString chosenTripId() const;
  // The route whose trips the list shows.
  QString route() const { return m_route; }

  void startChosen();
  void togglePause();

  // Another way to run the board (a live feed), as a page beside the timetable's; the window
  // takes the page.
  void addMode(QWidget* page, const QString& title);
  // Brings a page added by addMode to the front.
  void showMode(QWidget* page);

  QTreeWidget* lstTrips = nullptr;
  QComboBox* cboSpeed = nullptr;
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdPause = nullptr;
  QPushButton* cmdStop = nullptr;
  QLabel* lblRoute = nullptr;
  QLabel* lblClock = nullptr;
  QLabel* lblNext = nullptr;
  QLabel* lblStatus = nullptr;
  QProgressBar* prgLoad = nullptr;

  // Called when the chosen trip or speed changes, so they can be kept for the next run.
  std::function<void(const QString& tripId, double speed)> choiceChanged;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void showParsed(const Timetable::Parsed& parsed, const QString& path, const QString& keep);
  void showTrips(std::vector<Timetable::Trip> trips, const QString& message, const QString& keep);
  // Lists the runner's trip of this route, where a capped read left it out, and chooses it;
  // false when no trip of this route runs.
  bool holdRunningTrip();

  QTabWidget* m_modes = nullptr;
  TripRunner& m_runner;
  Sources m_sources;
  QString m_route;
  std::vector<Timetable::Trip> m_trips;
  int m_loading = 0;  // counts the reads begun
  QFutureWatcherBase* m_reading = nullptr;  // the read under way on a worker, if any
  QString m_shownRunning;  // the runner's trip as last seen, so it is chosen once as it starts
};
