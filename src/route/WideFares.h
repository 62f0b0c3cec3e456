// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fares of 1,000 yen or more, which a board of three-digit fare parts shows without their
// thousands: the first stop that has one, and what the user is told about it.
#include <QString>
#include <optional>

#include "formats/DataIo.h"

namespace WideFares {

struct Found {
  int stop = 0;  // record number, from 1
  int fare = 0;
};

// The first of the table's stopCount records with a fare above 999 in positions
// firstPosition to 32 (those the board shows), if any.
std::optional<Found> firstOverThreeDigits(const DataIo::FareTable& table, int stopCount, int firstPosition);

// One message naming the stop and the option that shows every digit.
QString warning(const Found& found, const QString& stopName);

}  // namespace WideFares
