// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board window as the control panel drives it.
#include "route/PanelBoard.h"

// Adapts the board window to the PanelBoard interface. The forward declaration is enough here, so
// including this header does not pull in the board's own.
class Form1;

class BoardForPanel final : public PanelBoard {
 public:
  explicit BoardForPanel(Form1& board) : m_board(board) {}

  void setDegitValue(int position, const DigitValue& value) override;
  void resetDegit(int position, bool light) override;
  void setChimei(const QString& name) override;
  void setBoardCaption(const QString& caption) override;
  void setScrollSpeed(int16_t speed) override;
  void setScrollStartWait(int32_t waitMs) override;
  void stopClock() override;
  void startClockIfShown() override;
  void DeleteRgn() override;
  QWidget* boardWindow() override;

 private:
  // Held by reference and not owned: the board must outlive this adapter.
  Form1& m_board;
};
