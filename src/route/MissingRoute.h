// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user is told beside "no data for the route": which file was looked for, and, when
// the folder holds no route at all, where an installed program's sample routes are.
#include <QString>

namespace MissingRoute {

// The sample routes installed with the program (share/zir4/samples beside its bin folder);
// empty when the program runs from elsewhere, as from its build folder.
QString installedSamplesFolder();

// One line naming farePath as an absolute path; when its folder holds no .hy3 and
// samplesFolder is not empty, the line also names samplesFolder.
QString lookedFor(const QString& farePath, const QString& samplesFolder);

}  // namespace MissingRoute
