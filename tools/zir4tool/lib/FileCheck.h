// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "zir4tool check": every input file of the simulator, told apart by its name.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "IniLayout.h"

namespace FileCheck {

enum class Kind { Unknown, FareTable, FareCsv, TapeScript, Timetable, Settings, TicketPlugin };

// By the end of the file name, case-insensitive: ".hy3", "tp.csv", "tt.csv" (a route's
// timetable), ".in4", ".4sp", and ".csv" for the source of a fare file.
Kind kindOf(const QString& fileName);

struct Outcome {
  bool ok = false;
  QString line;  // what the file holds, or its first problem with where it is
};

Outcome check(const QString& fileName, const QByteArray& bytes);

// A settings file's fields when the program's codec reads it, else the first problem.
std::optional<std::vector<IniLayout::Value>> readSettings(const QByteArray& bytes, QString* problem);

}  // namespace FileCheck
