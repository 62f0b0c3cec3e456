// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop names as the board shows them and their kana readings for the tape.
#include <QString>
#include <functional>

#include "gtfs/Feed.h"

namespace Gtfs {

// The reading of a text the feed has no reading for (the speech's MeCab reader in the program).
using ReadingFn = std::function<QString(const QString&)>;

// The stop's name, or its parent station's when it is a platform of one.
QString stopDisplayName(const Feed& feed, int stop);

// The name's reading: the feed's ja-Hrkt reading of the stop (or of its station), of the whole
// name, or else of its pieces (feeds often give readings of parts of names), the rest by fallback.
QString stopReading(const Feed& feed, int stop, const ReadingFn& fallback);

}  // namespace Gtfs
