// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Settings the .in4 has no place for, kept in an INI file beside it (Zir4.ini beside
// Zir4.in4, in whichever folder the .in4 goes). The .in4 layout never changes for them.
//
// To add a setting: a member here with its default, one line in read() and one in write()
// of ExtraSettings.cpp. Keys the program does not know are kept as they are.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ExtraSettings {
  // The board's size as a factor of its normal size; kFitToScreen makes it as large as the
  // screen it is on allows.
  static constexpr double kFitToScreen = 0;
  static constexpr double kMinZoom = 0.25, kMaxZoom = 8;
  double zoom = 1;
  bool fullScreen = false;
  // Four digit cells in every fare part instead of three.
  bool fourDigits = false;
  // The timetable run: its speed and the trip last chosen, with the route it belongs to.
  static constexpr double kMinTripSpeed = 0.1, kMaxTripSpeed = 60;
  double tripSpeed = 1;
  QString tripRoute;
  QString tripId;
  // The live feed followed last, as the user typed it (a key in it included), and how often
  // it is read.
  static constexpr int kMinLivePoll = 5, kMaxLivePoll = 3600;
  QString liveUrl;
  int livePoll = 15;

  bool operator==(const ExtraSettings&) const = default;

  // The zooms offered to the user, in order, and their captions.
  static const QList<double>& zoomChoices();
  static QString zoomChoiceText(double choice);

  // The zoom as the file and the command line write it: "fit" or a factor such as "1.5".
  static QString zoomText(double zoom);
  // nullopt for a text that is neither "fit" nor a factor within kMinZoom..kMaxZoom.
  static std::optional<double> zoomFromText(const QString& text);
  // nullopt for a text that is no factor within kMinTripSpeed..kMaxTripSpeed.
  static std::optional<double> tripSpeedFromText(const QString& text);
};

namespace ExtraSettingsFile {

// The file beside a settings file: same folder and base name, ".ini".
QString besideIn4(const QString& in4Path);
// Where the running program reads and writes it (follows the .in4's folder rule).
QString readPath();
QString writePath();

struct Loaded {
  ExtraSettings settings;
  // What could not be read, one line each; empty when the file was whole or missing.
  QStringList problems;
};
// A missing file gives the defaults and no problem. A damaged file, or a value that cannot
// be one of its setting's, gives the default for what is unusable and names it.
Loaded load(const QString& path);

// Writes settings into the file at path, keeping the keys it does not know. A file that
// load() refused is first copied to path + ".bad" and then written afresh. Settings the
// file already holds, or defaults with no file, write nothing. Returns an empty text on
// success, else why it failed.
QString save(const QString& path, const ExtraSettings& settings, bool refused);

}  // namespace ExtraSettingsFile
