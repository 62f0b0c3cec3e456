// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the control panel's controls stand: left, top, width and height in twips from the
// window's top-left corner, or from their frame's for the controls inside a frame.
#include <QRect>
#include <array>

#include "support/Twips.h"

namespace PanelLayout {

struct Place {
  int left, top, width, height;
};

// The window: its inside, the fixed dialog border around it, and its outer width with the
// ticket preview pane open and closed.
constexpr int kClientWidth = 5295;
constexpr int kClientHeight = 2595;
constexpr int kBorder = 2 * 45;
constexpr int kPaneOpen = 9000;
constexpr int kPaneClosed = 5385;
// Where the window stands before start-up places it.
constexpr int kDesignLeft = 45, kDesignTop = 330;

// The announcement tape frame and its buttons.
constexpr Place grpM_Tape{2085, 1260, 1290, 1275};
constexpr Place cmdTapeSet{660, 930, 570, 300};
constexpr Place cmdTapeBack{75, 225, 585, 690};
constexpr Place cmdTapeNext{660, 225, 570, 690};
constexpr Place cmdTapeStop{75, 930, 585, 300};

// The ticket preview pane and the buttons beside it.
constexpr Place Check4{4935, 45, 330, 300};
constexpr Place Combo1{5430, 2160, 3000, 300};
constexpr Place picSeirikenPrev{5415, 390, 3300, 1395};
constexpr Place Label4{5370, 135, 1350, 225};
constexpr Place Command4{3450, 2250, 840, 300};
constexpr Place Command8{4290, 2250, 870, 300};

// The late-night box and the scroll sliders, in Frame6.
constexpr Place Frame6{3450, 780, 1725, 1410};
constexpr Place Check2{105, 1125, 1515, 270};
constexpr std::array<Place, 2> HScroll1{{{120, 405, 1440, 180}, {135, 900, 1410, 180}}};
constexpr std::array<Place, 2> Label1{{{1050, 135, 570, 240}, {1050, 615, 570, 240}}};
constexpr std::array<Place, 2> Label3{{{60, 150, 975, 210}, {60, 645, 960, 210}}};

// The backlight buttons, in Frame2.
constexpr Place Frame2{3465, 60, 1695, 720};
constexpr std::array<Place, 3> Option4{{{75, 330, 510, 330}, {615, 330, 510, 330}, {1140, 330, 510, 330}}};

// Clearing and stepping.
constexpr Place Check1{2130, 75, 1275, 375};
constexpr std::array<Place, 2> Command2{{{2070, 495, 645, 750}, {2730, 495, 690, 750}}};

// The two entry frames share one rectangle: Frame1(0) the digit lists, Frame1(1) the keypad.
constexpr std::array<Place, 2> Frame1{{{30, -60, 1995, 2625}, {30, -60, 1995, 2625}}};
constexpr std::array<Place, 2> Command1{{{105, 1455, 1845, 315}, {330, 2250, 1380, 315}}};

// The keypad: keys "0" to "9", then "系統" and "区間"; key "0" is a little taller.
constexpr std::array<Place, 12> CommandButton1{{{330, 1815, 450, 405},
                                                {330, 1395, 450, 390},
                                                {810, 1395, 450, 390},
                                                {1290, 1395, 450, 390},
                                                {330, 975, 450, 390},
                                                {810, 975, 450, 390},
                                                {1290, 975, 450, 390},
                                                {330, 570, 450, 390},
                                                {810, 570, 450, 390},
                                                {1290, 570, 450, 390},
                                                {810, 1815, 450, 390},
                                                {1290, 1815, 450, 390}}};
constexpr std::array<Place, 3> Label2{{{225, 180, 810, 315}, {1125, 180, 150, 150}, {1290, 180, 465, 270}}};
constexpr Place Label9{255, 165, 1545, 330};

// The digit lists: five for the route, three for the section, with their captions.
constexpr std::array<Place, 5> List2{
    {{90, 915, 465, 315}, {285, 915, 465, 315}, {480, 915, 465, 315}, {675, 915, 465, 315}, {870, 915, 465, 315}}};
constexpr std::array<Place, 3> List3{{{1230, 915, 225, 315}, {1470, 915, 225, 315}, {1710, 915, 225, 315}}};
constexpr Place Picture1{1065, 825, 165, 465};
constexpr Place Label5{225, 255, 1530, 375};
constexpr Place Label6{240, 705, 705, 240};
constexpr Place Label7{1425, 705, 360, 240};

// A place in pixels, each edge and length to the nearest pixel.
inline QRect pixels(const Place& p) {
  return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width), twipsToPixels(p.height));
}

}  // namespace PanelLayout
