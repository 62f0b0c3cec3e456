// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PanelLiveTarget.h"

#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "trip/TripTarget.h"

int PanelLiveTarget::currentRecord() const { return m_trip.currentRecord(); }

QString PanelLiveTarget::stopName(int record) const { return m_trip.stopName(record); }

void PanelLiveTarget::stepOn(bool announce) {
  m_trip.stepOn();
  if (announce) return;
  // Speech and sound start asynchronously: stopped here, nothing of them is heard.
  if (m_tape) m_tape->StopTape();
  if (m_sound) m_sound->CloseAllSnd();
}
