// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small feeds written into a temporary folder (or packed as a zip) for the import tests.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "formats/Timetable.h"
#include "gtfs/Import.h"

struct FeedFixture {
  QTemporaryDir dir;
  QMap<QString, QByteArray> files;

  // A route R1 "1系統" of stops A-B-C-D with zones ZA..ZD, one trip, and no fares yet.
  FeedFixture() {
    files["stops.txt"] =
        "stop_id,stop_name,zone_id\n"
        "A,甲駅,ZA\nB,乙町,ZB\nC,丙橋,ZC\nD,丁台,ZD\n";
    files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1系統,甲丁線\n";
    files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,平日,T1,丁台\n";
    files["stop_times.txt"] =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
        "T1,7:00:00,7:00:00,A,1\nT1,7:05:00,7:06:00,B,2\nT1,7:10:00,7:10:00,C,3\nT1,7:20:00,7:20:00,D,4\n";
  }

  QString write(const QString& sub = "feed") {
    const QString path = dir.filePath(sub);
    QDir().mkpath(path);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      QFile f(QDir(path).filePath(it.key()));
      f.open(QIODevice::WriteOnly);
      f.write(it.value());
    }
    return path;
  }

  // The files packed as a zip, under folder/ when folder is given.
  QString writeZip(const QString& folder = {}) {
    const QString path = dir.filePath("feed.zip");
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      const QByteArray name = ((folder.isEmpty() ? QString() : folder + "/") + it.key()).toUtf8();
      zip_source_t* src = zip_source_buffer(z, it.value().constData(), zip_uint64_t(it.value().size()), 0);
      zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    return path;
  }

  std::shared_ptr<Gtfs::LoadedFeed> load(QString* error = nullptr) {
    Gtfs::LoadResult r = Gtfs::loadFeed(write());
    if (error) *error = r.error;
    return r.loaded;
  }
};

// Readings the tests can predict: a name the feed has no reading for comes back in brackets.
inline Gtfs::BuildOptions bracketReadings() {
  Gtfs::BuildOptions options;
  options.reading = [](const QString& text) { return "[" + text + "]"; };
  return options;
}

// Every timetable an import wrote is one the program reads.
inline void expectTimetablesRead(const QString& folder) {
  for (const QString& name : QDir(folder).entryList({"*tt.csv"}, QDir::Files)) {
    const Timetable::Parsed parsed = Timetable::load(QDir(folder).filePath(name));
    EXPECT_FALSE(parsed.error) << name.toStdString() << ": " << parsed.error->text().toStdString();
  }
}
