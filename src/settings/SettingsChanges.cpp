// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsChanges.h"

// Directly connected slots have run by the time this returns.
void SettingsChanges::announce() { emit changed(); }
