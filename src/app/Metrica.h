// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as one object. Metrica owns the services (support library, clock, sound
// channels, announcement tape), the settings record, the route state and the three windows:
// the board Form1, the control panel frmCtl and the options dialog frmOption. Windows reach
// each other only through what Metrica hands them. start() is the board's load event: the
// start-up sequence in its fixed order; quit() ends the program after the panel's confirmed
// close.
#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "formats/DataIo.h"
#include "settings/ExtraSettings.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsChanges.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "sound/SpeechEngine.h"
#include "support/SupportLibrary.h"
#include "support/Clock.h"

class BoardForPanel;
class BoardRemote;
class RemoteBoardControl;
class FeedDrop;
class GtfsImportDialog;
class MetricaIni;
class Form1;
class frmCtl;
class frmOption;
class PluginSettings;
class OptionTapeSettings;
class QWidget;
class PanelTripTarget;
class TripRunner;
class frmTrip;
class LiveFollowing;
class QFutureWatcherBase;
namespace Timetable {
struct Parsed;
}

class Metrica {
 public:
  // Services a caller may replace (tests); empty members get the real ones: the support
  // library's dialogs, the system clock, GStreamer sound channels and the espeak-ng tape.
  struct Services {
    std::unique_ptr<SupportLibrary> support;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SoundChannels> sound;
    std::unique_ptr<AnnouncementTape> tape;
    // The voice of the tape made here when tape is empty; empty: espeak-ng through the sound output.
    SpeechEngineFactory speech;
  };

  explicit Metrica(Services services = {});
  ~Metrica();
  Metrica(const Metrica&) = delete;
  Metrica& operator=(const Metrica&) = delete;

  // What the command line asks of this run. The size choices hold for the run only: the
  // second settings file keeps what the user chose in the program.
  struct Startup {
    std::optional<double> zoom;
    bool fullScreen = false;
    QString route, section = QStringLiteral("1");
    QString trip;
    std::optional<double> speed;
    QString live;  // a feed whose vehicle on trip is followed
    std::optional<int> poll;
  };
  Startup startup;

  // The application's name, interface language and quit policy, before the windows are made.
  static void prepareApplication();
  // The start-up sequence; the board is shown when it returns. The program's icon and the
  // interface's font follow once the board is painted (or before a message box of the start).
  void start();
  // Keys the command line's route and resets it, or runs its trip; messages say what failed.
  // The trip of a large timetable is read on a worker first and runs when the read ends.
  void runStartupRoute();
  // Whether the command line's trip is still being read.
  bool startupTripPending() const { return m_startupRead != nullptr; }
  // Offers the board on the session bus for remote control; says once on standard error why
  // when it cannot (no bus, or another program holds the name) and runs on without it.
  void startRemote();
  // The end of the confirmed quit (the panel has run the rest of it): the windows close
  // without further events and the event loop ends.
  void endProgram();

  // Read the settings file at the end of start-up and write it at the confirmed quit
  // (mdlIniIo::LoadIni / SaveIni by default, each followed by the second settings file).
  // Replaceable so tests choose the file.
  std::function<void()> loadIni;
  std::function<void()> saveIni;

  OptionSettings settings;
  // Announced whenever the record changed (the dialog's "OK", the settings file, the model's
  // defaults); the board follows it.
  SettingsChanges settingsChanges;
  // What the second settings file holds (ExtraSettings.h).
  ExtraSettings extra;
  // Reads and writes the second settings file at the running program's place. A damaged
  // file is reported, its usable values taken, and kept as ".bad" when the quit writes it.
  void loadExtraSettings();
  void saveExtraSettings();
  // Puts what extra holds onto the board.
  void applyExtraSettings();
  DataIo::RouteState route;

  SupportLibrary& support() { return *m_support; }
  Clock& clock() { return *m_clock; }
  SoundChannels& sound() { return *m_sound; }
  Form1& board() { return *m_board; }
  frmCtl& panel() { return *m_panel; }
  // The options dialog, built on its first use: start-up needs only its record.
  frmOption& options();
  TripRunner& trips() { return *m_tripRunner; }
  // The "運行" window, made on first use.
  frmTrip& tripWindow();
  // Shows it, placed above the panel the first time.
  frmTrip& showTripWindow();
  // Following a vehicle of a GTFS-Realtime feed.
  LiveFollowing& live() { return *m_live; }

  // Opens the dialog that makes routes of a GTFS-JP feed, reading feedPath when given; the
  // route it writes is keyed on the panel.
  void showGtfsImport(const QString& feedPath = {}, QWidget* over = nullptr);
  GtfsImportDialog* gtfsImport() { return m_gtfs.get(); }

  // The program's icon, which start() gives every window.
  static QIcon programIcon();

  // Where start-up puts the windows on a screen of the given available area.
  static QPoint boardStartPosition(const QRect& screen);
  static QPoint panelStartPosition(const QRect& screen, const QSize& panelFrame);

 private:
  void createWindows();
  void createOptions();
  // The dialog's widgets follow the record, when the dialog has been built.
  void refreshOptions();
  void applyDisplaySettings();
  void backlight(int mode);
  void createTripRunner();
  // The board's size choice at start-up: the one asked, or fitted to the screen, with a line
  // saying so, when the screen cannot hold that.
  qreal zoomThatFits() const;
  void applyExtraSettings(qreal zoom);
  void createLiveFollowing();
  void runStartupLive();
  // Runs the command line's trip of what was read of its timetable, or says why not.
  void runStartupTrip(const QString& number, const QString& path, const Timetable::Parsed& parsed);
  // Keys the command line's route and opens the 運行 window on its list, at the command line's speed.
  frmTrip& openStartupRoute(const QString& number);
  // The route number keyed on the panel, else the one loaded.
  QString keyedRouteNumber() const;

  std::unique_ptr<OptionTapeSettings> m_tapeSettings;
  std::unique_ptr<SupportLibrary> m_support;
  std::unique_ptr<Clock> m_clock;
  std::unique_ptr<SoundChannels> m_sound;
  std::unique_ptr<AnnouncementTape> m_tape;
  std::unique_ptr<Form1> m_board;
  std::unique_ptr<BoardForPanel> m_boardForPanel;
  std::unique_ptr<frmOption> m_options;
  std::unique_ptr<PluginSettings> m_plugins;
  std::unique_ptr<MetricaIni> m_ini;
  std::unique_ptr<frmCtl> m_panel;
  bool m_extraRefused = false;
  bool m_interfaceSettled = false;
  void settleInterface();
  // The second settings file as read, so a command-line choice is not written back as the user's.
  ExtraSettings m_extraAsRead;
  std::unique_ptr<PanelTripTarget> m_tripTarget;
  std::unique_ptr<TripRunner> m_tripRunner;
  std::unique_ptr<LiveFollowing> m_live;
  std::unique_ptr<frmTrip> m_tripWindow;
  std::unique_ptr<GtfsImportDialog> m_gtfs;
  std::unique_ptr<FeedDrop> m_feedDrop;
  std::unique_ptr<RemoteBoardControl> m_remoteControl;
  std::unique_ptr<BoardRemote> m_remote;
  QFutureWatcherBase* m_startupRead = nullptr;  // the command line's trip being read, if any
};
