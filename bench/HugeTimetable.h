// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hostile timetable: 10^6 trips of two stops each (2 * 10^6 rows, about 57 MiB, under the
// reader's size limit), ids "000000"..., departures spread over the day out of file order.
// Written once per process, into a folder removed at its end.
#include <QFile>
#include <QTemporaryDir>

#include "formats/Timetable.h"

namespace bench {

inline constexpr int kTrips = 1'000'000;

struct HugeTimetable {
  QTemporaryDir dir;
  QString path = dir.filePath("3tt.csv");
  HugeTimetable() {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("trip_id,service_id,headsign,stop_index,arrival,departure\n");
    QByteArray chunk;
    for (int t = 0; t < kTrips; ++t) {
      const int start = 5 * 3600 + int((qint64(t) * 7919) % 86400);
      const QByteArray id = QByteArray::number(t).rightJustified(6, '0');
      const QByteArray a = Timetable::formatTime(start).toLatin1(),
                       b = Timetable::formatTime(start + 60).toLatin1();
      chunk += id + ",w,,1," + a + "," + a + "\n" + id + ",w,,2," + b + "," + b + "\n";
      if (chunk.size() > (1 << 20)) {
        file.write(chunk);
        chunk.clear();
      }
    }
    file.write(chunk);
  }
};

inline const HugeTimetable& hugeTimetable() {
  static const HugeTimetable file;
  return file;
}

}  // namespace bench
