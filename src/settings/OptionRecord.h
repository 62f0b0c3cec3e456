// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options dialog does to the settings record itself, with or without the dialog.
#include <QString>

#include "settings/OptionSettings.h"

class Clock;

namespace OptionRecord {

// The dialog's load: the lists at their first entry and today as the fixed ticket date. A
// program that builds the dialog on its first use runs this at start-up instead. clock may be
// null: the system's date is used.
void loadRecord(OptionSettings& settings, Clock* clock);
// "yyyy/mm/dd" of a date chooser's result: the fixed ticket date as the record holds it.
QString dateText(const SystemTime& time);

}  // namespace OptionRecord
