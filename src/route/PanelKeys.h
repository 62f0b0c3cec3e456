// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's stand-ins for the control panel's buttons. A key names a button; the panel
// clicks that very button, so a key does exactly what the click does, and nothing while the
// button is disabled. One table gives both the keys and the hints in the buttons' tool tips.
#include <QString>
#include <Qt>

namespace PanelKeys {

enum class Target { None, Keypad, Reset, Forward, Back, TapeNext, TapeBack, TapeStop, Clear };

struct Press {
  Target target = Target::None;
  int keypadIndex = 0;  // Keypad: 0..9 digits, 10 "系統", 11 "区間"
  bool operator==(const Press&) const = default;
};

// The button a key press stands for; None for keys held with Ctrl, Alt or Meta and for
// keys that stand for no button.
Press pressFor(int key, Qt::KeyboardModifiers modifiers);

// Whether holding the key down repeats the click: only the stepping buttons, so that a
// held digit or reset key acts once, as a held mouse button does.
bool repeats(Target target);

// The tool tip naming the keys of a button, "キー：→、Page Down、テンキー +".
QString hint(Press press);

}  // namespace PanelKeys
