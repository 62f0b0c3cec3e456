#pragma once
// The control panel's block of the settings file, in the order the file stores it.
#include <cstdint>

struct CtrlDataInfo {
  int16_t nInputFrame = 0;  // entry frame last sent to the back (0 or 1)
  int32_t HScroll1_0 = 1;   // scroll speed slider
  int32_t HScroll1_1 = 0;   // scroll interval slider
  int16_t Check2 = 0;       // "深夜料金"
  int16_t Check4 = 0;       // preview pane open
  int32_t Left = 0;         // window edges in twips
  int32_t Top = 0;

  bool operator==(const CtrlDataInfo&) const = default;
};
