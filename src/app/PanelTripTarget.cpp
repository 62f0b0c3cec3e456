// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PanelTripTarget.h"

#include <QPushButton>

#include "route/PanelKeying.h"
#include "route/frmCtl.h"
#include "sound/AnnouncementTape.h"

bool PanelTripTarget::keyAndReset(const QString& route, int section) {
  return PanelKeying::keyAndReset(m_panel, route, QString::number(section));
}

bool PanelTripTarget::tapePlays() const {
  return m_tape && m_tape->GetTapeCount() > 0 && m_panel.cmdTapeNext->isEnabled();
}

int PanelTripTarget::nextSteppingLine() const {
  for (int line = m_tape->GetTapePos() + 1; line <= m_tape->GetTapeCount(); ++line)
    if (m_tape->GetTapeStepFlag(line) == 1) return line;
  return 0;
}

void PanelTripTarget::announceOpening() {
  if (!tapePlays()) return;
  const int pos = m_tape->GetTapePos();
  if (pos < m_tape->GetTapeCount() && m_tape->GetTapeStepFlag(pos + 1) != 1) m_panel.cmdTapeNext_Click();
}

void PanelTripTarget::stepOn() {
  const int line = tapePlays() ? nextSteppingLine() : 0;
  if (line == 0) {
    m_panel.Command2_Click(1);
    return;
  }
  // Lines before the stepping one are spoken on the way, as pressing "送り" through them would.
  while (m_tape->GetTapePos() < line) {
    const int before = m_tape->GetTapePos();
    m_panel.cmdTapeNext_Click();
    if (m_tape->GetTapePos() == before) break;
  }
}

QString PanelTripTarget::stopName(int record) const {
  if (record < 1 || record > m_route.g_nStopCount || record > DataIo::kMaxStops) return QString();
  return m_route.g_FareTable(record).Chimei;
}

void PanelTripTarget::continueAnnouncements() {
  if (!tapePlays() || m_tape->speaking()) return;
  const int next = m_tape->GetTapePos() + 1;
  // Only lines up to the next stepping one: that one waits for the departure.
  if (next <= m_tape->GetTapeCount() && m_tape->GetTapeStepFlag(next) != 1) m_panel.cmdTapeNext_Click();
}
