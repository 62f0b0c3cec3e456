// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live follow steps the control panel as a timetable run does; a quiet step stops the
// announcement and the chime it started before they are heard.
#include "live/LiveTarget.h"

class TripTarget;
class AnnouncementTape;
class SoundChannels;

class PanelLiveTarget final : public LiveTarget {
 public:
  PanelLiveTarget(TripTarget& trip, AnnouncementTape* tape, SoundChannels* sound)
      : m_trip(trip), m_tape(tape), m_sound(sound) {}

  int currentRecord() const override;
  QString stopName(int record) const override;
  void stepOn(bool announce) override;

 private:
  TripTarget& m_trip;
  AnnouncementTape* m_tape;
  SoundChannels* m_sound;
};
