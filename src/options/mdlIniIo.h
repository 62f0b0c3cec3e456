#pragma once
// The settings file (<program>.in4): eleven fixed blocks, little-endian, no header. The codec
// is pure (bytes <-> records); SaveIni/LoadIni add the file, its location and the windows,
// which they reach through IniWindows so this layer needs nothing above it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "options/OptionSettings.h"

namespace mdlIniIo {

// Block 7: the control panel (frmCtl).
struct CtrlDataInfo {
  int16_t nInputFrame = 0;            // entry frame Frame1(i) last sent to the back
  std::array<int32_t, 2> HScroll1{};  // scroll speed, scroll interval
  Check Check2 = 0;                   // "深夜料金"
  Check Check4 = 0;                   // ">>" preview pane open
  int32_t left = 0, top = 0;          // window edges in twips
  bool operator==(const CtrlDataInfo&) const = default;
};

// Block 8: the board window (Form1), edges in twips.
struct FormInfo {
  int32_t left = 0, top = 0;
  bool operator==(const FormInfo&) const = default;
};

// Block 11: the formatting of one fare digit part Form1.Degit(i).
struct DegitPartInfo {
  int16_t Shift = 0, ZeroMode = 0, FillZero = 0;
  bool operator==(const DegitPartInfo&) const = default;
};

inline constexpr int kDegitParts = 32;
// Blocks 7 to 11 have fixed sizes and always form the tail of the file.
inline constexpr int kFixedTailSize = 22 + 8 + 68 + 2 + kDegitParts * 6;  // 292
// A file whose every text is empty.
inline constexpr int kSmallestFileSize = 430;

// Everything the file holds. Blocks 1 to 6 and the custom colours (block 9) live in the
// settings record; members of it the file does not hold keep their defaults when decoding.
struct IniRecords {
  OptionSettings options;
  CtrlDataInfo ctrl;
  FormInfo form;
  int16_t degitCount = kDegitParts;  // block 10 as read; never used
  std::array<DegitPartInfo, kDegitParts> degit{};
};

QByteArray encode(const IniRecords& records);

struct DecodeError {
  qsizetype offset = 0;  // byte position where reading failed
  QString reason;
};

// Reads the whole layout. Fails, without reading past the end, on a file shorter than its
// layout or a text whose stored length is negative or runs past the end. Option buttons are
// set in file order as the dialog would set them: a stored non-zero selects the button and
// deselects the rest of its group, a stored 0 only clears that button.
std::optional<IniRecords> decode(const QByteArray& bytes, DecodeError* error = nullptr);

}  // namespace mdlIniIo
