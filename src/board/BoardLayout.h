// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the parts of the board stand, in twips from the window's top-left corner.
#include <QRect>
#include <array>

#include "support/Twips.h"

namespace BoardLayout {

constexpr int kRows = 4;
constexpr int kColumns = 8;

constexpr int kDegitWidth = 855, kDegitHeight = 435;
constexpr int kLabelWidth = 810, kLabelHeight = 315;
constexpr std::array<int, kRows> kDegitTop{600, 1365, 2130, 2910};
constexpr std::array<int, kRows> kLabelTop{270, 1035, 1800, 2580};
// Rows 1 and 4 and rows 2 and 3 share their columns; the artwork of the board is not regular.
constexpr std::array<std::array<int, kColumns>, kRows> kDegitLeft{{
    {1860, 2802, 3744, 4686, 5628, 6570, 7512, 8460},
    {1860, 2805, 3750, 4680, 5625, 6570, 7515, 8460},
    {1860, 2805, 3750, 4680, 5625, 6570, 7515, 8460},
    {1860, 2802, 3744, 4686, 5628, 6570, 7512, 8460},
}};
constexpr std::array<std::array<int, kColumns>, kRows> kLabelLeft{{
    {1875, 2817, 3759, 4701, 5643, 6585, 7527, 8475},
    {1875, 2817, 3759, 4701, 5643, 6585, 7527, 8475},
    {1875, 2817, 3759, 4701, 5643, 6585, 7527, 8475},
    {1882, 2824, 3766, 4708, 5650, 6592, 7534, 8482},
}};

constexpr int kChimeiLeft = 510, kChimeiTop = 345, kChimeiWidth = 525, kChimeiHeight = 2880;
constexpr std::array<int, 2> kTimeLeft{5445, 5850};
constexpr int kTimeTop = 30, kTimeWidth = 390, kTimeHeight = 300;

// Nearest pixel: 1882 twips is 125.47 px and stands at 125.
constexpr int px(int twips) { return twipsToPixels(twips); }
inline QRect pxRect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

// Part n (1..32) stands in row (n - 1) / 8 and column (n - 1) % 8, counted from 0.
inline QRect degitRect(int n) {
  const int r = (n - 1) / kColumns, c = (n - 1) % kColumns;
  return pxRect(kDegitLeft[r][c], kDegitTop[r], kDegitWidth, kDegitHeight);
}
inline QRect labelRect(int n) {
  const int r = (n - 1) / kColumns, c = (n - 1) % kColumns;
  return pxRect(kLabelLeft[r][c], kLabelTop[r], kLabelWidth, kLabelHeight);
}
inline QRect chimeiRect() { return pxRect(kChimeiLeft, kChimeiTop, kChimeiWidth, kChimeiHeight); }
inline QRect timeRect(int i) { return pxRect(kTimeLeft[i], kTimeTop, kTimeWidth, kTimeHeight); }

}  // namespace BoardLayout
