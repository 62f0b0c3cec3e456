// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board shows and how it moves: the route, its section and stop, the fares, the
// stop name, cleared or not, the backlight and the late-night fares. Not a widget. Drivers
// (the panel's buttons and keys, a timetable trip, a live feed, a remote) move it through one
// set of commands; views follow its signals. The board is drawn through FareBoard, in the
// order the stop's parts go up; the panel's preview through RoutePanel.
#include <QCoreApplication>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

#include "board/FareBoard.h"
#include "digit/DigitValue.h"
#include "formats/DataIo.h"

class QPainter;
class SoundChannels;
class AnnouncementTape;
class SupportLibrary;
class Clock;
class QWidget;
struct OptionSettings;

// The parts of the control panel the route logic draws on or asks.
class RoutePanel {
 public:
  virtual ~RoutePanel() = default;
  virtual int companyIndex() const = 0;  // frmCtl.Combo1 list position, -1 when none
  virtual void clearPreview() = 0;       // picSeirikenPrev to white
  virtual void drawPreview(const std::function<void(QPainter&)>& draw) = 0;  // draw, then refresh
  virtual QWidget* window() = 0;                                             // owner of message boxes
};

struct RouteServices {
  OptionSettings* settings = nullptr;
  FareBoard* board = nullptr;
  RoutePanel* panel = nullptr;
  SoundChannels* sound = nullptr;
  AnnouncementTape* tape = nullptr;
  SupportLibrary* support = nullptr;
  Clock* clock = nullptr;
};

class RouteController : public QObject {
  Q_OBJECT

 public:
  enum class Command { Reset, Step, Back, Clear, TapeNext, TapeBack };

  RouteController(DataIo::RouteState& state, RouteServices services, QObject* parent = nullptr);

  // --- Commands. Each does what a click on its button does, and nothing while the button
  // could not be clicked (see canRun).
  // Keys the route and section (routeKeyed) and resets with them, as keying on the panel's
  // keypad and its "リセット".
  void resetRoute(const QString& route, const QString& section);
  void step();  // "データ送り"
  void back();  // "データ戻し"
  void setCleared(bool cleared);  // "表示消去"
  void tapeNext();  // the tape's "送り"
  void tapeBack();  // the tape's "戻し"
  // One stop on: the tape's "送り" up to its next line that steps when there is one, else
  // "データ送り". False when neither could be clicked.
  bool stepOn();
  // The route's opening announcement: the tape's "送り" when its next line does not step.
  void announceOpening();
  // The tape's next line when it does not step and nothing is being spoken (a second
  // language follows the first).
  void continueAnnouncements();
  void setBacklight(int mode);  // "OFF" 0, "ON1" 1, "ON2" 2
  void setLateNight(bool on);   // "深夜料金": fares shown doubled from the next stop shown

  bool canRun(Command command, QString* why = nullptr) const;

  // --- What the panel's own controls do, clicked whatever the state (their buttons are
  // enabled by the signals below).
  // Reset with the route and section texts read from an entry frame.
  void reset(const QString& routeText, const QString& sectionText);
  // index 1 forward, 0 back.
  void step(int index);
  void applyCleared(bool cleared);
  void pressTapeNext();
  void pressTapeBack();
  // The tape's buttons and frame as the tape sets them.
  void setTapeButtonsEnabled(bool enabled);
  void setTapeFrameEnabled(bool enabled);

  // Shows stop n (1-based) on the board: fares, information numbers, ticket preview and name.
  // Pending events run at its end, so handlers they start show their own stop after it.
  void DispData(int n);
  // DispData with any failure reported in a message box.
  void showStop(int n);
  // Draws the ticket preview of the stop shown again (a plug-in was just chosen).
  void redrawTicket();

  // --- Queries.
  int currentRecord() const { return m_state.g_nCurStop + 1; }  // 1-based
  int recordCount() const { return m_state.g_nStopCount; }
  QString stopName(int record) const;
  // The name on the board: empty before the first stop, while cleared and in a lamp test.
  QString shownStopName() const { return m_shownName; }
  QString route() const { return m_state.g_strRoute; }
  int section() const { return m_state.g_nSection; }
  bool isCleared() const { return m_cleared; }
  bool isArmed() const { return m_armed; }
  int backlight() const { return m_backlight; }
  bool lateNight() const { return m_lateNight; }
  // Whether the last reset loaded its route (false after a refused one).
  bool lastResetLoaded() const { return m_lastResetLoaded; }

  // "mm-dd-yyyy" fixed at the last reset, or the fixed date.
  QString m_strSeirikenDate;

  // The file a route number text names: folder (with its separator added) + numeric value + ".hy3".
  static QString farePath(const QString& folder, const QString& route);
  // The folder text with a trailing separator added when it has none (empty stays empty).
  static QString withSeparator(const QString& folder);
  // The numeric value of a text of digits read from the left (an empty text is 0).
  static qint64 leadingNumber(const QString& text);

 signals:
  void stopShown(int record, const QString& name);
  void clearedChanged(bool cleared);
  void backlightChanged(int mode);
  void lateNightChanged(bool on);
  // A driver keyed these on the keypad (the panel shows them and plays the keys).
  void routeKeyed(const QString& route, const QString& section);
  // After the lamp test: stepping and clearing can be clicked from now on.
  void steppingArmed();
  void resetDone(bool loaded);

 private:
  void report(const QString& text);
  // The ticket preview of stop n: cleared, then drawn by the plug-in when the preview is on.
  void drawTicket(int n);
  QString ticketDate() const;
  // The tape's "送り" is there to press: a script is loaded and its buttons can be clicked.
  bool tapePlays() const;
  // The first line after the tape's position that steps the fares, or 0.
  int nextSteppingLine() const;
  // Tells once a run that the route's fares need four digits when the board has three.
  void warnOfWideFares(const QString& farePath);

  DataIo::RouteState& m_state;
  RouteServices m_services;
  bool m_lastResetLoaded = false;
  bool m_armed = false;
  bool m_cleared = false;
  bool m_tapeButtons = false;
  bool m_tapeFrame = false;
  int m_backlight = 0;
  bool m_lateNight = false;
  QString m_shownName;
  QSet<QString> m_wideFaresTold;
};
