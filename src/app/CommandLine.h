// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line. Parsed before any window system is opened, so --help,
// --version and the trip list work without a display.
#include <QString>
#include <QStringList>
#include <optional>

namespace CommandLine {

struct Options {
  bool help = false;
  bool version = false;
  bool fullScreen = false;
  std::optional<double> zoom;  // ExtraSettings::kFitToScreen for "fit"
  QString route;               // keyed and reset once the windows are up
  QString section;             // "1" unless given
  QString trip;                // a trip_id to run, or "list"
  std::optional<double> speed;
  // Recording a trip to a video, and commands sent to the running program.
  QString record;  // the video file a trip is rendered into
  int fps = 30;
  QString remote;  // a command for the running program
  QStringList remoteArguments;
  bool records() const { return !record.isEmpty(); }
  bool sendsRemote() const { return !remote.isEmpty(); }

  QString live;              // a GTFS-Realtime feed whose vehicle on --trip the board follows
  std::optional<int> poll;   // seconds between two reads of the feed
  // Why the command line cannot be used; empty when it can.
  QString error;

  bool listTrips() const { return trip == QLatin1String("list"); }
  // Runs to its end without opening a window.
  bool windowless() const { return help || version || !error.isEmpty() || listTrips() || sendsRemote(); }
};

// arguments[0] is the program.
Options parse(const QStringList& arguments);
QString helpText();
QString versionText();

}  // namespace CommandLine
