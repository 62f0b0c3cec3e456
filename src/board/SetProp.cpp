// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SetProp.h"

#include <QLabel>

#include "board/Backlight.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "scroller/ChimeiCtl_B.h"
#include "settings/OptionSettings.h"

namespace {

// Pushes the settings record onto the board's parts in one pass, skipping parts that are null.
// Labels get visibility, numbers and colour first, then digits and the stop-name display get
// theirs, and the backlight mode is applied last.
void applyDigitColours(const OptionSettings& s, M_Degit* part) {
  if (!part) return;
  part->setBackColor(s.Command8[0]);
  part->setBaseForeColor(s.Command8[1]);
  part->setDegitForeColor(s.Command8[2]);
}

}  // namespace

void SetProp(const OptionSettings& s, Form1& board, const std::array<bool, 3>& backlight) {
  for (int i = 1; i <= Form1::kFareParts; ++i)
    if (QLabel* label = board.lblSeiriNum[i]) label->setVisible(s.Check1 != 0);

  const int16_t style = s.Combo2;
  const int16_t zeroPad = s.Check2;
  board.SeirikenNumSet(style, zeroPad);

  // Black unless a button is selected; if several were, the last one's colour would win.
  uint32_t labelColour = 0x00000000;
  for (int m = 0; m < 3; ++m)
    if (backlight[m]) labelColour = s.Command5[m];
  for (int i = 1; i <= Form1::kFareParts; ++i)
    if (QLabel* label = board.lblSeiriNum[i]) Backlight::setLabelColour(label, labelColour);

  for (int i = 1; i <= Form1::kFareParts; ++i) applyDigitColours(s, board.Degit[i]);
  for (M_Degit* clock : board.TimeDegit) applyDigitColours(s, clock);

  if (ChimeiCtl_B* chimei = board.ChimeiCtl) {
    chimei->setBackColor(s.Command9[0]);
    chimei->setForeColor(s.Command9[1]);
    chimei->setFontMode(s.Combo3);
    // Only 1 means bold, whereas Check1 counts any nonzero value as set.
    chimei->setFontBold(s.Check4 == 1);
  }

  // Here the first selected button wins, and none selected gives mode 2.
  const int mode = backlight[0] ? 0 : backlight[1] ? 1 : 2;
  Backlight::Option4_Click(board, s, mode);
}
