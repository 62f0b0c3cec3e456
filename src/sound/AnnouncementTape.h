// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The announcement tape as the control panel and the route reset see it.
#include <QString>

class QWidget;

// The tape frame of the control panel, as the tape drives it.
class TapePanel {
 public:
  virtual ~TapePanel() = default;
  virtual void setTapeCaption(const QString& caption) = 0;  // grpM_Tape caption
  virtual void setTapeFrameEnabled(bool enabled) = 0;       // grpM_Tape
  virtual void setTapeButtonsEnabled(bool enabled) = 0;     // its four buttons
  virtual QWidget* tapeOwner() = 0;                         // owner of the adjustment dialog
};

class AnnouncementTape {
 public:
  virtual ~AnnouncementTape() = default;
  // The frame the tape shows its state in; set before InitTape.
  virtual void setPanel(TapePanel* panel) { (void)panel; }
  // Creates the speech engine and sets the frame's state.
  virtual void InitTape() {}
  // Loads folder + route + "tp.csv"; handles its own failures.
  virtual void LoadTape(const QString& folder, const QString& route) = 0;
  virtual void NextTape() {}
  virtual void BackTape() {}
  virtual void SpeakTape(int position) { (void)position; }
  virtual void StopTape() {}
  virtual void AdjustTape() {}
  virtual void EndTape() {}
  virtual int GetTapePos() const { return 0; }
  virtual int GetTapeCount() const { return 0; }
  // 0 when position is outside 1..GetTapeCount().
  virtual int GetTapeStepFlag(int position) const {
    (void)position;
    return 0;
  }
  virtual int GetTapeSoundFlag(int position) const {
    (void)position;
    return 0;
  }
  // g_bTapeUsable: the speech engine exists, so the frame may be enabled.
  virtual bool tapeUsable() const { return false; }
  // A line is being spoken now.
  virtual bool speaking() const { return false; }
};
