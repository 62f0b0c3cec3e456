// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face of the interface's own texts (message boxes, the 運行 window, dialogs without a face of
// their own). The desktop's font is often a generic name that the font configuration resolves
// per script, so a digit or comma that follows kana in a line took the Japanese face while the
// same digit elsewhere took the Latin one. Naming the resolved face first, then the Japanese
// face, draws digits and Latin punctuation in the first face wherever they stand.
#include <QFont>
#include <QString>

namespace InterfaceFont {

// platform with its families made the face it resolves to for Latin text, then japanese.
QFont resolved(const QFont& platform, const QString& japanese);

// Sets the application's font so, once, before the windows are made.
void install();

}  // namespace InterfaceFont
