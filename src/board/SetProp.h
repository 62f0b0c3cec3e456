// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applying the display settings of the record onto the board: ticket-number labels, the
// colours of every digit part, the stop-name display and the current backlight mode. The
// board keeps no copy; what the record holds when this runs is what the board shows.
#include <array>

class Form1;
struct OptionSettings;

// backlight: which of the control panel's "OFF", "ON1", "ON2" buttons is selected.
void SetProp(const OptionSettings& settings, Form1& board, const std::array<bool, 3>& backlight);
