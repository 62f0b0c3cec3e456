// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Metrica.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/AfterFirstPaint.h"
#include "app/BoardForPanel.h"
#include "app/FeedDrop.h"
#include "app/GtfsImportDialog.h"
#include "app/InterfaceFont.h"
#include "app/LazySoundChannels.h"
#include "app/LazySpeechEngine.h"
#include "app/MetricaIni.h"
#include "app/LiveFollowing.h"
#include "app/PanelTripTarget.h"
#include "app/RemoteBoardControl.h"
#include "board/Backlight.h"
#include "board/BoardGeometry.h"
#include "board/Form1.h"
#include "board/SetProp.h"
#include "digit/M_Degit.h"
#include "formats/Timetable.h"
#include "kana/KanaReading.h"
#include "options/BoardSizeControls.h"
#include "remote/BoardRemote.h"
#include "options/PluginSettings.h"
#include "options/frmOption.h"
#include "route/PanelKeying.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "settings/OptionRecord.h"
#include "settings/mdlIniIo.h"
#include "sound/EspeakEngine.h"
#include "sound/TapeSettings.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/ScreenPlace.h"
#include "support/UiLanguage.h"
#include "trip/LiveFollower.h"
#include "trip/TimetableRead.h"
#include "trip/TripRunner.h"
#include "support/Clock.h"
#include "trip/frmTrip.h"
#include "widgets/Colour.h"
#include "widgets/MessageBox.h"
#include "widgets/QtSupportLibrary.h"
#include "widgets/WindowPlace.h"

// The tape reads its sound settings from the options record at the moment it plays.
class OptionTapeSettings final : public TapeSettings {
 public:
  explicit OptionTapeSettings(const OptionSettings& settings) : m_settings(settings) {}
  bool alwaysAnnouncementSound() const override { return m_settings.Option2[2]; }
  QString selectSound(int index) const override {
    return index >= 0 && index < int(m_settings.txtSelectSound.size()) ? m_settings.txtSelectSound[index]
                                                                       : QString();
  }
  bool waitAnnouncementSound() const override { return m_settings.Option7[0]; }

 private:
  const OptionSettings& m_settings;
};

Metrica::Metrica(Services services)
    : m_support(std::move(services.support)),
      m_clock(std::move(services.clock)),
      m_sound(std::move(services.sound)),
      m_tape(std::move(services.tape)) {
  if (!m_support) m_support = std::make_unique<QtSupportLibrary>();
  if (!m_clock) m_clock = std::make_unique<SteadyClock>();
  if (!m_sound)
    m_sound =
        std::make_unique<LazySoundChannels>([clock = m_clock.get()] {
          mdlSndAPI::ChannelOptions options;
          options.clock = clock;
          return std::make_unique<mdlSndAPI::GstSoundChannels>(options);
        });
  if (!m_tape) {
    m_tapeSettings = std::make_unique<OptionTapeSettings>(settings);
    m_tape = std::make_unique<mdlM_Tape::Tape>(mdlM_Tape::TapeServices{
        m_support.get(), m_sound.get(), m_tapeSettings.get(), nullptr,
        services.speech ? std::move(services.speech)
                        : LazySpeechEngine::factory(
                              [] { return EspeakEngine::voiceFound() && KanaReading::dictionaryFound(); },
                              espeakEngineFactory())});
  }
  loadIni = [this] {
    // The digit count first: the per-part formatting of the .in4 is kept within it.
    loadExtraSettings();
    if (m_board) m_board->setFourDigits(extra.fourDigits);
    if (m_ini) mdlIniIo::LoadIni(*m_ini);
  };
  saveIni = [this] {
    if (m_ini) mdlIniIo::SaveIni(*m_ini);
    saveExtraSettings();
  };
}

Metrica::~Metrica() {
  // The command line's trip, still being read, is dropped; its worker is waited for.
  if (m_startupRead) {
    m_startupRead->disconnect();
    m_startupRead->cancel();
    m_startupRead->waitForFinished();
    m_startupRead = nullptr;
  }
  // The remote reaches the route state; it goes before it.
  m_remote.reset();
  m_remoteControl.reset();
  // A running trip drives the panel; it goes before it.
  m_tripWindow.reset();
  m_live.reset();
  m_tripRunner.reset();
  m_tripTarget.reset();
  // The import dialog may be a child of a window below; it goes before them.
  m_gtfs.reset();
  m_feedDrop.reset();
  // The panel refers to the board and the tape; it goes first.
  m_ini.reset();
  m_plugins.reset();
  m_options.reset();
  m_panel.reset();
  m_boardForPanel.reset();
  m_board.reset();
}

QPoint Metrica::boardStartPosition(const QRect& screen) { return screen.topLeft(); }

QPoint Metrica::panelStartPosition(const QRect& screen, const QSize& panelFrame) {
  return ScreenPlace::bottomRight(screen, panelFrame);
}

void Metrica::createWindows() {
  m_board = std::make_unique<Form1>(*m_support, *m_clock);
  // Every change of the record reaches the board by this one signal.
  QObject::connect(&settingsChanges, &SettingsChanges::changed, m_board.get(), [this] { applyDisplaySettings(); });
  OptionRecord::loadRecord(settings, m_clock.get());
  m_boardForPanel = std::make_unique<BoardForPanel>(*m_board);
  m_panel = std::make_unique<frmCtl>(route, PanelServices{&settings, m_boardForPanel.get(), m_sound.get(),
                                                          m_tape.get(), m_support.get(), m_clock.get()});
  frmCtl* panel = m_panel.get();
  // Direct connections: the dialog runs modally inside the click, as the panel expects.
  QObject::connect(panel, &frmCtl::optionsRequested, panel, [this] { options().exec(); });
  QObject::connect(panel, &frmCtl::saveRequested, panel, [this] {
    if (saveIni) saveIni();
  });
  QObject::connect(panel, &frmCtl::quitConfirmed, panel, [this] { endProgram(); });
  QObject::connect(&m_panel->controller(), &RouteController::backlightChanged, m_board.get(),
                   [this](int mode) { backlight(mode); });
  m_board->setControlPanel(m_panel.get());
  QObject::connect(m_board.get(), &Form1::closeRequested, panel, [this] { m_panel->close(); });
  // The panel's keys work on the board too, so a route can be driven from either window.
  m_board->keyPressed = [this](QKeyEvent* event) { return m_panel->pressKey(event); };
  // A feed dropped on either window opens the import dialog with it.
  m_feedDrop = std::make_unique<FeedDrop>();
  QObject::connect(m_feedDrop.get(), &FeedDrop::feedDropped, panel, [this](const QString& path) { showGtfsImport(path); });
  m_feedDrop->watch(m_board.get());
  m_feedDrop->watch(m_panel.get());
  QObject::connect(m_board.get(), &Form1::fullScreenChanged, panel, [this](bool on) { extra.fullScreen = on; });
  QObject::connect(m_board.get(), &Form1::zoomChoiceChanged, panel, [this](qreal choice) {
    extra.zoom = choice;
    if (m_options) m_options->refreshBoardSize();
  });

  // The dialog's widgets are handed over when it is built.
  m_plugins = std::make_unique<PluginSettings>(*m_support, settings);
  // Direct connections: the panel shows a plug-in's size and names before the chooser goes on.
  QObject::connect(m_plugins.get(), &PluginSettings::previewSized, panel, &frmCtl::setPreviewSize);
  QObject::connect(m_plugins.get(), &PluginSettings::companiesCleared, panel, &frmCtl::clearCompanies);
  QObject::connect(m_plugins.get(), &PluginSettings::companiesAdded, panel, &frmCtl::addCompanies);

  m_ini = std::make_unique<MetricaIni>(
      *m_board, *m_panel, settings,
      MetricaIni::Reactions{[this] { settingsChanges.announce(); }, [this] { refreshOptions(); },
                            [this](const QString& path) { return m_plugins->SetPlgin(path); },
                            [this] { settleInterface(); }});
  createTripRunner();
}

frmOption& Metrica::options() {
  if (!m_options) createOptions();
  return *m_options;
}

void Metrica::createOptions() {
  m_options = std::make_unique<frmOption>(settings, *m_support, m_clock.get(), nullptr,
                                          frmOption::RecordLoad::AlreadyRun);
  frmOption* dialog = m_options.get();
  // Direct connections: "OK" puts the settings on the board before the dialog hides.
  QObject::connect(dialog, &frmOption::displaySettingsApplied, dialog, [this] { settingsChanges.announce(); });
  // The preview shows the new plug-in's ticket at once, not from the next stop on.
  QObject::connect(dialog, &frmOption::pluginChoiceRequested, dialog, [this] {
    m_plugins->Command1_Click(m_options.get());
    m_panel->controller().redrawTicket();
  });
  QObject::connect(dialog, &frmOption::pluginClearRequested, dialog, [this] {
    m_plugins->Command11_Click();
    m_panel->controller().redrawTicket();
  });
  QObject::connect(dialog, &frmOption::feedImportRequested, dialog, [this] { showGtfsImport({}, m_options.get()); });
  QObject::connect(m_plugins.get(), &PluginSettings::linesShown, dialog, &frmOption::showPluginLines);
  QObject::connect(m_plugins.get(), &PluginSettings::notesShown, dialog, &frmOption::showPluginNotes);
  QObject::connect(m_plugins.get(), &PluginSettings::pathShown, dialog, &frmOption::showPluginPath);
  m_plugins->announce();
  QObject::connect(dialog, &frmOption::boardSettingsEdited, dialog, [this] { applyExtraSettings(); });
  m_options->showBoardSettings(&extra);
}

void Metrica::showGtfsImport(const QString& feedPath, QWidget* over) {
  // A read or write in progress is not thrown away; a closed dialog's read is ending anyway.
  if (m_gtfs && m_gtfs->busy() && m_gtfs->isVisible()) {
    m_gtfs->raise();
    m_gtfs->activateWindow();
    return;
  }
  // The folders a reset reads: an empty setting is the folder the program started in.
  auto folder = [](const QString& setting) { return setting.isEmpty() ? QDir::currentPath() : setting; };
  m_gtfs.reset();
  m_gtfs = std::make_unique<GtfsImportDialog>(
      GtfsImportDialog::Target{folder(settings.Text2[0]), folder(settings.Text2[1]), extra.fourDigits},
      over ? over : m_panel.get());
  m_gtfs->setWindowFlag(Qt::Window);
  QObject::connect(m_gtfs.get(), &GtfsImportDialog::routeWritten, m_panel.get(), [this](int number) {
    PanelKeying::keyRoute(*m_panel, QString::number(number), QStringLiteral("1"));
  });
  m_gtfs->show();
  if (!feedPath.isEmpty()) m_gtfs->openFeed(feedPath);
}

void Metrica::refreshOptions() {
  if (m_options) m_options->refreshControls();
}

void Metrica::applyDisplaySettings() {
  const int mode = m_panel->controller().backlight();
  SetProp(settings, *m_board, {mode == 0, mode == 1, mode == 2});
}

void Metrica::backlight(int mode) { Backlight::Option4_Click(*m_board, settings, mode); }

QIcon Metrica::programIcon() { return QIcon(QStringLiteral(":/app/zir4.svg")); }

void Metrica::prepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Zir4"));
  UiLanguage::install(UiLanguage::choose(UiLanguage::currentEnvironment()));
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZIR4_APP_ID));
  // Closing windows never ends the program; only the confirmed quit of the panel does.
  QApplication::setQuitOnLastWindowClosed(false);
}

void Metrica::settleInterface() {
  if (m_interfaceSettled) return;
  m_interfaceSettled = true;
  // Windows without an icon of their own take the application's: the board, the panel, the
  // dialogs and message boxes alike, and those already open follow.
  QApplication::setWindowIcon(programIcon());
  InterfaceFont::install();
}

void Metrica::start() {
  createWindows();
  Form1& board = *m_board;
  frmCtl& panel = *m_panel;

  board.FareDegitSet();
  // The panel is loaded, not shown, before the model's defaults are applied.
  panel.Form_Load();
  // The record now holds the model's defaults; the dialog's widgets follow before they apply.
  board.PanelDefaultSet(settings, [this] {
    refreshOptions();
    settingsChanges.announce();
  });

  // The panel comes first on screen, raised above the other windows without moving.
  panel.show();
  panel.raise();

  const QScreen* screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  board.move(boardStartPosition(area));
  WindowPlace::placeFrame(panel, [area](const QSize& frame) { return panelStartPosition(area, frame); });

  board.applyShape();
  board.update();

  if (loadIni) loadIni();
  applyExtraSettings(zoomThatFits());
  board.show();
  // Full screen once the board is on its screen, so it fills that one.
  if (extra.fullScreen) board.setFullScreenBoard(true);
  // What the first paint does not need waits for it: the icon (its picture loads an image
  // plug-in), the interface's font (it resolves a face nothing on the two windows draws with),
  // and the stop names' faces, which the first reset would otherwise build.
  afterFirstPaint(&board, [this] {
    settleInterface();
    Faces::prepare(settings.Combo3);
  });
}

qreal Metrica::zoomThatFits() const {
  // A size the board's screen cannot hold, asked on the command line or kept in Zir4.ini from
  // a larger screen, comes down to the largest it holds; the setting keeps what was asked.
  if (extra.zoom == ExtraSettings::kFitToScreen) return extra.zoom;
  const QSize area = m_board->screenArea().size();
  if (BoardGeometry::fits(extra.zoom, area)) return extra.zoom;
  qInfo("%s", qUtf8Printable(QCoreApplication::translate("Metrica",
                                                           "表示器の大きさ %1 は画面 (%2 × %3) に収まらないため、"
                                                           "画面に合わせます。")
                                   .arg(ExtraSettings::zoomChoiceText(extra.zoom))
                                   .arg(area.width())
                                   .arg(area.height())));
  return ExtraSettings::kFitToScreen;
}

void Metrica::loadExtraSettings() {
  const QString path = ExtraSettingsFile::readPath();
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path);
  extra = loaded.settings;
  m_extraAsRead = extra;
  if (startup.zoom) extra.zoom = *startup.zoom;
  if (startup.fullScreen) extra.fullScreen = true;
  m_extraRefused = !loaded.problems.isEmpty();
  if (m_extraRefused) settleInterface();
  if (m_extraRefused)
    MessageBox::show(
        m_panel.get(),
        QCoreApplication::translate("Metrica",
                                    "設定ファイル %1 を一部読めませんでした。\n%2\n\n"
                                    "読めなかった設定は既定の値で続けます。元のファイルは"
                                    "終了するときに %1%3 として残します。")
            .arg(QDir::toNativeSeparators(path), loaded.problems.join('\n'), mdlIniIo::kRefusedSuffix),
        MessageBox::appTitle(), QMessageBox::Warning, QMessageBox::Ok);
}

void Metrica::saveExtraSettings() {
  const QString path = ExtraSettingsFile::writePath();
  // Kept as .bad only when the refused file is the one about to be written over.
  const bool refused = m_extraRefused && path == ExtraSettingsFile::readPath();
  ExtraSettings keep = extra;
  if (startup.zoom && keep.zoom == *startup.zoom) keep.zoom = m_extraAsRead.zoom;
  if (startup.fullScreen && keep.fullScreen) keep.fullScreen = m_extraAsRead.fullScreen;
  const QString failure = ExtraSettingsFile::save(path, keep, refused);
  if (failure.isEmpty())
    m_extraRefused = false;
  else
    MessageBox::show(m_panel.get(), failure, MessageBox::appTitle(), QMessageBox::Critical, QMessageBox::Ok);
}

void Metrica::runStartupRoute() {
  if (startup.route.isEmpty()) return;
  if (!startup.live.isEmpty()) {
    runStartupLive();
    return;
  }
  if (startup.trip.isEmpty()) {
    PanelKeying::keyAndReset(*m_panel, startup.route, startup.section);
    return;
  }
  const QString number = QString::number(RouteController::leadingNumber(startup.route));
  const QString path = Timetable::pathFor(settings.Text2[0], number);
  Timetable::ReadOptions onlyThisTrip;  // every row is still checked
  onlyThisTrip.onlyTrip = startup.trip;
  if (!TimetableRead::isLarge(path)) {
    runStartupTrip(number, path, Timetable::load(path, onlyThisTrip));
    return;
  }
  // A large file is read on a worker, so the windows go on answering meanwhile. What the user
  // does on the board before the read ends (a step, a trip run, a follow) is not undone by it.
  // The 運行 window opens on the route's list at once, its bar showing that the file is being
  // read, rather than after the read with nothing said meanwhile.
  openStartupRoute(number);
  auto* watcher = new QFutureWatcher<Timetable::Parsed>(m_panel.get());
  m_startupRead = watcher;
  QObject::connect(watcher, &QFutureWatcherBase::finished, m_panel.get(), [this, watcher, number, path] {
    watcher->deleteLater();
    if (m_startupRead != watcher) return;
    m_startupRead = nullptr;
    if (!watcher->isCanceled()) runStartupTrip(number, path, watcher->result());
  });
  const auto dropRead = [this, watcher] {
    if (m_startupRead != watcher) return;
    m_startupRead = nullptr;
    watcher->cancel();
  };
  QObject::connect(m_panel.get(), &frmCtl::userIntervened, watcher, dropRead);
  QObject::connect(m_tripRunner.get(), &TripRunner::changed, watcher, [this, dropRead] {
    if (m_tripRunner->state() != TripRunner::State::Idle) dropRead();
  });
  QObject::connect(&m_live->follower(), &LiveFollower::changed, watcher, [this, dropRead] {
    if (m_live->follower().state() != LiveFollower::State::Idle) dropRead();
  });
  watcher->setFuture(TimetableRead::start(path, onlyThisTrip));
}

void Metrica::runStartupTrip(const QString& number, const QString& path, const Timetable::Parsed& parsed) {
  auto found = std::find_if(parsed.trips.begin(), parsed.trips.end(),
                            [&](const Timetable::Trip& t) { return t.tripId == startup.trip; });
  if (found == parsed.trips.end()) {
    const QString why =
        parsed.error ? parsed.error->text()
                     : QCoreApplication::translate("Metrica", "便「%1」がありません").arg(startup.trip);
    MessageBox::show(m_panel.get(), QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), why),
                     MessageBox::appTitle(), QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  // A large timetable's window is open on this route already, its list read or being read.
  const bool listed = m_tripWindow && m_tripWindow->isVisible() && m_tripWindow->route() == number;
  frmTrip& w = listed ? *m_tripWindow : openStartupRoute(number);
  w.selectTrip(startup.trip);
  // The trip read here, not the window's list: a large timetable is still being read for the
  // list, which may not hold this trip at all (the window adds it once it runs).
  if (m_tripRunner->start(number, *found, w.chosenSpeed())) return;
  const QString why = found->stops.size() < 2
                          ? QCoreApplication::translate("Metrica", "便「%1」には停留所が二つ以上要ります").arg(startup.trip)
                          : QCoreApplication::translate("Metrica", "系統 %1 をリセットできませんでした").arg(number);
  MessageBox::show(m_panel.get(), QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), why),
                   MessageBox::appTitle(), QMessageBox::Warning, QMessageBox::Ok);
}

frmTrip& Metrica::openStartupRoute(const QString& number) {
  PanelKeying::keyRoute(*m_panel, number, QStringLiteral("1"));
  frmTrip& w = showTripWindow();
  w.reload();
  if (startup.speed) w.selectSpeed(*startup.speed);
  return w;
}

void Metrica::applyExtraSettings() { applyExtraSettings(extra.zoom); }

void Metrica::applyExtraSettings(qreal zoom) {
  m_board->setFourDigits(extra.fourDigits);
  m_board->setZoomChoice(zoom);
  if (m_board->isVisible()) m_board->setFullScreenBoard(extra.fullScreen);
}

void Metrica::startRemote() {
  if (m_remote || !m_panel) return;
  m_remoteControl = std::make_unique<RemoteBoardControl>(m_panel->controller(), [this] {
    if (m_tripRunner) m_tripRunner->userIntervened();
  });
  m_remote = std::make_unique<BoardRemote>(*m_remoteControl);
  QString why;
  if (!m_remote->publish(QDBusConnection::sessionBus(), &why)) {
    std::fprintf(stderr, "Zir4: %s\n", qUtf8Printable(why));
    m_remote.reset();
    m_remoteControl.reset();
    return;
  }
  QObject::connect(&m_panel->controller(), &RouteController::stopShown, m_remote.get(), &BoardRemote::showStop);
}

void Metrica::endProgram() {
  if (m_panel) m_panel->hide();
  if (m_board) m_board->hide();
  QCoreApplication::exit(0);
}
