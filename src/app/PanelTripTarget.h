// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A running trip acts on the control panel through its own handlers, as clicks would.
#include "formats/DataIo.h"
#include "trip/TripTarget.h"

class frmCtl;
class AnnouncementTape;

class PanelTripTarget final : public TripTarget {
 public:
  PanelTripTarget(frmCtl& panel, const DataIo::RouteState& route, AnnouncementTape* tape)
      : m_panel(panel), m_route(route), m_tape(tape) {}

  bool keyAndReset(const QString& route, int section) override;
  void announceOpening() override;
  void stepOn() override;
  void continueAnnouncements() override;
  int currentRecord() const override { return m_route.g_nCurStop + 1; }
  QString stopName(int record) const override;

 private:
  // The tape's "送り" is there to press: a script is loaded and speech is usable.
  bool tapePlays() const;
  // The first line after the tape's position that steps the fares, or 0.
  int nextSteppingLine() const;

  frmCtl& m_panel;
  const DataIo::RouteState& m_route;
  AnnouncementTape* m_tape;
};
