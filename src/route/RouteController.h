// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Route reset, stop stepping and the display of a stop (DispData). Not a widget: the control
// panel owns one and forwards its buttons to it; the board and the panel are reached through
// the small interfaces below so the whole trip can be tested without windows.
#include <QCoreApplication>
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

// The parts of the control panel the route logic reads or changes.
class RoutePanel {
 public:
  virtual ~RoutePanel() = default;
  virtual bool lateNightChecked() const = 0;  // frmCtl.Check2 "深夜料金"
  virtual int companyIndex() const = 0;       // frmCtl.Combo1 list position, -1 when none
  virtual void clearPreview() = 0;            // picSeirikenPrev to white
  virtual void drawPreview(const std::function<void(QPainter&)>& draw) = 0;  // draw, then refresh
  virtual void armStepping() = 0;           // enables "データ戻し", "データ送り" and "表示消去"
  virtual bool displayCleared() const = 0;  // "表示消去" pressed
  virtual QWidget* window() = 0;            // owner of message boxes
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

class RouteController {
  Q_DECLARE_TR_FUNCTIONS(RouteController)

 public:
  RouteController(DataIo::RouteState& state, RouteServices services);

  // Reset with the route and section texts read from the active entry frame.
  void reset(const QString& routeText, const QString& sectionText);
  // index 1 forward, 0 back.
  void step(int index);
  // Shows stop n (1-based) on the board: fares, information numbers, ticket preview and name.
  // Pending events run at its end, so handlers they start show their own stop after it.
  void DispData(int n);
  // DispData with any failure reported in a message box.
  void showStop(int n);
  // Draws the ticket preview of the stop shown again (a plug-in was just chosen).
  void redrawTicket();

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

 private:
  void report(const QString& text);
  // The ticket preview of stop n: cleared, then drawn by the plug-in when the preview is on.
  void drawTicket(int n);
  QString ticketDate() const;

  DataIo::RouteState& m_state;
  RouteServices m_services;
  bool m_lastResetLoaded = false;
};
