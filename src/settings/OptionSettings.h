// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every setting of the options dialog, held as one plain record whose members carry the
// dialog's control names. The dialog shows and edits this record live; every reader reads
// it at the moment it needs a value, so nothing is cached anywhere else.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

#include "support/SupportLibrary.h"

using Check = int16_t;   // 0 unchecked, 1 checked, 2 greyed
using Index = int16_t;   // list position from 0, -1 when nothing is chosen
using Colour = uint32_t; // 0x00BBGGRR

// The option-button arrays of the dialog; groups inside each are fixed (see optionGroup()).
enum class OptionArray { Option2, Option3, Option4, Option6, Option7 };

struct OptionSettings {
  // Page "運賃データと放送用データ"
  std::array<QString, 2> Text2{};  // fare folder, broadcast folder

  // Page "パネルと整理券番号表示"
  Check Check1 = 0;  // PanelDefaultSet makes it 1 at start-up
  std::array<Colour, 3> Command5{0x00FFFFFF, 0x00C0FFC0, 0x0080C0FF};
  Index Combo2 = 0;
  Check Check2 = 0;
  std::array<bool, 8> Option3{true, false, false, true, true, false, false, true};
  std::array<QString, 3> txtSelectPanel{};

  // Page "デジタル部品と情報用数字"
  std::array<Colour, 3> Command8{0x00808080, 0x00969696, 0x0072D2F8};
  std::array<Check, 5> Check3{};
  std::array<Index, 5> Combo4{};

  // Page "停名の設定"
  std::array<Colour, 2> Command9{0x00808080, 0x0000FFFF};
  Index Combo3 = -1;
  Check Check4 = 0;

  // Page "サウンド"
  std::array<QString, 11> txtSelectSound{};
  std::array<bool, 4> Option2{true, false, true, false};
  std::array<bool, 2> Option6{false, true};
  Index Combo1 = 0;
  std::array<bool, 2> Option7{true, false};

  // Page "整理券プレビュー"
  Check chkUseSeiriPrev = 0;
  QString txtSeiriPlgDir;
  std::array<bool, 3> Option4{true, false, false};
  QString Label10 = QDate::currentDate().toString("yyyy/MM/dd");

  // The colour chooser's table of custom colours.
  CustomColours CustColors{};

  // Selects one option button and deselects the others of its group only.
  void select(OptionArray array, int index);
  bool selected(OptionArray array, int index) const;
  // The indices in the same group as index (itself included).
  static std::vector<int> optionGroup(OptionArray array, int index);

  bool operator==(const OptionSettings&) const = default;
};

// The value of a setting of kind "check" counts as checked only when it is exactly 1.
inline bool isChecked(Check c) { return c == 1; }
