// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/frmCtl.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "route/DigitList.h"
#include "route/HScrollBar.h"
#include "route/PanelKeying.h"
#include "route/PanelLayout.h"
#include "route/PreviewPicture.h"
#include "route/VbFrame.h"
#include "scroller/Faces.h"
#include "settings/OptionSettings.h"
#include "sound/SoundChannels.h"
#include "support/SupportLibrary.h"
#include "support/Clock.h"
#include "support/ScreenPlace.h"
#include "support/Twips.h"
#include "support/VbError.h"
#include "widgets/Colour.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowPlace.h"

#ifndef ZIR4_VERSION
// Fallback for a build that defines no version; Command8_Click shows this text.
#define ZIR4_VERSION "0.0.0"
#endif

namespace {
constexpr int kFarePositions = 32;
// The strip along the frame's top edge that a window manager's title bar takes.
constexpr int kTitleBarPixels = 20;

using Faces::kGothic;
using Faces::kPGothic;

int px(int twips) { return twipsToPixels(twips); }

namespace L = PanelLayout;

void place(QWidget* w, const PanelLayout::Place& at) { w->setGeometry(PanelLayout::pixels(at)); }

QFont face(const QString& family, double points, bool bold = false) {
  QFont f(Faces::installedFamily(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// An empty optional leaves that group of colours as it was. Several palette roles are set together
// because labels, tick boxes and buttons each read different ones.
void setColours(QWidget* w, std::optional<uint32_t> back, std::optional<uint32_t> fore) {
  QPalette pal = w->palette();
  if (back) {
    pal.setColor(QPalette::Window, colourFromBgr(*back));
    pal.setColor(QPalette::Base, colourFromBgr(*back));
    pal.setColor(QPalette::Button, colourFromBgr(*back));
    w->setAutoFillBackground(true);
  }
  if (fore) {
    pal.setColor(QPalette::WindowText, colourFromBgr(*fore));
    pal.setColor(QPalette::ButtonText, colourFromBgr(*fore));
    pal.setColor(QPalette::Text, colourFromBgr(*fore));
  }
  w->setPalette(pal);
}

// A push button whose face takes the given colour (a "graphical" button of the form).
void setButtonFace(QPushButton* b, uint32_t back) {
  QPalette pal = b->palette();
  pal.setColor(QPalette::Button, colourFromBgr(back));
  b->setPalette(pal);
}

// A button caption that is too wide breaks onto further lines, as the form's buttons do:
// between words where it has spaces (a translated caption), else between any two characters.
QString wrapped(const QString& caption, const QFont& font, int width) {
  const QFontMetrics fm(font);
  // Six pixels of the width are kept free of text: a button 60 pixels wide leaves 54 for each
  // line.
  const int room = width - 6;
  if (fm.horizontalAdvance(caption) <= room) return caption;
  const bool words = caption.contains(u' ');
  // Splitting at an empty separator yields single characters with an empty string at either end;
  // SkipEmptyParts drops those, and also the gaps between doubled spaces.
  const QStringList pieces = caption.split(words ? QStringLiteral(" ") : QString(), Qt::SkipEmptyParts);
  const QString glue = words ? QStringLiteral(" ") : QString();
  QString out, line;
  for (const QString& piece : pieces) {
    // The break goes before the piece that would overflow. With 54 pixels of room and characters
    // 12 wide, five characters (60) become four (48) and one. A piece wider than the room is kept
    // whole, since an empty line is never broken.
    if (!line.isEmpty() && fm.horizontalAdvance(line + glue + piece) > room) {
      out += line + '\n';
      line.clear();
    }
    line += (line.isEmpty() ? QString() : glue) + piece;
  }
  return out + line;
}

// Controls are created in any order and then stacked: the one listed first lies on top.
void stackTopFirst(const std::vector<QWidget*>& topFirst) {
  // raise() puts a widget above all its siblings, so the list is walked backwards and its first
  // entry is raised last.
  for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) (*it)->raise();
}

QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(align | Qt::AlignTop);
  return l;
}

}  // namespace

// The controller receives this panel as its RoutePanel before any control exists, so it must not
// call back from its constructor. The body then builds the controls, lets them follow the
// controller's signals and binds the keys, in that order, because each later step uses the buttons
// created by the first.
frmCtl::frmCtl(DataIo::RouteState& route, PanelServices services, QWidget* parent)
    : QWidget(parent),
      m_route(route),
      m_services(services),
      m_controller(route, RouteServices{services.settings, services.board, this, services.sound,
                                        services.tape, services.support, services.clock}) {
  // A tool window stays out of the taskbar; the board window stands for the program there.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(tr("集中操作盤"));
  Faces::installFaceSubstitutions();
  setFont(face(kPGothic, 9));
  {
    // Only the form's own background: its buttons keep the system's face colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
  }
  buildControls();
  followController();
  bindKeys();
  setFixedSize(px(L::kClientWidth), px(L::kClientHeight));
  // Only the start-up place; SetCtrlDataInfo may move the panel to a saved position later.
  move(px(L::kDesignLeft), px(L::kDesignTop));
  // Handed over last, so that a tape setting its caption or buttons through the panel finds those
  // controls already created.
  if (m_services.tape) m_services.tape->setPanel(this);
}

frmCtl::~frmCtl() {
  // The tape holds a plain pointer to this panel; it is taken back here so the tape is not left
  // pointing at a destroyed object.
  if (m_services.tape) m_services.tape->setPanel(nullptr);
}

// Creates and places the controls frame by frame, fixes the stacking order, and connects the
// handlers only at the end. Values set while building therefore run no handler, and nothing
// reaches the controller or the board from here.
void frmCtl::buildControls() {
  // Tape frame.
  grpM_Tape = new VbFrame(this);
  grpM_Tape->setCaption(tr("音合使用不可"));
  grpM_Tape->setColours(colourFromBgr(0x969696), colourFromBgr(0x00FFFF));
  place(grpM_Tape, L::grpM_Tape);
  cmdTapeSet = new QPushButton(tr("調整"), grpM_Tape);
  place(cmdTapeSet, L::cmdTapeSet);
  cmdTapeBack = new QPushButton(tr("戻し"), grpM_Tape);
  place(cmdTapeBack, L::cmdTapeBack);
  setButtonFace(cmdTapeBack, 0x00C000);
  cmdTapeNext = new QPushButton(tr("送り"), grpM_Tape);
  place(cmdTapeNext, L::cmdTapeNext);
  setButtonFace(cmdTapeNext, 0x00C000);
  cmdTapeStop = new QPushButton(QStringLiteral("■"), grpM_Tape);
  place(cmdTapeStop, L::cmdTapeStop);
  stackTopFirst({cmdTapeSet, cmdTapeBack, cmdTapeNext, cmdTapeStop});
  // The buttons are disabled as well as their frame, because the two are switched separately by
  // setTapeButtonsEnabled and setTapeFrameEnabled. A button can be clicked only when both are on.
  for (QPushButton* b : {cmdTapeSet, cmdTapeBack, cmdTapeNext, cmdTapeStop}) b->setEnabled(false);
  grpM_Tape->setEnabled(false);

  Check4 = new QPushButton(QStringLiteral(">>"), this);
  Check4->setCheckable(true);
  Check4->setToolTip(tr("整理券プレビューを開きます"));
  place(Check4, L::Check4);

  Combo1 = new QComboBox(this);
  Combo1->setEditable(false);
  place(Combo1, L::Combo1);

  picSeirikenPrev = new PreviewPicture(this);
  place(picSeirikenPrev, L::picSeirikenPrev);
  // The picture starts at the size of its widget; setPreviewSize changes it afterwards.
  picSeirikenPrev->setPictureSize(picSeirikenPrev->size());

  Command4 = new QPushButton(tr("設定..."), this);
  place(Command4, L::Command4);

  // Late-night box and the two scroll sliders.
  Frame6 = new VbFrame(this);
  Frame6->setColours(Qt::black, Qt::white);
  place(Frame6, L::Frame6);
  Check2 = new QCheckBox(tr("深夜料金"), Frame6);
  setColours(Check2, 0x800000, 0xC0FFFF);
  {
    // The tick box itself stays white on the coloured ground.
    QPalette pal = Check2->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    Check2->setPalette(pal);
  }
  place(Check2, L::Check2);
  // Slider 1 feeds the board's scroll start wait and slider 0 its scroll speed, see
  // HScroll1_Change. Label1 and Label3 use the same indexes.
  HScroll1[1] = new HScrollBar(3000, 0, Frame6);
  place(HScroll1[1], L::HScroll1[1]);
  HScroll1[0] = new HScrollBar(2000, 1, Frame6);
  place(HScroll1[0], L::HScroll1[0]);
  for (HScrollBar* s : HScroll1) {
    s->setPageStep(100);
    // HScroll1_Change is not connected yet, which is why the value labels below are given their
    // first texts, 0 and 1, by hand.
    s->setValue(s->rightEnd());  // both start at their right ends
  }
  Label1[1] = makeLabel(Frame6, QStringLiteral("0"), Qt::AlignRight);
  place(Label1[1], L::Label1[1]);
  Label3[1] = makeLabel(Frame6, tr("ｽｸﾛｰﾙ間隔"), Qt::AlignHCenter);
  place(Label3[1], L::Label3[1]);
  Label3[0] = makeLabel(Frame6, tr("ｽｸﾛｰﾙ速度"), Qt::AlignHCenter);
  place(Label3[0], L::Label3[0]);
  Label1[0] = makeLabel(Frame6, QStringLiteral("1"), Qt::AlignRight);
  place(Label1[0], L::Label1[0]);
  for (QLabel* l : Label1) {
    setColours(l, 0x000000, 0x80C0FF);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    // Replaces the top alignment that makeLabel gave, so the numbers sit in the middle of their
    // sunken boxes.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (QLabel* l : Label3) setColours(l, std::nullopt, 0xFFFFFF);
  stackTopFirst({Check2, HScroll1[1], HScroll1[0], Label1[1], Label3[1], Label3[0], Label1[0]});

  // Backlight.
  Frame2 = new VbFrame(this);
  Frame2->setCaption(tr("バックライト"));
  Frame2->setColours(Qt::black, Qt::white);
  place(Frame2, L::Frame2);
  m_backlightGroup = new QButtonGroup(this);
  m_backlightGroup->setExclusive(true);
  const std::array<QString, 3> backlightCaptions{QStringLiteral("OFF"), QStringLiteral("ON1"),
                                                 QStringLiteral("ON2")};
  const std::array<uint32_t, 3> backlightText{0x000000, 0x0000FF, 0xFF0000};
  for (int i = 0; i < 3; ++i) {
    Option4[i] = new QPushButton(backlightCaptions[i], Frame2);
    Option4[i]->setCheckable(true);
    place(Option4[i], L::Option4[i]);
    setColours(Option4[i], std::nullopt, backlightText[i]);
    // The button's id is its backlight mode, 0 to 2, the same number that Option4_Click passes to
    // the controller.
    m_backlightGroup->addButton(Option4[i], i);
  }
  // Matches the mode 0 the controller starts with.
  Option4[0]->setChecked(true);
  stackTopFirst({Option4[2], Option4[1], Option4[0]});

  Command8 = new QPushButton(tr("ﾊﾞｰｼﾞｮﾝ"), this);
  place(Command8, L::Command8);

  Check1 = new QPushButton(tr("表示消去"), this);
  Check1->setCheckable(true);
  // Stays off until the controller's steppingArmed signal; followController enables it together
  // with the step buttons.
  Check1->setEnabled(false);
  place(Check1, L::Check1);

  Command2[1] = new QPushButton(tr("データ送り"), this);
  place(Command2[1], L::Command2[1]);
  Command2[0] = new QPushButton(tr("データ戻し"), this);
  place(Command2[0], L::Command2[0]);
  for (QPushButton* b : Command2) {
    // Assistive technology reads the caption, not its broken lines.
    b->setAccessibleName(b->text());
    b->setText(wrapped(b->text(), b->font(), b->width()));
    setButtonFace(b, 0x00FFFF);
    b->setEnabled(false);
  }

  // Keypad frame.
  Frame1[1] = new VbFrame(this);
  Frame1[1]->setColours(Qt::black, Qt::white);
  place(Frame1[1], L::Frame1[1]);
  for (int i = 0; i < 12; ++i) {
    // Indexes 0 to 9 are the digits themselves. Of the remaining two, kRouteKey is the route key
    // and the other the section key. KeypadEntry::press receives the same index, so this numbering
    // must not change here alone.
    const bool digit = i <= 9;
    const QString caption = digit                         ? QString::number(i)
                            : i == KeypadEntry::kRouteKey ? tr("系統", "keypad key")
                                                          : tr("区間", "keypad key");
    auto* key = new QPushButton(caption, Frame1[1]);
    place(key, L::CommandButton1[i]);
    setButtonFace(key, digit ? 0xE0E0E0 : 0x00FFFF);
    key->setFont(digit ? face(kPGothic, 15.75, true) : face(kPGothic, 8.25));
    // A mouse click on a key leaves the keyboard focus where it was, so later key presses keep
    // going to the same control.
    key->setFocusPolicy(Qt::NoFocus);
    CommandButton1[i] = key;
  }
  Command1[1] = new QPushButton(tr("リセット"), Frame1[1]);
  place(Command1[1], L::Command1[1]);
  // Label2[2] shows the section, Label2[1] the dash and Label2[0] the route. Command1_Click reads
  // the two outer ones back as the entry.
  Label2[2] = makeLabel(Frame1[1], QString(), Qt::AlignRight);
  place(Label2[2], L::Label2[2]);
  Label2[1] = makeLabel(Frame1[1], QStringLiteral("-"), Qt::AlignRight);
  place(Label2[1], L::Label2[1]);
  Label2[0] = makeLabel(Frame1[1], QString(), Qt::AlignRight);
  place(Label2[0], L::Label2[0]);
  for (QLabel* l : Label2) {
    l->setFont(face(kGothic, 14.25));
    setColours(l, std::nullopt, 0x0080FF);
  }
  setColours(Label2[1], 0x000000, 0x0080FF);
  Label9 = new QLabel(Frame1[1]);
  Label9->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label9->setLineWidth(1);
  place(Label9, L::Label9);
  {
    std::vector<QWidget*> order(CommandButton1.begin(), CommandButton1.end());
    // Label9 comes last and so lies beneath the texts; raised above them it would cover the route
    // and section where they overlap.
    order.insert(order.end(), {Command1[1], Label2[2], Label2[1], Label2[0], Label9});
    stackTopFirst(order);
  }

  // Digit-list frame.
  Frame1[0] = new VbFrame(this);
  Frame1[0]->setColours(Qt::black, Qt::white);
  place(Frame1[0], L::Frame1[0]);
  for (int i = 0; i < 3; ++i) {
    List3[i] = new DigitList(Frame1[0]);
    place(List3[i], L::List3[i]);
  }
  Command1[0] = new QPushButton(tr("リセット"), Frame1[0]);
  place(Command1[0], L::Command1[0]);
  Picture1 = new QWidget(Frame1[0]);
  setColours(Picture1, 0x000000, std::nullopt);
  place(Picture1, L::Picture1);
  for (int i = 0; i < 5; ++i) {
    // These five lists give the route's digits and the three of List3 the section's. listNumber
    // reads either set from index 0, so index 0 is the leading digit.
    List2[i] = new DigitList(Frame1[0]);
    place(List2[i], L::List2[i]);
  }
  Label7 = makeLabel(Frame1[0], tr("区間"), Qt::AlignLeft);
  setColours(Label7, 0x000000, 0xFFFFFF);
  place(Label7, L::Label7);
  Label6 = makeLabel(Frame1[0], tr("系　統"), Qt::AlignHCenter);
  setColours(Label6, 0x000000, 0xFFFFFF);
  place(Label6, L::Label6);
  Label5 = makeLabel(Frame1[0], tr("系統設定"), Qt::AlignHCenter);
  Label5->setFont(face(kPGothic, 14.25));
  setColours(Label5, std::nullopt, 0xFFFFFF);
  place(Label5, L::Label5);
  stackTopFirst({List3[2], List3[1], List3[0], Command1[0], Picture1, List2[4], List2[3], List2[2], List2[1],
                 List2[0], Label7, Label6, Label5});

  Label4 = makeLabel(this, tr("整理券プレビュー"), Qt::AlignLeft);
  setColours(Label4, std::nullopt, 0xFFFFFF);
  place(Label4, L::Label4);

  MnuHide = new QMenu(QStringLiteral("MnuHide"), this);
  MnuHideCopy = MnuHide->addAction(tr("コピー(&C)"));

  // The keypad, Frame1[1], is listed before the digit lists, Frame1[0], and so covers them at the
  // start. shownFrame relies on this order for its answer before the first double-click.
  stackTopFirst({grpM_Tape, Check4, Combo1, picSeirikenPrev, Command4, Frame6, Frame2, Command8, Check1,
                 Command2[1], Command2[0], Frame1[1], Frame1[0], Label4});

  // Handlers.
  for (int i = 0; i < 12; ++i)
    connect(CommandButton1[i], &QPushButton::clicked, this, [this, i] { CommandButton1_Click(i); });
  for (int i = 0; i < 5; ++i) connect(List2[i], &DigitList::Click, this, [this, i] { List2_Click(i); });
  for (int i = 0; i < 3; ++i) connect(List3[i], &DigitList::Click, this, [this, i] { List3_Click(i); });
  for (int i = 0; i < 2; ++i) {
    connect(Frame1[i], &VbFrame::doubleClicked, this, [this, i] { Frame1_DblClick(i); });
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    connect(HScroll1[i], &HScrollBar::Change, this, [this, i] { HScroll1_Change(i); });
  }
  for (int i = 0; i < 3; ++i)
    connect(Option4[i], &QPushButton::clicked, this, [this, i] { Option4_Click(i); });
  // A two-state button runs its click handler whenever its state changes, from code too.
  connect(Check1, &QPushButton::toggled, this, &frmCtl::Check1_Click);
  // Connected to toggled rather than clicked, so that SetCtrlDataInfo restoring the button's state
  // also opens or closes the pane.
  connect(Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
  connect(Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
  connect(Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);
  connect(MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
  connect(picSeirikenPrev, &PreviewPicture::rightPressed, this,
          [this](const QPoint& at) { MnuHide->popup(at); });
  connect(cmdTapeNext, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
  connect(cmdTapeBack, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
  connect(cmdTapeStop, &QPushButton::clicked, this, &frmCtl::cmdTapeStop_Click);
  connect(cmdTapeSet, &QPushButton::clicked, this, &frmCtl::cmdTapeSet_Click);
}

// Each key is trimmed by the rounded rectangle (2, 2)-(28, 25) with a 2 × 2 corner ellipse:
// the outer edges of the button face go and the corners are rounded by one pixel.
void frmCtl::shapeKeypadKeys() {
  // The region covers x from 2 to 27 and y from 2 to 24, the right and bottom edges of the
  // rectangle being exclusive. The loop then takes away the single pixel at each of the four
  // corners.
  QRegion shape(2, 2, 26, 23);
  for (QPoint corner : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 24), QPoint(27, 24)})
    shape -= QRegion(corner.x(), corner.y(), 1, 1);
  for (QPushButton* key : CommandButton1) key->setMask(shape);
}

void frmCtl::Form_Load() {
  // Runs its body once, however often it is called, so the tape is not initialised a second time.
  if (m_loaded) return;
  m_loaded = true;
  if (m_services.board) m_services.board->setBoardCaption(tr("メトリカシステム - 型番:") + exeName());
  shapeKeypadKeys();
  if (m_services.tape) m_services.tape->InitTape();
}

// Removes only the last suffix: a program file named a.b.exe gives a.b.
QString frmCtl::exeName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

// Works from its arguments alone, so the same exe name, version and year give the same text in a
// given language. The year is padded to four digits with zeros, 987 becoming 0987.
QString frmCtl::versionText(const QString& exe, const QString& version, int year) {
  const QString crlf = QStringLiteral("\r\n");
  return tr("型番：") + exe + crlf + tr("バージョン：") + version + crlf + crlf +
         tr("配布元：メトリカZir4 プロジェクト") + crlf +
         tr("開発：メトリカZir4 開発チーム (C) %1").arg(year, 4, 10, QChar('0')) + crlf;
}

// --- Keyboard ---

void frmCtl::bindKeys() {
  using PanelKeys::Press;
  using PanelKeys::Target;
  // The hints come from PanelKeys, which also decides in pressFor what a key does. The keypad
  // index is the one buttonFor takes, so hint and key refer to the same button.
  for (int i = 0; i < 12; ++i) CommandButton1[i]->setToolTip(PanelKeys::hint({Target::Keypad, i}));
  for (QPushButton* b : Command1) b->setToolTip(PanelKeys::hint({Target::Reset}));
  Command2[1]->setToolTip(PanelKeys::hint({Target::Forward}));
  Command2[0]->setToolTip(PanelKeys::hint({Target::Back}));
  cmdTapeNext->setToolTip(PanelKeys::hint({Target::TapeNext}));
  cmdTapeBack->setToolTip(PanelKeys::hint({Target::TapeBack}));
  cmdTapeStop->setToolTip(PanelKeys::hint({Target::TapeStop}));
  Check1->setToolTip(PanelKeys::hint({Target::Clear}));
  // A focused control gets a key before the panel does; popups (the copy menu) keep theirs.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->window() == this) w->installEventFilter(this);
}

// Turns a key's meaning into the button to click, or null when there is none to press now.
// pressKey still uses the key up in that case.
QAbstractButton* frmCtl::buttonFor(PanelKeys::Press press) const {
  using PanelKeys::Target;
  switch (press.target) {
    case Target::Keypad:
      // Digits key the keypad only while it is the frame shown: a covered key is not at hand.
      return shownFrame() == 1 && press.keypadIndex >= 0 && press.keypadIndex < 12
                 ? CommandButton1[size_t(press.keypadIndex)]
                 : nullptr;
    case Target::Reset:
      // The reset button of the frame in front, so the key resets with the entry the user can see:
      // lists for frame 0, keypad for frame 1.
      return Command1[size_t(shownFrame())];
    case Target::Forward:
      return Command2[1];
    case Target::Back:
      return Command2[0];
    case Target::TapeNext:
      return cmdTapeNext;
    case Target::TapeBack:
      return cmdTapeBack;
    case Target::TapeStop:
      return cmdTapeStop;
    case Target::Clear:
      return Check1;
    case Target::None:
      break;
  }
  return nullptr;
}

// Returns true when the key belongs to the panel, even if nothing was pressed, and false when it
// should go on to the focused control. Keys work by clicking the button, so they run the same
// handlers as the mouse, userIntervened included.
bool frmCtl::pressKey(QKeyEvent* event) {
  const PanelKeys::Press press = PanelKeys::pressFor(event->key(), event->modifiers());
  if (press.target == PanelKeys::Target::None) return false;
  // A held key whose target does not repeat is swallowed, so holding it presses the button once
  // and the repeats do not fall through to the focused control.
  if (event->isAutoRepeat() && !PanelKeys::repeats(press.target)) return true;
  QAbstractButton* button = buttonFor(press);
  // click() does nothing on a disabled button, a frame disabled around it included.
  if (!button || !button->isEnabled()) return true;
  // The click runs handlers of any kind, which may process events; the guarded pointer turns null
  // if the button is destroyed meanwhile.
  QPointer<QAbstractButton> guard(button);
  button->click();
  // Show the press for a moment, as a mouse click would.
  if (guard && !guard->isDown()) {
    // setDown changes only the look and emits no clicked signal, so the handler does not run again
    // when the timer lets the button up.
    guard->setDown(true);
    QTimer::singleShot(100, guard, [guard] {
      if (guard) guard->setDown(false);
    });
  }
  return true;
}

namespace {
// Keys a focused control keeps for itself: a digit list and the company list move up and
// down their items with the arrow and page keys, and a digit list also takes its digit from
// the keyboard. ← and → mean nothing to them and step as everywhere. The sliders take no
// keyboard focus, so no key reaches them.
bool keepsOwnKey(const QObject* control, int key) {
  const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
  // The company list keeps the movement keys but not the digits, so a digit typed while it has the
  // focus still goes to the keypad.
  if (qobject_cast<const QComboBox*>(control)) return moves;
  if (qobject_cast<const QListWidget*>(control)) return moves || (key >= Qt::Key_0 && key <= Qt::Key_9);
  return false;
}
}  // namespace

bool frmCtl::eventFilter(QObject* watched, QEvent* event) {
  // Only the focused control's own key: a key a control passed on to its frame is not
  // handled a second time on the way up.
  if (event->type() == QEvent::KeyPress && watched == focusWidget()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // keepsOwnKey is asked first: a key the control needs must not reach pressKey, which would use
    // it up. With a digit list focused, Key_5 picks an item there instead of pressing the keypad's
    // 5.
    if (!keepsOwnKey(watched, key->key()) && pressKey(key)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmCtl::keyPressEvent(QKeyEvent* event) {
  // Handles keys only while no child has the focus. With a focused child, eventFilter has already
  // offered the key to pressKey, and a second offer here could press the button twice.
  if ((!focusWidget() || focusWidget() == this) && pressKey(event)) return;
  QWidget::keyPressEvent(event);
}

// --- Route entry (keypad and lists) ---

void frmCtl::CommandButton1_Click(int index) {
  // The settings are read without a check, so whoever supplies a sound service must supply
  // settings too. The same holds for the two list handlers below.
  if (m_services.sound) m_services.sound->PlaySnd(m_services.settings->txtSelectSound[1], "S1", false, 0);
  // m_keypad decides what the press means and holds the texts; the labels are copies made after
  // each press, and Command1_Click reads the labels.
  m_keypad.press(index);
  Label2[0]->setText(m_keypad.route);
  Label2[2]->setText(m_keypad.section);
}

void frmCtl::List2_Click(int) {
  if (m_services.sound) m_services.sound->PlaySnd(m_services.settings->txtSelectSound[1], "S1", false, 0);
}

void frmCtl::List3_Click(int) {
  if (m_services.sound) m_services.sound->PlaySnd(m_services.settings->txtSelectSound[0], "S1", false, 0);
}

void frmCtl::Frame1_DblClick(int index) {
  // Records the frame sent to the back, not the one shown: a double-click on frame 1 stores 1, and
  // shownFrame then answers 0. GetCtrlDataInfo saves this same number.
  m_nInputFrame = int16_t(index);
  Frame1[index]->lower();
}

// Empty while the digit lists are in front, since the keypad's text is then covered and not the
// entry in use.
QString frmCtl::keyedRoute() const { return shownFrame() == 1 ? Label2[0]->text() : QString(); }

int frmCtl::shownFrame() const {
  // The frame last double-clicked went to the back: the other one shows. At creation the
  // keypad lies above the lists.
  return m_nInputFrame == 1 ? 0 : 1;
}

QString frmCtl::listNumber(const DigitList* const* lists, int count) const {
  QString text;
  for (int i = 0; i < count; ++i) {
    const QList<QListWidgetItem*> chosen = lists[i]->selectedItems();
    // A list without a selection adds nothing, not a zero: choices of 1, none and 3 give "13".
    // With no selection at all the text is empty.
    if (!chosen.isEmpty()) text += chosen.first()->text();
  }
  return text;
}

void frmCtl::Command1_Click(int index) {
  QString route, section;
  // Index 1 is the keypad's reset button and index 0 the one beside the lists; each reads only the
  // entry of its own frame.
  if (index == 1) {
    route = Label2[0]->text();
    section = Label2[2]->text();
  } else {
    route = listNumber(List2.data(), int(List2.size()));
    section = listNumber(List3.data(), int(List3.size()));
  }
  m_controller.reset(route, section);
}

void frmCtl::Command2_Click(int index) { m_controller.step(index); }

// The panel's state follows the controller's signals, whichever driver caused the change. Controls
// set from a signal must not send the change back as a new command, hence the blocked signals in
// the handlers for Check2 and Check1.
void frmCtl::followController() {
  RouteController& c = m_controller;
  connect(&c, &RouteController::steppingArmed, this, [this] {
    // While the display is cleared the step buttons wait for it to be switched back on.
    Command2[0]->setEnabled(!m_controller.isCleared());
    Command2[1]->setEnabled(!m_controller.isCleared());
    Check1->setEnabled(true);
  });
  connect(&c, &RouteController::clearedChanged, this, &frmCtl::showCleared);
  // setChecked emits toggled but not clicked, so this does not come back through Option4_Click.
  // The mode indexes Option4 directly and must be 0 to 2.
  connect(&c, &RouteController::backlightChanged, this, [this](int mode) { Option4[size_t(mode)]->setChecked(true); });
  connect(&c, &RouteController::lateNightChanged, this, [this](bool on) {
    // Without the blocker the toggled signal, connected just below, would call setLateNight again
    // for a change the controller itself reported.
    const QSignalBlocker quiet(Check2);
    Check2->setChecked(on);
  });
  // Being toggled, this also carries a tick restored by SetCtrlDataInfo to the controller.
  connect(Check2, &QCheckBox::toggled, &c, &RouteController::setLateNight);
  // A driver's route is keyed here as the user would key it, with the keys' sounds.
  connect(&c, &RouteController::routeKeyed, this,
          [this](const QString& route, const QString& section) { PanelKeying::keyRoute(*this, route, section); });
  // The user's own step, reset, clear or tape press; after the button's own handler.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Command2[0], Command2[1], Command1[0],
                                                                     Command1[1], cmdTapeNext, cmdTapeBack, Check1})
    connect(b, &QAbstractButton::clicked, this, &frmCtl::userIntervened);
}

// --- Clear display ---

void frmCtl::Check1_Click() { m_controller.applyCleared(Check1->isChecked()); }

void frmCtl::showCleared(bool cleared) {
  {
    // Check1 runs its handler on every change of state; unblocked, showing the state here would
    // call applyCleared again from within its own signal.
    const QSignalBlocker quiet(Check1);
    Check1->setChecked(cleared);
  }
  PanelBoard* board = m_services.board;
  if (cleared) {
    if (board) board->stopClock();
    // Check1 is deliberately absent from the list: it is the button that switches the display back
    // on, so it has to stay clickable.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame1[0], Frame1[1], Command2[0], Command2[1], grpM_Tape, Frame6})
      w->setEnabled(false);
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Frame1[0], Frame1[1], Command2[0], Command2[1], Frame6})
    w->setEnabled(true);
  if (board) board->startClockIfShown();
  // Clearing disabled this frame whatever its state was, so the tape is asked afresh whether it is
  // usable; with no tape it stays off. The frame is set directly, so the controller's own record
  // of the tape frame is left alone.
  grpM_Tape->setEnabled(m_services.tape && m_services.tape->tapeUsable());
}

// --- Preview pane ---

void frmCtl::setPaneOpen(bool open) {
  const int outer = open ? L::kPaneOpen : L::kPaneClosed;
  // Position and sizes are taken before the resize, since the new frame and the choice of screen
  // below are worked out from them.
  QPoint at = pos();
  const QSize frameBefore = frameGeometry().size();
  const QSize before = size();
  // The outer width includes the fixed dialog border on each side.
  setFixedSize(px(outer - L::kBorder), px(L::kClientHeight));
  // The opened pane stays on the screen the panel is on: the panel moves left by what does
  // not fit, never past that screen's left edge.
  if (open) {
    // The new frame size is the old one plus the growth of the client area, not read back from the
    // window. A frame of 400 whose client area grows by 200 counts as 600.
    const QRect frame(at, frameBefore + (size() - before));
    // The screen is chosen by the panel's frame before the resize, so a pane reaching over onto a
    // neighbouring screen does not change the choice.
    const QRect area = ScreenPlace::areaOf(QRect(at, frameBefore), WindowPlace::screenAreas());
    // Only x is taken over, so the panel keeps its height on the screen. With the screen's right
    // edge at 1919, a frame at 1500 and 600 wide ends at 2099, 180 too far, and moves to 1320.
    if (!area.isEmpty() && frame.right() > area.right()) at.setX(ScreenPlace::keptInside(frame, area).x());
  }
  WindowPlace::moveFrame(*this, at);
}

void frmCtl::Check4_Click() {
  const bool open = Check4->isChecked();
  // The resize comes through here for both a click and a restored state, so the pane and the
  // button's text and hint cannot disagree.
  setPaneOpen(open);
  Check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
  Check4->setToolTip(open ? tr("整理券プレビューを隠します") : tr("整理券プレビューを開きます"));
}

void frmCtl::setPreviewSize(const QSize& size) { picSeirikenPrev->setPictureSize(size); }
void frmCtl::clearCompanies() { Combo1->clear(); }
void frmCtl::addCompanies(const QStringList& names) { Combo1->addItems(names); }

int frmCtl::companyIndex() const { return Combo1->currentIndex(); }
void frmCtl::clearPreview() { picSeirikenPrev->clear(); }
void frmCtl::drawPreview(const std::function<void(QPainter&)>& draw) { picSeirikenPrev->draw(draw); }

void frmCtl::MnuHideCopy_Click() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(picSeirikenPrev->image());
}

// --- Sliders ---

void frmCtl::HScroll1_Change(int index) {
  // The number is updated before the check for a board, so the labels follow the sliders without
  // one too.
  Label1[index]->setText(QString::number(HScroll1[index]->Value()));
  if (!m_services.board) return;
  // Both values are sent whichever slider moved. HScroll1[0] was built with the ends 2000 and 1,
  // which fit the 16-bit speed.
  m_services.board->setScrollSpeed(int16_t(HScroll1[0]->Value()));
  m_services.board->setScrollStartWait(int32_t(HScroll1[1]->Value()));
}

// --- Options, version, backlight ---

void frmCtl::Command4_Click() {
  QWidget* board = m_services.board ? m_services.board->boardWindow() : nullptr;
  if (board) board->setEnabled(false);
  // Board and panel stay disabled until the slots directly connected to optionsRequested return,
  // so neither can be used while such a slot keeps a dialog open. Both are enabled again before
  // the name is put back.
  setEnabled(false);
  emit optionsRequested();
  if (board) board->setEnabled(true);
  setEnabled(true);
  if (m_services.board) {
    // The name is emptied first in either case, then set again from the current record. Records
    // count from 1 and g_nCurStop from 0, so a value of 0 reads record 1.
    m_services.board->setChimei(QString());
    // A cleared display stays clear until it is switched back on.
    if (!Check1->isChecked()) m_services.board->setChimei(m_route.g_FareTable(m_route.g_nCurStop + 1).Chimei);
  }
}

void frmCtl::Command8_Click() {
  // The clock service gives the year when there is one, otherwise the system date does.
  const int year = m_services.clock ? m_services.clock->wallTime().date().year() : QDate::currentDate().year();
  const QString text = versionText(exeName(), QStringLiteral(ZIR4_VERSION), year);
  QWidget* board = m_services.board ? m_services.board->boardWindow() : nullptr;
  // Only the board is disabled here; the panel itself is passed to the dialog call as its owner.
  if (board) board->setEnabled(false);
  if (m_services.support) m_services.support->Call_dlg110(this, 1, text);
  if (board) board->setEnabled(true);
}

int frmCtl::selectedBacklight() const { return m_controller.backlight(); }

void frmCtl::Option4_Click(int index) { m_controller.setBacklight(index); }

// --- Tape frame ---

void frmCtl::setTapeCaption(const QString& caption) { grpM_Tape->setCaption(caption); }
// Tells the controller as well as the frame, because the controller keeps its own flag for it.
// Enabling the widget alone would leave the two in disagreement about whether the tape can be
// pressed.
void frmCtl::setTapeFrameEnabled(bool enabled) {
  m_controller.setTapeFrameEnabled(enabled);
  grpM_Tape->setEnabled(enabled);
}
void frmCtl::setTapeButtonsEnabled(bool enabled) {
  m_controller.setTapeButtonsEnabled(enabled);
  // The adjust and stop buttons are switched together with the two that move the tape; the frame
  // around them is left to setTapeFrameEnabled.
  for (QPushButton* b : {cmdTapeSet, cmdTapeBack, cmdTapeNext, cmdTapeStop}) b->setEnabled(enabled);
}

void frmCtl::cmdTapeNext_Click() { m_controller.pressTapeNext(); }

void frmCtl::cmdTapeBack_Click() { m_controller.pressTapeBack(); }

void frmCtl::cmdTapeStop_Click() {
  // Stop and adjust go straight to the tape, while the next and back buttons go through the
  // controller, because only those two are among its commands.
  if (m_services.tape) m_services.tape->StopTape();
}

void frmCtl::cmdTapeSet_Click() {
  if (m_services.tape) m_services.tape->AdjustTape();
}

// --- Settings block ---

mdlIniIo::CtrlDataInfo frmCtl::GetCtrlDataInfo() const {
  mdlIniIo::CtrlDataInfo info;
  // Positions are kept in twips, not pixels; SetCtrlDataInfo converts them back before moving the
  // window.
  info.left = pixelsToTwips(pos().x());
  info.top = pixelsToTwips(pos().y());
  info.HScroll1[0] = HScroll1[0]->Value();
  info.HScroll1[1] = HScroll1[1]->Value();
  info.nInputFrame = m_nInputFrame;
  info.Check4 = Check4->isChecked() ? 1 : 0;
  info.Check2 = Check2->isChecked() ? 1 : 0;
  return info;
}

void frmCtl::SetCtrlDataInfo(const mdlIniIo::CtrlDataInfo& info) {
  // A position no screen shows any more (a monitor removed) would leave the only way to
  // quit out of reach: keep the start-up place then.
  const QPoint at(twipsToWholePixels(info.left), twipsToWholePixels(info.top));
  // Only the top strip, 20 pixels high and as wide as the frame, is tested. A panel whose body
  // shows but whose title bar does not could be neither dragged nor closed with its button.
  const QRect title(at, QSize(frameGeometry().width(), kTitleBarPixels));
  if (ScreenPlace::withinReach(title, WindowPlace::screenAreas())) WindowPlace::moveFrame(*this, at);
  // Out-of-range values from a damaged file end at the sliders' ends.
  for (int i = 0; i < 2; ++i) HScroll1[i]->setValue(info.HScroll1[i]);
  // Any other number keeps the present choice. The check matters because the value indexes the
  // two-element Frame1 in the Frame1_DblClick call below.
  if (info.nInputFrame == 0 || info.nInputFrame == 1) m_nInputFrame = info.nInputFrame;
  // Done after the move, since opening the pane picks the screen and the shift to the left from
  // the panel's current position. Any value other than 1 counts as not pressed.
  Check4->setChecked(info.Check4 == 1);
  Check2->setChecked(info.Check2 == 1);
  // Reuses the double-click handler to send the saved frame to the back, which brings the other
  // one into view.
  Frame1_DblClick(m_nInputFrame);
}

// --- Quit ---

void frmCtl::closeEvent(QCloseEvent* event) {
  const auto answer = MessageBox::show(this, tr("メトリカを終了しますか？"), tr("メトリカの終了確認"),
                                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
  // Anything but Yes keeps the program running, including a message box dismissed without a
  // choice. Nothing has been shut down at this point.
  if (answer != QMessageBox::Yes) {
    event->ignore();
    return;
  }
  // The board, the sounds and the tape are stopped first, then saving is requested while the panel
  // and its controls still exist, so a handler can read GetCtrlDataInfo. The window is allowed to
  // close only after that.
  if (m_services.board) {
    m_services.board->setChimei(QString());
    m_services.board->DeleteRgn();
  }
  if (m_services.sound) m_services.sound->CloseAllSnd();
  if (m_services.tape) m_services.tape->EndTape();
  emit saveRequested();
  event->accept();
  // A listener on quitConfirmed takes over ending the program; with none connected the event loop
  // is ended here. Closing the panel alone is not relied on to quit.
  if (isSignalConnected(QMetaMethod::fromSignal(&frmCtl::quitConfirmed)))
    emit quitConfirmed();
  else
    QCoreApplication::exit(0);
}
