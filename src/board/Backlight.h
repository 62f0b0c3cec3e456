// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backlight modes OFF, ON1 and ON2: each gives the board its panel picture (built-in, or
// the user's file) and the ticket-number labels their colour, read live from the settings.
#include <QImage>
#include <QString>
#include <cstdint>

class Form1;
class QLabel;
class QWidget;
struct OptionSettings;

namespace Backlight {

// The reaction to a click of "OFF" (0), "ON1" (1) or "ON2" (2) on the control panel, also run
// whenever the display settings are applied. Errors are shown to the user; the labels are
// coloured in any case.
void Option4_Click(Form1& board, const OptionSettings& settings, int mode);

// The index of the user-panel button of a mode in Option3, and of its built-in button.
int userPanelButton(int mode);
int builtInButton(int mode);

// Reads a user panel picture (BMP, GIF or JPEG, told by content) and keeps the part of it that
// the board shows. Throws VbError::Error: 53/76/75/70 when the file cannot be opened, 481 when
// it is no picture of these kinds or too large to decode.
QImage loadPanelPicture(const QString& path, const QSize& board);

// The text of the error message for an error number.
QString errorText(int number);

void setLabelColour(QLabel* label, uint32_t colour);
uint32_t labelColour(const QLabel* label);

}  // namespace Backlight
