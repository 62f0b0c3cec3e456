// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog "オプション": six pages that show and edit the OptionSettings record
// live (there is no cancel). The record is the truth; the widgets mirror it. A user's change
// writes the record at once; code that changes the record (start-up defaults, the settings
// file) calls refreshControls(), which puts every value back into the widgets (one row of the
// binding table, OptionBindings, per setting) and derives the
// enabled and visible states from the values, so setting a value from code has the same
// effect as the user's change.
//
// Ownership: Metrica owns the dialog, the record and the support library. The dialog reaches
// the board only through the displaySettingsApplied signal (SetProp in src/board); the ticket
// plug-in page asks by signals and shows what PluginSettings's signals tell (showPlugin...).
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "options/OptionBindings.h"
#include "settings/OptionSettings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class SupportLibrary;
class Clock;
class VbCheckBox;
class WrapButton;
class ColourButton;
class M_Degit;
class BoardSizeControls;
struct ExtraSettings;

class frmOption : public QDialog {
  Q_OBJECT

 public:
  // 9570 x 5610 twips.
  static constexpr int kWidth = 638;
  static constexpr int kHeight = 374;

  // Whether the constructor runs the load reaction on the record too (Form_Load), or finds it
  // already run (OptionRecord::loadRecord) and the record since changed, so the widgets only
  // follow it.
  enum class RecordLoad { Run, AlreadyRun };

  // Runs the load reaction: the lists are filled and put at their first entry, and the fixed
  // ticket date becomes today, in the record too. clock may be null: the system's date is used.
  frmOption(OptionSettings& settings, SupportLibrary& support, Clock* clock = nullptr,
            QWidget* parent = nullptr, RecordLoad recordLoad = RecordLoad::Run);
  ~frmOption() override;

  OptionSettings& settings() { return m_settings; }

  // Puts every value of the record into the widgets and derives enabled and visible states.
  void refreshControls();

  // "OK": applies the display settings to the board (displaySettingsApplied).
  void SetProp();

  // Opens the folder chooser; the chosen folder, or empty when cancelled.
  QString GetPathString();
  // Opens the colour chooser on colour with the record's custom colours; true when confirmed.
  bool GetBtnColor(Colour& colour);
  // Fills Combo2 with the twelve numbering styles and selects the first.
  void AddComboItem();
  // The plug-in page shows what the plug-in settings tell: property lines, notes, path.
  void showPluginLines(const QStringList& lines);
  void showPluginNotes(const QString& notes);
  void showPluginPath(const QString& path);
  // The board-size row shows and edits extra; each change the user makes is told by
  // boardSettingsEdited. refreshBoardSize makes the row follow extra again.
  void showBoardSettings(ExtraSettings* extra);
  void refreshBoardSize();

  // The entries of Combo2, in order.
  static QStringList numberingStyleTexts();
  // The chooser filters: label NUL pattern NUL ... NUL.
  static QByteArray soundFilter();
  static QByteArray pictureFilter();

  // Event reactions, one per control array.
  void Form_Load();
  void Option1_Click(int index);
  void Option5_Click(int index);
  void Command3_Click(int index);
  void Command10_Click(int index);
  void cmdSelectSound_Click(int index);
  void Command6_Click(int index);
  void Command5_Click(int index);
  void Command8_Click(int index);
  void Command9_Click(int index);
  void Check1_Click();
  void Check3_Click(int index);
  void Option3_Click(int index);
  void chkUseSeiriPrev_Click();
  void Command7_Click();
  void Command1_Click();
  void Command11_Click();
  void Command4_Click();

  // Page buttons and pages.
  std::array<WrapButton*, 6> Option1{};
  std::array<QGroupBox*, 6> Frame1{};
  QPushButton* Command4 = nullptr;
  QStackedWidget* pages = nullptr;

  // Page 0.
  std::array<QLineEdit*, 2> Text2{};
  std::array<QPushButton*, 2> Command3{};
  std::array<QPushButton*, 2> Command10{};
  QPushButton* cmdGtfs = nullptr;

  // Page 1.
  VbCheckBox* Check1 = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<ColourButton*, 3> Command5{};
  QComboBox* Combo2 = nullptr;
  VbCheckBox* Check2 = nullptr;
  QGroupBox* Frame4 = nullptr;
  std::array<QRadioButton*, 8> Option3{};
  std::array<QGroupBox*, 3> Frame6{};
  std::array<QLineEdit*, 3> txtSelectPanel{};
  std::array<QPushButton*, 3> Command6{};
  QLabel* Label12 = nullptr;
  BoardSizeControls* boardSize = nullptr;  // the second settings file's row

  // Page 2.
  std::array<QGroupBox*, 2> Frame5{};
  std::array<ColourButton*, 3> Command8{};
  M_Degit* M_Degit1 = nullptr;
  std::array<VbCheckBox*, 5> Check3{};
  std::array<QComboBox*, 5> Combo4{};

  // Page 3.
  std::array<ColourButton*, 2> Command9{};
  QComboBox* Combo3 = nullptr;
  VbCheckBox* Check4 = nullptr;

  // Page 4. There is no index 2 of txtSelectSound and cmdSelectSound.
  std::array<QLineEdit*, 11> txtSelectSound{};
  std::array<QPushButton*, 11> cmdSelectSound{};
  std::array<WrapButton*, 2> Option5{};
  QStackedWidget* soundPages = nullptr;
  std::array<QGroupBox*, 2> Frame2{};
  QGroupBox* Frame8 = nullptr;
  QGroupBox* Frame9 = nullptr;
  std::array<QRadioButton*, 2> Option6{};
  std::array<QRadioButton*, 4> Option2{};
  QComboBox* Combo1 = nullptr;
  std::array<QRadioButton*, 2> Option7{};

  // Page 5.
  VbCheckBox* chkUseSeiriPrev = nullptr;
  QGroupBox* Frame10 = nullptr;
  QLineEdit* txtSeiriPlgDir = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command11 = nullptr;
  QListWidget* List1 = nullptr;
  QPlainTextEdit* txtPlginComment = nullptr;
  QGroupBox* Frame7 = nullptr;
  std::array<QRadioButton*, 3> Option4{};
  QLabel* Label10 = nullptr;
  QPushButton* Command7 = nullptr;

 public slots:
  // No cancel: Escape and closing do nothing; only "OK" hides the dialog.
  void reject() override {}

 signals:
  // "OK" was clicked: the display settings of the record go onto the board now, while the
  // dialog is still shown (a direct connection).
  void displaySettingsApplied();
  // The plug-in page's chooser "..." (Command1) and clear button (Command11).
  void pluginChoiceRequested();
  void pluginClearRequested();
  // The data-folder page's "GTFS-JP から路線を作る..." (cmdGtfs).
  void feedImportRequested();
  // The user changed the board's size or the four digits on the board-size row.
  void boardSettingsEdited();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildPage0(QGroupBox* page);
  void buildPage1(QGroupBox* page);
  void buildPage2(QGroupBox* page);
  void buildPage3(QGroupBox* page);
  void buildPage4(QGroupBox* page);
  void buildPage5(QGroupBox* page);
  void buildSoundRow(QWidget* parent, int index, int x, int y, int textWidth);
  // The handlers of buttons and pages, and the binding table of the settings' controls.
  void connectControls();
  void bindSettings();
  // The widget side of the load reaction: the lists filled, the preview digit set.
  void fillLists();
  // Enabled and visible states, and the colour faces, from the record.
  void deriveStates();
  void updatePreview();
  QString chooseFile(const QByteArray& filter, const QString& title);

  OptionSettings& m_settings;
  SupportLibrary& m_support;
  Clock* m_clock;
  OptionBindings m_bindings{this};
};
