// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BoardForPanel.h"

#include <QTimer>

#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"

// Forwards each call to the board window, or straight to its scroller, clock timer and clock
// digits, and keeps no state besides the reference.
void BoardForPanel::setDegitValue(int position, const DigitValue& value) {
  m_board.setDegitValue(position, value);
}
void BoardForPanel::resetDegit(int position, bool light) { m_board.resetDegit(position, light); }
void BoardForPanel::setChimei(const QString& name) { m_board.setChimei(name); }
void BoardForPanel::setBoardCaption(const QString& caption) { m_board.setWindowTitle(caption); }
void BoardForPanel::setScrollSpeed(int16_t speed) { m_board.ChimeiCtl->setSpeed(speed); }
void BoardForPanel::setScrollStartWait(int32_t waitMs) { m_board.ChimeiCtl->setScrollStartWait(waitMs); }

void BoardForPanel::stopClock() {
  m_board.Timer1->stop();
  // Stopping the timer does not touch the digits, so each one is given a null string as well.
  for (M_Degit* t : m_board.TimeDegit) t->setValue(QString());
}

// The first clock digit stands for the whole clock. isVisible() would also be false while the
// board itself is hidden.
void BoardForPanel::startClockIfShown() {
  // The part's own Visible setting, whether or not the board is on screen now.
  if (!m_board.TimeDegit[0]->isHidden()) m_board.Timer1->start();
}

void BoardForPanel::DeleteRgn() { m_board.DeleteRgn(); }
QWidget* BoardForPanel::boardWindow() { return &m_board; }
