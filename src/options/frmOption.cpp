// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/frmOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QWindow>
#include <span>

#include "digit/M_Degit.h"
#include "options/BoardSizeControls.h"
#include "options/OptionBindings.h"
#include "options/FolderOpener.h"
#include "options/OptionPage.h"
#include "options/OptionWidgets.h"
#include "settings/OptionCaptions.h"
#include "settings/OptionRecord.h"
#include "support/Cp932.h"
#include "support/SupportLibrary.h"
#include "support/Clock.h"
#include "widgets/Colour.h"
#include "widgets/MessageBox.h"

using namespace OptionPage;

namespace {

// Builds and runs the options dialog over a shared settings record. The constructor creates the
// pages, groups the option buttons, connects the handlers, binds the controls and only then loads
// values, because each step needs the widgets or lists made before it. Plain values pass through
// the binding table, while choosers and colour buttons write the record and their widget in their
// own handlers. States that depend on other settings are worked out again from the record by
// deriveStates. Plug-in, feed and board work is not done here but requested by signals.
QByteArray nulList(const QStringList& pieces) {
  QByteArray out;
  for (const QString& piece : pieces) {
    out += Cp932::encode(piece);
    out += '\0';
  }
  // The extra NUL closes the list: the pieces "A" and "*.x" become A NUL *.x NUL NUL.
  out += '\0';
  return out;
}

// One button group per group of the record. Qt's own exclusivity gathers every radio button
// below the parent, nested frames included, so it would join groups that are not one.
void groupButtons(QObject* owner, OptionArray array, const std::span<QRadioButton* const> buttons) {
  std::vector<bool> grouped(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    // A button already placed with an earlier member of its group is passed over, so each group is
    // created once, at its lowest index.
    if (grouped[i]) continue;
    auto* group = new QButtonGroup(owner);
    for (int j : OptionSettings::optionGroup(array, int(i))) {
      // The array index serves as the button's id in the group.
      group->addButton(buttons[size_t(j)], j);
      grouped[size_t(j)] = true;
    }
  }
}

}  // namespace

frmOption::frmOption(OptionSettings& settings, SupportLibrary& support, Clock* clock, QWidget* parent,
                     RecordLoad recordLoad)
    : QDialog(parent), m_settings(settings), m_support(support), m_clock(clock) {
  setWindowTitle(tr("オプション"));
  // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
  // button, in keeping with reject() doing nothing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kWidth, kHeight);
  QFont face;
  face.setFamilies(
      {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  // A size in pixels, not points, keeps the text in step with the fixed pixel geometry whatever
  // the screen's resolution.
  face.setPixelSize(12);
  setFont(face);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colourFromBgr(0x00C0C0C0));
  pal.setColor(QPalette::Button, colourFromBgr(0x00C0C0C0));
  // Greyed text must stay readable on the grey face.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(QPalette::Disabled, role, colourFromBgr(0x00808080));
  setPalette(pal);

  const std::array<QString, 6> buttonCaptions{tr("運賃データと　放送用データ"),
                                              tr("パネルと整理券番号表示"),
                                              tr("デジタル部品と情報用数字"),
                                              tr("停名の設定"),
                                              tr("サウンド"),
                                              tr("　　整理券　　　プレビュー")};

  // A QButtonGroup is exclusive by default, so checking one page button releases the other five.
  auto* pageGroup = new QButtonGroup(this);
  pages = new QStackedWidget(this);
  pages->setGeometry(92, 4, 533, 333);
  for (int i = 0; i < 6; ++i) {
    Option1[i] = new WrapButton(buttonCaptions[i], this);
    // Buttons 55 high at a step of 56 leave one pixel between them: the last one, i = 5, starts at
    // y = 284 and ends at 339.
    Option1[i]->setGeometry(4, 4 + i * 56, 83, 55);
    Option1[i]->setCheckable(true);
    // Push buttons in a dialog take over the default role when focused; switched off here, so
    // Enter stays with OK.
    Option1[i]->setAutoDefault(false);
    pageGroup->addButton(Option1[i], i);
    Frame1[i] = new QGroupBox(OptionCaptions::tr(OptionCaptions::kPages[i]));
    pages->addWidget(Frame1[i]);
  }
  buildPage0(Frame1[0]);
  buildPage1(Frame1[1]);
  buildPage2(Frame1[2]);
  buildPage3(Frame1[3]);
  buildPage4(Frame1[4]);
  buildPage5(Frame1[5]);

  Command4 = addButton(this, QStringLiteral("OK"), kWidth - 96, kHeight - 32, 88, 26);
  Command4->setDefault(true);

  // setChecked does not emit clicked, so the matching page is brought up by hand. The sound page
  // starts on its second half, index 1.
  Option1[0]->setChecked(true);
  pages->setCurrentWidget(Frame1[0]);
  Option5[1]->setChecked(true);
  soundPages->setCurrentWidget(Frame2[1]);

  // Has to come after the buildPage calls, which fill these arrays.
  groupButtons(this, OptionArray::Option3, Option3);
  groupButtons(this, OptionArray::Option2, Option2);
  groupButtons(this, OptionArray::Option6, Option6);
  groupButtons(this, OptionArray::Option7, Option7);
  groupButtons(this, OptionArray::Option4, Option4);
  connectControls();
  bindSettings();
  if (recordLoad == RecordLoad::Run) {
    Form_Load();
  } else {
    // Same as Form_Load without loadRecord, which would overwrite values changed since the record
    // was loaded.
    fillLists();
    refreshControls();
  }
}

frmOption::~frmOption() = default;

// The buttons are connected by clicked, which setChecked from code does not emit, so only a real
// click reaches these handlers.
void frmOption::connectControls() {
  for (int i = 0; i < 6; ++i)
    connect(Option1[i], &QPushButton::clicked, this, [this, i] { Option1_Click(i); });
  for (int i = 0; i < 2; ++i)
    connect(Option5[i], &QPushButton::clicked, this, [this, i] { Option5_Click(i); });
  for (int i = 0; i < 2; ++i) {
    connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    connect(Command10[i], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
  }
  connect(cmdGtfs, &QPushButton::clicked, this, [this] {
    emit feedImportRequested();
  });
  for (int i = 0; i < 3; ++i) {
    connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
  }
  for (int i = 0; i < 2; ++i)
    connect(Command9[i], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
  // Entry 2 is null, having no sound row, and is left unconnected.
  for (int i = 0; i < 11; ++i)
    if (cmdSelectSound[i])
      connect(cmdSelectSound[i], &QPushButton::clicked, this, [this, i] { cmdSelectSound_Click(i); });
  connect(Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
  connect(Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
  connect(Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
  connect(Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);
}

// Ties each plain setting to its control. A callback is given just for the four settings that
// govern the state of other controls: Check1, Option3, Check3 and chkUseSeiriPrev. Colours and
// Label10 are not in the table; deriveStates and refreshControls show those.
void frmOption::bindSettings() {
  OptionBindings& b = m_bindings;
  OptionSettings& s = m_settings;
  for (int i = 0; i < 2; ++i) b.text(Text2[i], s.Text2[i]);
  b.check(Check1, s.Check1, [this] { Check1_Click(); });
  b.index(Combo2, s.Combo2);
  b.check(Check2, s.Check2);
  b.select(Option3, OptionArray::Option3, s.Option3, s, [this](int i) { Option3_Click(i); });
  for (int i = 0; i < 3; ++i) b.text(txtSelectPanel[i], s.txtSelectPanel[i]);
  for (int i = 0; i < 5; ++i) {
    b.check(Check3[i], s.Check3[i], [this, i] { Check3_Click(i); });
    b.index(Combo4[i], s.Combo4[i]);
  }
  // Nothing chosen draws as the first face, so the box shows that one; the setting stays -1.
  b.index(Combo3, s.Combo3, 0);
  b.check(Check4, s.Check4);
  // Index 2 hands over a null widget, so text() has to accept one.
  for (int i = 0; i < 11; ++i) b.text(txtSelectSound[i], s.txtSelectSound[i]);
  b.select(Option2, OptionArray::Option2, s.Option2, s);
  b.select(Option6, OptionArray::Option6, s.Option6, s);
  b.index(Combo1, s.Combo1);
  b.select(Option7, OptionArray::Option7, s.Option7, s);
  b.check(chkUseSeiriPrev, s.chkUseSeiriPrev, [this] { chkUseSeiriPrev_Click(); });
  b.text(txtSeiriPlgDir, s.txtSeiriPlgDir);
  b.select(Option4, OptionArray::Option4, s.Option4, s);
}

// The lists come first, since a combo box cannot select an index it has no entry for, and the
// widgets are refreshed last, when the record has its final values.
void frmOption::Form_Load() {
  fillLists();
  OptionRecord::loadRecord(m_settings, m_clock);
  refreshControls();
}

void frmOption::fillLists() {
  M_Degit1->setDegitSize(0);
  M_Degit1->setValue(123);
  QStringList cells, columns;
  // The settings hold the index, not the number shown: entry 0 reads 1, so index 4 stands for 5.
  for (int i = 1; i <= 32; ++i) cells << QString::number(i);
  for (int i = 1; i <= 150; ++i) columns << QString::number(i);
  // Qt selects entry 0 by itself when items go into an empty combo box, and signals it. The quiet
  // flag covers the filling so that this is not taken for a user's choice and written over the
  // record.
  m_bindings.quiet = true;
  for (int i = 0; i < 4; ++i) Combo4[i]->addItems(cells);
  Combo4[4]->addItems(columns);
  Combo1->addItems(columns);
  Combo2->clear();
  Combo2->addItems(numberingStyleTexts());
  m_bindings.quiet = false;
}

void frmOption::AddComboItem() {
  m_bindings.quiet = true;
  Combo2->clear();
  Combo2->addItems(numberingStyleTexts());
  m_bindings.quiet = false;
  Combo2->setCurrentIndex(0);
  // Set explicitly, because the refill has already selected entry 0 while quiet was on;
  // setCurrentIndex(0) then changes nothing and signals nothing.
  m_settings.Combo2 = 0;
}

// The position in this array is the value stored in the Combo2 setting, so reordering the entries
// would change the meaning of saved settings. The array holds source texts, and tr() runs on every
// call, so the result follows the translation installed at that time.
QStringList frmOption::numberingStyleTexts() {
  // The quoted words are the labels the board shows; the translation keeps them as they are.
  static const char* const styles[] = {
      QT_TR_NOOP("1,2,3... 32 （既定の表示）"), "0,1,2... 31",
      QT_TR_NOOP("「なし」、1,2... 31"),        QT_TR_NOOP("「なし」、2,3... 32"),
      QT_TR_NOOP("「無券」、1,2... 31"),        QT_TR_NOOP("「無券」、2,3... 32"),
      QT_TR_NOOP("「券なし」、1,2... 31"),      QT_TR_NOOP("「券なし」、2,3... 32"),
      QT_TR_NOOP("「券無し」、1,2... 31"),      QT_TR_NOOP("「券無し」、2,3... 32"),
      QT_TR_NOOP("(無地)、1,2... 31"),          QT_TR_NOOP("(無地)、2,3... 32")};
  QStringList texts;
  for (const char* s : styles) texts << tr(s);
  return texts;
}

QByteArray frmOption::soundFilter() {
  return nulList({tr("Waveサウンド(*.wav)"), QStringLiteral("*.wav"), tr("MP3サウンド(*.mp3)"),
                  QStringLiteral("*.mp3"), tr("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")});
}

QByteArray frmOption::pictureFilter() {
  // First every kind the board reads, so the chooser opens on all of them.
  return nulList({tr("画像ファイル(*.bmp *.gif *.jpg *.jpeg)"), QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg"),
                  tr("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"), tr("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                  tr("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")});
}

// Bound controls first, then the date label, which has no row in the table, then the derived
// states. Call it after code has changed the record.
void frmOption::refreshControls() {
  m_bindings.show();
  Label10->setText(m_settings.Label10);
  deriveStates();
}

void frmOption::deriveStates() {
  // Each state follows its governing value, so a value of 2 from a damaged file cannot leave
  // a frame out of step with its box.
  Frame3->setEnabled(m_settings.Check1 != 0);
  // The pairing is not one to one. Check3[0] governs Combo4[0] and also the box Check3[4], while
  // Check3[3] governs both Combo4[3] and Combo4[4].
  const auto& c = m_settings.Check3;
  Combo4[0]->setEnabled(c[0] != 0);
  Check3[4]->setEnabled(c[0] != 0);
  Combo4[1]->setEnabled(c[1] != 0);
  Combo4[2]->setEnabled(c[2] != 0);
  Combo4[3]->setEnabled(c[3] != 0);
  Combo4[4]->setEnabled(c[3] != 0);
  // Option3[0] is the one choice without per-mode frames; with any other button of the array
  // chosen instead, all three Frame6 boxes appear.
  const bool perMode = !m_settings.Option3[0];
  for (QGroupBox* f : Frame6) {
    f->setVisible(perMode);
    f->setEnabled(perMode);
  }
  const bool preview = m_settings.chkUseSeiriPrev != 0;
  for (QGroupBox* f : {Frame10, Frame7}) {
    f->setVisible(preview);
    f->setEnabled(preview);
  }
  for (int i = 0; i < 3; ++i) Command5[i]->setColour(m_settings.Command5[i]);
  for (int i = 0; i < 3; ++i) Command8[i]->setColour(m_settings.Command8[i]);
  for (int i = 0; i < 2; ++i) Command9[i]->setColour(m_settings.Command9[i]);
  updatePreview();
}

// The sample digit takes its background, base and digit colours from Command8 entries 0, 1 and 2,
// in that order.
void frmOption::updatePreview() {
  M_Degit1->setBackColor(m_settings.Command8[0]);
  M_Degit1->setBaseForeColor(m_settings.Command8[1]);
  M_Degit1->setDegitForeColor(m_settings.Command8[2]);
}

void frmOption::showEvent(QShowEvent* event) {
  // Kept off the task bar: the dialog belongs to the window that opened it (the control panel).
  QWidget* owner = QApplication::activeWindow();
  // A dialog with a parent widget is skipped, as Qt links it to its parent's window itself. Both
  // window handles must exist, since the link is made between the native windows.
  if (!parentWidget() && owner && owner != this && owner->windowHandle() && windowHandle())
    windowHandle()->setTransientParent(owner->windowHandle());
  QDialog::showEvent(event);
}

void frmOption::Option1_Click(int index) {
  // A click has already checked the button; this keeps button and page together when the method is
  // called from code.
  Option1[index]->setChecked(true);
  pages->setCurrentWidget(Frame1[index]);
}

void frmOption::Option5_Click(int index) {
  Option5[index]->setChecked(true);
  soundPages->setCurrentWidget(Frame2[index]);
}

QString frmOption::GetPathString() {
  return m_support.Kf3FolderDlg(this, tr("フォルダーを選択してください"));
}

void frmOption::Command3_Click(int index) {
  const QString path = GetPathString();
  // An empty path means the chooser was cancelled, and the record keeps its folder.
  if (path.isEmpty()) return;
  // The record is written directly, so the result does not depend on how the binding treats a text
  // set from code.
  m_settings.Text2[index] = path;
  Text2[index]->setText(path);
}

void frmOption::Command10_Click(int index) {
  // open() answers with the reason for a failure, or an empty string when there is nothing to
  // report.
  if (const QString why = FolderOpener::open(m_settings.Text2[index]); !why.isEmpty()) MessageBox::show(this, why);
}

QString frmOption::chooseFile(const QByteArray& filter, const QString& title) {
  return m_support.Kf3FileDlg(this, 0, filter, QString(), title);
}

void frmOption::cmdSelectSound_Click(int index) {
  // Covers index 2 as well, which lies inside the array but has no text field.
  if (index < 0 || index >= int(txtSelectSound.size()) || !txtSelectSound[index]) return;
  const QString path = chooseFile(soundFilter(), tr("サウンドの選択"));
  if (path.isEmpty()) return;
  m_settings.txtSelectSound[index] = path;
  txtSelectSound[index]->setText(path);
}

void frmOption::Command6_Click(int index) {
  const QString path = chooseFile(pictureFilter(), tr("パネル画像の選択"));
  if (path.isEmpty()) return;
  m_settings.txtSelectPanel[index] = path;
  txtSelectPanel[index]->setText(path);
}

bool frmOption::GetBtnColor(Colour& colour) {
  // The chooser works on a copy, so a cancelled choice leaves the caller's colour, usually a field
  // of the record, as it was.
  uint32_t chosen = colour;
  if (m_support.Kf3ChooseColor(this, chosen, m_settings.CustColors) == 0) return false;
  colour = chosen;
  return true;
}

void frmOption::Command5_Click(int index) {
  if (GetBtnColor(m_settings.Command5[index])) Command5[index]->setColour(m_settings.Command5[index]);
}

void frmOption::Command9_Click(int index) {
  if (GetBtnColor(m_settings.Command9[index])) Command9[index]->setColour(m_settings.Command9[index]);
}

void frmOption::Command8_Click(int index) {
  if (GetBtnColor(m_settings.Command8[index])) Command8[index]->setColour(m_settings.Command8[index]);
  // Also runs after a cancel, where it just sets the same three colours again.
  updatePreview();
}

// These four reactions work out every derived state again instead of just their own. deriveStates
// reads the record, not the widgets, so the new value must already be stored when they are called.
void frmOption::Check1_Click() { deriveStates(); }
void frmOption::Check3_Click(int) { deriveStates(); }
void frmOption::Option3_Click(int) { deriveStates(); }
void frmOption::chkUseSeiriPrev_Click() { deriveStates(); }

void frmOption::Command7_Click() {
  SystemTime time{};
  // Zero means no date was confirmed; the label and the record then keep the old one.
  if (m_support.Call_dlg111(this, time) == 0) return;
  m_settings.Label10 = OptionRecord::dateText(time);
  Label10->setText(m_settings.Label10);
}

// Only asks. The outcome comes back through showPluginLines, showPluginNotes and showPluginPath.
void frmOption::Command1_Click() {
  emit pluginChoiceRequested();
}

void frmOption::showPluginLines(const QStringList& lines) {
  List1->clear();
  List1->addItems(lines);
}

void frmOption::showPluginNotes(const QString& notes) { txtPlginComment->setPlainText(notes); }

// Changes the field alone; PluginSettings has written the path into the record before telling it.
void frmOption::showPluginPath(const QString& path) { txtSeiriPlgDir->setText(path); }

void frmOption::showBoardSettings(ExtraSettings* extra) {
  // The row reports edits through a callback, which is passed on as a signal so that the dialog
  // need not know who uses the board settings.
  boardSize->bind(extra, [this] { emit boardSettingsEdited(); });
}

void frmOption::refreshBoardSize() { boardSize->refresh(); }

void frmOption::Command11_Click() {
  emit pluginClearRequested();
}

void frmOption::SetProp() {
  emit displaySettingsApplied();
}

void frmOption::Command4_Click() {
  // Must come before accept(), which hides the dialog: receivers of the signal are meant to run
  // while it is still shown.
  SetProp();
  accept();
}
