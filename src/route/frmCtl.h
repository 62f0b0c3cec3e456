// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control panel "集中操作盤": the driver's console next to the board.
//
// Who owns what: Metrica owns this window, the board, the options dialog and the services.
// The panel owns its controls (laid out at their twip places, 15 twips per pixel) and one
// RouteController, the route state: its buttons and keys drive it, its indicators follow
// it, and it draws the board through PanelBoard. What belongs to other windows (the options
// dialog, saving the settings, ending the program) is asked for by signals Metrica connects.
// The tape frame is driven by the announcement tape through TapePanel.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "formats/DataIo.h"
#include "route/KeypadEntry.h"
#include "route/PanelBoard.h"
#include "route/PanelKeys.h"
#include "route/RouteController.h"
#include "settings/mdlIniIo.h"
#include "sound/AnnouncementTape.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class DigitList;
class HScrollBar;
class VbFrame;
class PreviewPicture;
class SoundChannels;
class SupportLibrary;
class Clock;
struct OptionSettings;

struct PanelServices {
  OptionSettings* settings = nullptr;
  PanelBoard* board = nullptr;
  SoundChannels* sound = nullptr;
  AnnouncementTape* tape = nullptr;  // may be null: no tape
  SupportLibrary* support = nullptr;
  Clock* clock = nullptr;
};

class frmCtl : public QWidget, public RoutePanel, public TapePanel {
  Q_OBJECT
 public:
  frmCtl(DataIo::RouteState& route, PanelServices services, QWidget* parent = nullptr);
  ~frmCtl() override;

  // The load of the window: board caption, keypad shapes, InitTape. Run once at start-up.
  void Form_Load();

  // Public methods of the window.
  void DispData(int n) { m_controller.DispData(n); }
  mdlIniIo::CtrlDataInfo GetCtrlDataInfo() const;
  void SetCtrlDataInfo(const mdlIniIo::CtrlDataInfo& info);
  // The backlight mode currently selected: 0 "OFF", 1 "ON1", 2 "ON2".
  int selectedBacklight() const;
  // Sets the preview picture's size in pixels (the plug-in's ticket size).
  void setPreviewSize(const QSize& size);
  // The company-name choices of the ticket plug-in (Combo1).
  void clearCompanies();
  void addCompanies(const QStringList& names);

  // Event handlers; tests and the tape call them as a click would.
  void CommandButton1_Click(int index);
  void List2_Click(int index);
  void List3_Click(int index);
  void Frame1_DblClick(int index);
  void Command1_Click(int index);
  void Command2_Click(int index);
  void Check1_Click();
  void Check4_Click();
  void HScroll1_Change(int index);
  void Command4_Click();
  void Command8_Click();
  void Option4_Click(int index);
  void MnuHideCopy_Click();
  void cmdTapeNext_Click();
  void cmdTapeBack_Click();
  void cmdTapeStop_Click();
  void cmdTapeSet_Click();

  // A key pressed on the board or the panel: clicks the button the key stands for (see
  // PanelKeys). True when the key stands for a button, whether or not it was enabled.
  bool pressKey(QKeyEvent* event);
  // The button a key stands for now: the keypad and reset of the entry frame shown.
  QAbstractButton* buttonFor(PanelKeys::Press press) const;

  // The five lines of the version box.
  static QString versionText(const QString& exeName, const QString& version, int year);
  // The program's executable file name without extension.
  static QString exeName();

  // RoutePanel
  int companyIndex() const override;
  void clearPreview() override;
  void drawPreview(const std::function<void(QPainter&)>& draw) override;
  QWidget* window() override { return this; }

  // TapePanel
  void setTapeCaption(const QString& caption) override;
  void setTapeFrameEnabled(bool enabled) override;
  void setTapeButtonsEnabled(bool enabled) override;
  QWidget* tapeOwner() override { return this; }

  // The entry frame now on top (the one the user sees): 0 lists, 1 keypad.
  int shownFrame() const;
  // The route number keyed on the keypad while it is the frame shown, else empty.
  QString keyedRoute() const;
  int16_t m_nInputFrame = 0;
  QString& m_strSeirikenDate() { return m_controller.m_strSeirikenDate; }
  RouteController& controller() { return m_controller; }

  // Controls, named as on the form. Arrays are indexed as the form's control arrays.
  VbFrame* grpM_Tape = nullptr;
  QPushButton* cmdTapeSet = nullptr;
  QPushButton* cmdTapeBack = nullptr;
  QPushButton* cmdTapeNext = nullptr;
  QPushButton* cmdTapeStop = nullptr;
  QPushButton* Check4 = nullptr;  // check box drawn as a push button
  QComboBox* Combo1 = nullptr;
  PreviewPicture* picSeirikenPrev = nullptr;
  QPushButton* Command4 = nullptr;
  VbFrame* Frame6 = nullptr;
  QCheckBox* Check2 = nullptr;
  std::array<HScrollBar*, 2> HScroll1{};
  std::array<QLabel*, 2> Label1{};
  std::array<QLabel*, 2> Label3{};
  VbFrame* Frame2 = nullptr;
  std::array<QPushButton*, 3> Option4{};  // option buttons drawn as push buttons
  QPushButton* Command8 = nullptr;
  QPushButton* Check1 = nullptr;  // "表示消去", pressed means cleared
  std::array<QPushButton*, 2> Command2{};
  std::array<VbFrame*, 2> Frame1{};
  std::array<QPushButton*, 12> CommandButton1{};
  std::array<QPushButton*, 2> Command1{};
  std::array<QLabel*, 3> Label2{};
  QLabel* Label9 = nullptr;
  std::array<DigitList*, 3> List3{};
  QWidget* Picture1 = nullptr;
  std::array<DigitList*, 5> List2{};
  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label4 = nullptr;
  QMenu* MnuHide = nullptr;
  QAction* MnuHideCopy = nullptr;

 signals:
  // "設定..." was clicked: the options dialog is shown modally by a direct connection, while
  // both windows are disabled.
  void optionsRequested();
  // The quit was confirmed: the settings are written now (the panel's block included) ...
  void saveRequested();
  // ... and then the program ends. Unconnected, the panel quits the event loop itself.
  void quitConfirmed();
  // The user's own click or key stepped, reset, cleared or pressed the tape: a driver that
  // moves the route by itself (a trip) stands aside.
  void userIntervened();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // The panel's indicators follow the route state.
  void followController();
  void showCleared(bool cleared);
  void shapeKeypadKeys();
  // Key hints in the tool tips, and the keyboard watched in every control of the panel.
  void bindKeys();
  void setPaneOpen(bool open);
  QString listNumber(const DigitList* const* lists, int count) const;

  DataIo::RouteState& m_route;
  PanelServices m_services;
  RouteController m_controller;
  KeypadEntry m_keypad;
  QButtonGroup* m_backlightGroup = nullptr;
  bool m_loaded = false;
};
