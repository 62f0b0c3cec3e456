// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times of day as feeds write them, read and written by hand: a feed has hundreds of thousands.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace Gtfs {

// "H:MM:SS" (one to three hour digits; hours pass 24 after midnight) as seconds; "H:MM" is read
// as "H:MM:00" with *withoutSeconds set. nullopt for anything else.
std::optional<int> parseFeedTime(QStringView text, bool* withoutSeconds = nullptr);
// The same of UTF-8 bytes.
std::optional<int> parseFeedTime(QByteArrayView text, bool* withoutSeconds = nullptr);

// Seconds as "HH:MM:SS", the hours going on past 24.
QString formatFeedTime(int seconds);

}  // namespace Gtfs
