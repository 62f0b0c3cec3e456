// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file (<program>.in4): eleven fixed blocks, little-endian, no header. The codec
// is pure (bytes <-> records); SaveIni/LoadIni add the file, its location and the windows,
// which they reach through IniWindows so this layer needs nothing above it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "settings/OptionSettings.h"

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

// Copies blocks 1 to 6 and the custom colours from stored into live in the dialog's order.
// A value a control would refuse (a list position beyond its list, a check state other than
// 0 to 2) raises VbError 380 there; what was copied before stays.
struct OptionInfoReactions {
  std::function<void()> reapplyBacklight;           // after the panel block, with the loaded panel settings
  std::function<void()> previewDegitColours;        // after the digit block: M_Degit1 takes Command8
  std::function<int32_t(const QString&)> SetPlgin;  // last; its result is not looked at
  std::function<void()> refreshControls;  // the dialog's widgets follow the record (also on failure)
};
void SetOptionInfo(const OptionSettings& stored, OptionSettings& live, const OptionInfoReactions& reactions);

// The windows as the settings file reaches them. Metrica implements it; any method may raise
// VbError::Error, which LoadIni and SaveIni report.
class IniWindows {
 public:
  virtual ~IniWindows() = default;
  // Tells the user what went wrong with the file (a message box in the program).
  virtual void showMessage(const QString& text) = 0;
  // Collected by SaveIni.
  virtual DegitPartInfo degitPartInfo(int i) = 0;  // Form1.Degit(i), i = 1..32
  virtual void GetOptionInfo(OptionSettings& record) = 0;
  virtual CtrlDataInfo GetCtrlDataInfo() = 0;
  virtual FormInfo GetFormInfo() = 0;
  // Applied by LoadIni, in this order.
  // Form1.Degit(i): ZeroMode, Shift, FillZero through their setters, the three colours, Value " ".
  virtual void setDegitPart(int i, const DegitPartInfo& info, Colour back, Colour base, Colour lit) = 0;
  virtual void setTimeDegitColours(Colour back, Colour base, Colour lit) = 0;
  virtual void setChimeiColours(Colour back, Colour fore) = 0;
  virtual void SetOptionInfo(const OptionSettings& record) = 0;
  virtual void SetCtrlDataInfo(const CtrlDataInfo& info) = 0;
  virtual void SetFormInfo(const FormInfo& info) = 0;
  virtual void SetProp() = 0;
};

// Where the file lives: beside the program when that folder is writable and already holds the
// settings file or a marker <base>.portable (the build tree has one; a portable copy can be
// given one), else in the user's configuration folder; under the program's base name with ".in4".
struct Location {
  QString programDir;
  QString baseName;
  QString configDir;
  bool programDirWritable = true;
};
inline const QString kPortableSuffix = QStringLiteral(".portable");
QString joinPath(const QString& dir, const QString& name);
QString writePath(const Location& where);
// The file LoadIni reads: the one SaveIni writes; when the program folder is not writable and
// the user has no file yet, one beside the program (an administrator's defaults) is read.
QString readPath(const Location& where);
// Whether the program may write into a folder (what the system says, root's rights included).
bool folderIsWritable(const QString& dir);
// The location of the program file at programPath whose user folder is configDir; writable
// answers for the program's folder.
Location locationOf(const QString& programPath, const QString& configDir,
                    const std::function<bool(const QString&)>& writable = folderIsWritable);
// The running program's location.
Location programLocation();
// Tests point both reading and writing at a folder of their own; empty restores the rule.
void setFolderOverride(const QString& dir);

// Writes bytes to path through a new file renamed over the old one, so a failed write leaves
// the previous file whole. 0 on success, else a VbError number.
int writeAtomically(const QString& path, const QByteArray& bytes);

// A settings file LoadIni refused is copied to this name beside it before SaveIni replaces it.
inline const QString kRefusedSuffix = QStringLiteral(".bad");

void SaveIni(IniWindows& windows);
void LoadIni(IniWindows& windows);

}  // namespace mdlIniIo
