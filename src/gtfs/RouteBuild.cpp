// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/RouteBuild.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

#include "gtfs/FeedTime.h"
#include "support/Cp932.h"

namespace Gtfs {

namespace {

constexpr int kMaxListedGaps = 20;   // more missing fares are counted, not listed
constexpr int kLargestCell = 32767;  // a fare cell is 16 bits

// The trip's times, the gaps between timed stops filled in proportion to their position, put
// after the others in all; false with *fault set (naming the stop), and all as it was, when the
// trip cannot be run as the feed gives it. timed is room the call may reuse.
bool tripTimes(const Feed& feed, const Trip& trip, const std::vector<StopTime>& times,
               std::vector<std::pair<int, int>>& all, std::vector<size_t>& timed, QString* fault) {
  const size_t n = times.size();
  const size_t base = all.size();
  all.resize(base + n, {-1, -1});
  std::pair<int, int>* out = all.data() + base;
  const auto refuse = [&] {
    all.resize(base);
    return false;
  };
  timed.clear();
  for (size_t i = 0; i < n; ++i) {
    int arrival = times[i].arrival, departure = times[i].departure;
    if (arrival < 0) arrival = departure;
    if (departure < 0) departure = arrival;
    if (arrival < 0) continue;
    out[i] = {arrival, departure};
    timed.push_back(i);
  }
  const auto stopName = [&](size_t i) {
    const Stop& stop = feed.stops[size_t(times[i].stop)];
    return QStringLiteral("%1 (%2)").arg(stop.name, stop.id);
  };
  if (timed.empty()) {
    *fault = QCoreApplication::translate("Gtfs", "便 %1 には時刻がないので、時刻表に入れません").arg(trip.id);
    return refuse();
  }
  // The ends are not guessed from a neighbour: that would make up a trip of no time.
  for (const size_t end : {size_t(0), n - 1})
    if (out[end].first < 0) {
      *fault = QCoreApplication::translate("Gtfs", "便 %1 は停留所 %2 に時刻がないので、時刻表に入れません")
                   .arg(trip.id, stopName(end));
      return refuse();
    }
  for (size_t k = 0; k < timed.size(); ++k) {
    const size_t i = timed[k];
    if (out[i].second < out[i].first) {
      *fault =
          QCoreApplication::translate("Gtfs", "便 %1 は停留所 %2 で着く前に発車するので、時刻表に入れません")
              .arg(trip.id, stopName(i));
      return refuse();
    }
    if (k > 0 && out[i].first < out[timed[k - 1]].second) {
      *fault = QCoreApplication::translate(
                   "Gtfs", "便 %1 は停留所 %2 で前の停留所の発車より前に着くので、時刻表に入れません")
                   .arg(trip.id, stopName(i));
      return refuse();
    }
  }
  for (size_t k = 0; k + 1 < timed.size(); ++k) {
    const size_t a = timed[k], b = timed[k + 1];
    for (size_t i = a + 1; i < b; ++i) {
      const int t = out[a].second +
                    int((long long)(out[b].first - out[a].second) * (long long)(i - a) / (long long)(b - a));
      out[i] = {t, t};
    }
  }
  return true;
}

QString boardName(const QString& name, QStringList& warnings) {
  if (Cp932::canEncode(name)) return name;
  const QString written = Cp932::decode(Cp932::encode(name));
  warnings << QCoreApplication::translate(
                  "Gtfs", "停留所名「%1」には Shift_JIS で書けない文字があり、「%2」として書きます")
                  .arg(name, written);
  return written;
}

}  // namespace

QString routeDisplayName(const Route& route) {
  if (!route.longName.isEmpty()) return route.longName;
  return route.shortName.isEmpty() ? route.id : route.shortName;
}

std::vector<int> shareTicketNumbers(const FareMatrix& fares) {
  const size_t n = fares.size();
  std::vector<int> numbers(n, 1);
  for (size_t k = 1; k < n; ++k) {
    bool same = true;
    for (size_t m = k + 1; m < n && same; ++m) same = fares[k - 1][m] == fares[k][m];
    numbers[k] = numbers[k - 1] + (same ? 0 : 1);
  }
  return numbers;
}

const QString& RowTexts::time(int seconds) {
  constexpr int kKept = 4 * 24 * 3600;  // later times are too rare for room by the second
  if (seconds < 0 || seconds >= kKept) {
    auto it = m_late.find(seconds);
    if (it == m_late.end()) it = m_late.insert(seconds, formatFeedTime(seconds));
    return *it;
  }
  if (size_t(seconds) >= m_times.size()) m_times.resize(size_t(seconds) + 1);
  QString& text = m_times[size_t(seconds)];
  if (text.isNull()) text = formatFeedTime(seconds);
  return text;
}

void addTimetable(const Feed& feed, const Pattern& pattern, BuiltRoute& out, RowTexts* borrowed) {
  const Route& route = feed.routes[size_t(pattern.route)];
  // The timetable: trips by their first departure; a trip the program could not run is left out.
  std::vector<std::pair<int, int>> all;  // the times of the trips kept, one trip after another
  std::vector<std::pair<int, size_t>> trips;  // trip, where its times start in all
  std::vector<size_t> timed;
  for (int t : pattern.trips) {
    QString fault;
    const size_t at = all.size();
    if (tripTimes(feed, feed.trips[size_t(t)], feed.tripStops[size_t(t)], all, timed, &fault))
      trips.push_back({t, at});
    else
      out.warnings << fault;
  }
  std::stable_sort(trips.begin(), trips.end(),
                   [&all](const auto& a, const auto& b) { return all[a.second].second < all[b.second].second; });
  out.timetable.reserve(out.timetable.size() + all.size());
  for (const auto& [t, at] : trips) {
    const Trip& trip = feed.trips[size_t(t)];
    const std::vector<StopTime>& stops = feed.tripStops[size_t(t)];
    const std::pair<int, int>* times = all.data() + at;
    for (size_t i = 0; i < stops.size(); ++i) {
      // Without a headsign the trip goes to its last stop.
      const QString& sign = stops[i].headsign > 0 ? feed.stopHeadsigns[stops[i].headsign]
                            : !trip.headsign.isEmpty()   ? trip.headsign
                                                         : out.records.back().Chimei;
      const QString& stopId = feed.stops[size_t(stops[i].stop)].id;
      if (borrowed) {
        const auto view = [](const QString& text) { return QString::fromRawData(text.constData(), text.size()); };
        const QString arrival = view(borrowed->time(times[i].first));
        const QString departure = times[i].second == times[i].first ? arrival : view(borrowed->time(times[i].second));
        out.timetable.push_back({view(trip.id), view(trip.serviceId), view(sign), int(i) + 1, arrival, departure,
                                 view(stopId), stops[i].sequence, view(route.id)});
        continue;
      }
      // Most stops are left when they are reached: one text for both.
      const QString arrival = formatFeedTime(times[i].first);
      const QString departure = times[i].second == times[i].first ? arrival : formatFeedTime(times[i].second);
      out.timetable.push_back({trip.id, trip.serviceId, sign, int(i) + 1, arrival, departure,
                               stopId, stops[i].sequence, route.id});
    }
  }
}

BuiltRoute buildRoute(const FareBook& book, const Pattern& pattern, const BuildOptions& options) {
  const Feed& feed = book.feed();
  const Route& route = feed.routes[size_t(pattern.route)];
  BuiltRoute out;
  out.routeId = route.id;
  out.routeName = routeDisplayName(route);
  out.shortName = route.shortName;
  const size_t n = pattern.stops.size();
  if (n < 2) {
    out.refusal =
        QCoreApplication::translate("Gtfs", "%1 の系統 %2: 停留所が 1 つだけで、走る区間がありません")
            .arg(route.id)
            .arg(pattern.number);
    return out;
  }
  if (n > size_t(DataIo::kMaxStops)) {
    out.refusal =
        QCoreApplication::translate("Gtfs", "%1 の系統 %2: 停留所が %3 あり、運賃表の上限 %4 を超えます")
            .arg(route.id)
            .arg(pattern.number)
            .arg(n)
            .arg(DataIo::kMaxStops);
    return out;
  }

  const RouteFares routeFares(book, pattern.route);
  FareMatrix fares = routeFares.matrix(pattern.stops);
  bool gaps = false;
  for (size_t i = 0; i < n && !gaps; ++i)
    for (size_t j = i + 1; j < n && !gaps; ++j) gaps = !fares[i][j];
  // One price for every rule of the route, yet pairs without a rule: the route is meant flat
  // (feeds name the zone of the first stop only, for one).
  if (gaps && routeFares.singlePrice()) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) fares[i][j] = *routeFares.singlePrice();
    out.warnings << QCoreApplication::translate(
                        "Gtfs", "%1: 運賃の規則がどれも %2 円なので、全区間 %2 円の均一運賃としました")
                        .arg(route.id)
                        .arg(*routeFares.singlePrice());
  }

  out.ticketNumbers = shareTicketNumbers(fares);
  out.ticketCount = n ? out.ticketNumbers.back() : 0;
  if (out.ticketCount > kTicketNumbers) {
    out.refusal =
        QCoreApplication::translate("Gtfs", "%1 の系統 %2: 整理券番号が %3 必要で、表示器の %4 を超えます")
            .arg(route.id)
            .arg(pattern.number)
            .arg(out.ticketCount)
            .arg(kTicketNumbers);
    return out;
  }

  std::vector<QString> names(n);
  for (size_t i = 0; i < n; ++i) names[i] = stopDisplayName(feed, pattern.stops[i]);
  out.platforms.resize(n);
  for (size_t i = 0; i < n; ++i) out.platforms[i] = feed.stops[size_t(pattern.stops[i])].platform;
  std::vector<size_t> issuedAt;  // first stop of each ticket number
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || out.ticketNumbers[i] != out.ticketNumbers[i - 1]) issuedAt.push_back(i);

  int gapCount = 0, largest = 0;
  out.records.resize(n);
  for (size_t j = 0; j < n; ++j) {
    DataIo::StopRecord& record = out.records[j];
    record.Chimei = boardName(names[j], out.warnings);
    record.SeiriNum = int16_t(out.ticketNumbers[j]);
    for (size_t t = 0; t < issuedAt.size() && issuedAt[t] <= j; ++t) {
      const size_t a = issuedAt[t];
      // At the stop it is issued, a ticket shows the shortest ride from there.
      std::optional<int> fare = j > a ? fares[a][j] : (a + 1 < n ? fares[a][a + 1] : std::optional<int>(0));
      if (!fare) {
        if (j > a && ++gapCount <= kMaxListedGaps)
          out.warnings << QCoreApplication::translate("Gtfs", "運賃がありません: %1 → %2 (0 円にします)")
                              .arg(names[a], names[j]);
        fare = 0;
      }
      largest = std::max(largest, *fare);
      record.Data[t] = int16_t(std::min(*fare, kLargestCell));
    }
  }
  if (gapCount > kMaxListedGaps)
    out.warnings << QCoreApplication::translate("Gtfs", "ほかに %1 組の停留所の間に運賃がありません")
                        .arg(gapCount - kMaxListedGaps);
  // One message for the highest fare: what was written, and whether the board shows it whole.
  constexpr int kFourDigits = 9999;
  if (largest > kLargestCell)
    out.warnings << QCoreApplication::translate(
                        "Gtfs", "運賃 %1 円は書ける上限 %2 円を超えるので %2 円にしました (表示器に出るのは 4 桁まで)")
                        .arg(largest)
                        .arg(kLargestCell);
  else if (largest > kFourDigits)
    out.warnings << QCoreApplication::translate("Gtfs", "最高 %1 円の運賃は表示器の 4 桁を超え、全桁は出ません")
                        .arg(largest);
  else if (largest > 999 && !options.fourDigitBoard)
    out.warnings << QCoreApplication::translate(
                        "Gtfs", "最高 %1 円の運賃は 3 桁を超えます。表示器の「4 桁表示」で全桁が出ます")
                        .arg(largest);

  // The script: who we are and where we go, then each next stop, stepping the fares with it.
  const auto readingOf = [&](size_t i) { return stopReading(feed, pattern.stops[i], options.reading); };
  QString headsign = feed.trips[size_t(pattern.trips.front())].headsign;
  const QString destination =
      headsign.isEmpty() || headsign == route.longName ? (n ? readingOf(n - 1) : QString()) : headsign;
  QString title = route.shortName;
  if (!route.longName.isEmpty() && route.longName != route.shortName)
    title += (title.isEmpty() ? QString() : QStringLiteral(" ")) + route.longName;
  if (title.isEmpty()) title = route.id;
  out.tape.push_back({title.isEmpty()
                          ? QStringLiteral("このバスは、%1行きです。").arg(destination)
                          : QStringLiteral("このバスは、%1、%2行きです。").arg(title, destination),
                      0, 0});
  for (size_t i = 1; i < n; ++i)
    out.tape.push_back({QStringLiteral("次は、%1です。").arg(readingOf(i)), 1, 0});
  for (const mdlM_Tape::TapeLine& line : out.tape)
    if (!Cp932::canEncode(line.Text))
      out.warnings << QCoreApplication::translate(
                          "Gtfs", "放送文「%1」には Shift_JIS で書けない文字があり、? にします")
                          .arg(line.Text);

  if (options.timetable) addTimetable(feed, pattern, out);
  return out;
}

}  // namespace Gtfs
