// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound settings the tape reads at the moment it plays (the options dialog's controls).
#include <QString>

class TapeSettings {
 public:
  virtual ~TapeSettings() = default;
  // frmOption.Option2(2) "常に右記のサウンドを鳴らす" for the announcement sound.
  virtual bool alwaysAnnouncementSound() const = 0;
  // frmOption.txtSelectSound(index).
  virtual QString selectSound(int index) const = 0;
  // frmOption.Option7(0): the announcement sound ends before the speech begins.
  virtual bool waitAnnouncementSound() const = 0;
};
