// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket numbers written on the 32 labels, in the twelve numbering styles of the options
// list: pure, so the labels follow from the style alone.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace SeirikenNum {

constexpr int kStyles = 12;
constexpr int kLabels = 32;

struct Label1Look {
  double pointSize = 17;
  int top = 18;  // pixels from the board's top edge
};

struct Numbering {
  Label1Look label1;
  // captions[n] is the new text of label n (1..32); nullopt leaves the label as it is.
  std::array<std::optional<QString>, kLabels + 1> captions{};
};

// k in decimal, two digits at least with zeroPad, every character in its full-width form.
QString numberText(int k, bool zeroPad);

// The text label 1 carries in a style of a text for passengers without a ticket (2..11);
// empty for the plain styles and outside the list.
QString label1Text(int16_t style);

Numbering numbering(int16_t style, int16_t zeroPad);

}  // namespace SeirikenNum
