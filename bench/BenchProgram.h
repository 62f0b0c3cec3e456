// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program as a benchmark starts it: no settings file read or written, and the
// sample pack as the fare folder.
#include <QString>

#include "app/Metrica.h"

namespace bench {

inline void startOnSamples(Metrica& program) {
  program.loadIni = [] {};
  program.saveIni = [] {};
  program.start();
  program.settings.Text2[0] = QStringLiteral(ZIR4_DATA_DIR "/samples");
}

}  // namespace bench
