// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's six pages, built at their places.
#include <QButtonGroup>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "digit/M_Degit.h"
#include "options/BoardSizeControls.h"
#include "options/OptionPage.h"
#include "options/frmOption.h"
#include "settings/OptionCaptions.h"
#include "widgets/Colour.h"

using namespace OptionPage;
using namespace OptionCaptions;

// Creates the widgets of the options dialog, one method per page, and places them at fixed pixel
// positions relative to the parent each is given. The widgets are kept in members of frmOption,
// often arrays whose index ties a label, an edit and a button of one row together. Captions come
// from the OptionCaptions tables or from tr at the moment of building. Several frames and lists
// are left hidden or disabled, so code outside these methods has to bring them to life. Page 2
// also uses Frame1[1], which none of these methods assigns, so that frame must exist before page 2
// is built.
void frmOption::buildPage0(QGroupBox* page) {
  const std::array<QString, 2> openers{tr("上記運賃データの場所をエクスプローラで開く"),
                                       tr("上記放送用データの場所をエクスプローラで開く")};
  for (int i = 0; i < 2; ++i) {
    // The rows start at y 28 and 124. The second one's lowest button ends at 124 + 44 + 24 = 192,
    // which leaves room for cmdGtfs at 236.
    const int y = 28 + i * 96;
    addLabel(page, OptionCaptions::tr(kText2[i]), 12, y, 500);
    Text2[i] = addEdit(page, 12, y + 18, 472);
    Command3[i] = addButton(page, QStringLiteral("..."), 490, y + 18, kPickerWidth);
    Command10[i] = addButton(page, openers[i], 12, y + 44, 300, 24);
  }
  cmdGtfs = addButton(page, tr("GTFS-JP から路線を作る..."), 12, 236, 300, 24);
  cmdGtfs->setToolTip(
      tr("公開されているバス情報 (GTFS-JP) のフォルダーか zip から、運賃データと放送用データを作ります。"
         "フィードを表示器や集中操作盤にドロップしても開けます。"));
}

void frmOption::buildPage1(QGroupBox* page) {
  Frame3 = addFrame(page, QString(), 6, 30, 250, 196);
  // Check1 is a child of the page and not of Frame3, though it looks like that frame's title.
  // Disabling Frame3 therefore leaves the check box usable.
  Check1 = new VbCheckBox(OptionCaptions::tr(kCheck1), page);
  Check1->setGeometry(12, 21, 220, 18);
  // The box covers y 21 to 38 and so lies across Frame3's top edge at y 30. Its own filled
  // background hides the frame line behind the caption.
  Check1->setAutoFillBackground(true);
  // Cuts the width from 220 to what the caption needs plus 4, so that the filled background hides
  // no more of the frame line than necessary.
  Check1->resize(Check1->sizeHint().width() + 4, 18);
  Check1->raise();
  addLabel(Frame3, tr("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
           8, 16, 234, 44, true);
  addLabel(Frame3, OptionCaptions::tr(kBacklightColour), 8, 64, 234);
  for (int i = 0; i < 3; ++i) {
    const QString mode = OptionCaptions::tr(kModes[i]);
    addLabel(Frame3, mode, 8 + i * 78, 84, 34, kComboHeight);
    Command5[i] = addColour(Frame3, 40 + i * 78, 84, mode);
    Command5[i]->resize(36, kComboHeight);
  }
  addLabel(Frame3, OptionCaptions::tr(kCombo2), 8, 116, 234);
  Combo2 = addList(Frame3);
  Combo2->setGeometry(8, 134, 234, kComboHeight);
  Check2 = new VbCheckBox(OptionCaptions::tr(kCheck2), Frame3);
  Check2->setGeometry(8, 166, 234, 18);
  // In Qt a disabled parent disables its children too, so this one call covers the colour buttons,
  // Combo2 and Check2.
  Frame3->setEnabled(false);

  Frame4 = addFrame(page, OptionCaptions::tr(kFrame4), 262, 20, 265, 240);
  Option3[0] = addRadio(Frame4, OptionCaptions::tr(kOption3Auto), 8, 18, 252);
  Option3[1] = addRadio(Frame4, OptionCaptions::tr(kOption3Each), 8, 38, 252);
  struct ModeFrame {
    int builtIn, user;
  };
  // Gives the Option3 index of the two buttons in each Frame6 row; 0 and 1 are taken by the pair
  // above. The order is irregular: row 0 has built-in 7 and user 6, but row 2 has built-in 4 and
  // user 5. Neither parity nor position can stand in for this table.
  const std::array<ModeFrame, 3> modeFrames{{{7, 6}, {3, 2}, {4, 5}}};
  for (int i = 0; i < 3; ++i) {
    // The rows start at y 60, 119 and 178, and the last ends at 235 inside the 240 high Frame4.
    // Radio buttons exclude each other among siblings, so a frame of its own makes each pair an
    // independent choice.
    Frame6[i] = addFrame(Frame4, OptionCaptions::tr(kFrame6[i]), 8, 60 + i * 59, 249, 57);
    Option3[modeFrames[i].builtIn] = addRadio(Frame6[i], OptionCaptions::tr(kBuiltIn), 8, 16, 60);
    Option3[modeFrames[i].user] = addRadio(Frame6[i], OptionCaptions::tr(kUserPanel), 72, 16, 140);
    txtSelectPanel[i] = addEdit(Frame6[i], 8, 34, 202);
    Command6[i] = addButton(Frame6[i], QStringLiteral("..."), 214, 34, kPickerWidth);
    Frame6[i]->setVisible(false);
    Frame6[i]->setEnabled(false);
  }

  Label12 = addLabel(
      page,
      tr("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分"
         "（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになり"
         "ますのでご注意ください。"),
      6, 266, 521, 60, true);
  // A label does not paint its background by default; without this the Window colour set below
  // would not show.
  Label12->setAutoFillBackground(true);
  QPalette yellow = Label12->palette();
  // The colour is written with blue in the high byte and red in the low one, so 0x0000FFFF is full
  // green and full red, which is yellow.
  yellow.setColor(QPalette::Window, colourFromBgr(0x0000FFFF));
  // The text colour is fixed as well, because a theme with light text would be hard to read on
  // yellow.
  yellow.setColor(QPalette::WindowText, Qt::black);
  Label12->setPalette(yellow);
  Label12->setContentsMargins(4, 3, 4, 3);
}

void frmOption::buildPage2(QGroupBox* page) {
  Frame5[0] = addFrame(page, OptionCaptions::tr(kFrame5Colours), 6, 20, 521, 108);
  for (int i = 0; i < 3; ++i) {
    const QString colour = OptionCaptions::tr(kCommand8[i]);
    auto* label = addLabel(Frame5[0], colour, 10, 18 + i * 28, 120, kComboHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command8[i] = addColour(Frame5[0], 134, 18 + i * 28, colour);
  }
  addLabel(Frame5[0], tr("プレビュー"), 220, 18, 120);
  // The preview opens no settings box on double-click: it has no support library.
  M_Degit1 = new M_Degit(Frame5[0]);
  M_Degit1->move(220, 36);
  boardSize = new BoardSizeControls(Frame1[1], 8, 234, Frame5[0], QRect(290, 74, 225, 22));

  Frame5[1] = addFrame(page, OptionCaptions::tr(kFrame5Numbers), 6, 134, 521, 192);
  // The lists get no position here. They are handed to placeInBlanks below, once the check boxes
  // whose captions they belong to have their geometry.
  for (int i = 0; i < 5; ++i) {
    Combo4[i] = addList(Frame5[1]);
    Combo4[i]->setEnabled(false);
  }
  for (int i = 0; i < 4; ++i) {
    Check3[i] = new VbCheckBox(OptionCaptions::tr(kCheck3[i]), Frame5[1]);
    Check3[i]->setGeometry(8, 20 + i * 27, 440, kComboHeight);
    // Shrinks each box to its caption. For row 0 this must happen before Check3[4] is placed,
    // since that box starts from the right edge found here.
    Check3[i]->resize(Check3[i]->sizeHint().width(), kComboHeight);
  }
  Check3[4] = new VbCheckBox(OptionCaptions::tr(kCountFromZero), Frame5[1]);
  // QRect::right() is the last pixel inside the rectangle. With a width of 200, Check3[0] ends at
  // 8 + 200 - 1 = 207 and this box starts at 217, leaving 9 free pixels.
  Check3[4]->setGeometry(Check3[0]->geometry().right() + 10, 20, 110, kComboHeight);
  Check3[4]->setEnabled(false);
  placeInBlanks(Check3[0], {Combo4[0]});
  placeInBlanks(Check3[1], {Combo4[1]});
  placeInBlanks(Check3[2], {Combo4[2]});
  // This caption takes two lists, and Combo4[4] is passed before Combo4[3]. The index order of
  // Combo4 is thus not the order in which they are passed.
  placeInBlanks(Check3[3], {Combo4[4], Combo4[3]});
  addLabel(Frame5[1],
           tr("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これ"
              "ら情報用数字は運賃の表示よりも優先されます。"),
           8, 132, 505, 52, true);
}

void frmOption::buildPage3(QGroupBox* page) {
  for (int i = 0; i < 2; ++i) {
    const QString colour = OptionCaptions::tr(kCommand9[i]);
    addLabel(page, colour, 12, 28 + i * 30, 60, kComboHeight);
    Command9[i] = addColour(page, 76, 28 + i * 30, colour);
  }
  addLabel(page, OptionCaptions::tr(kCombo3), 12, 96, 300);
  Combo3 = addList(page);
  Combo3->setGeometry(12, 114, 300, kComboHeight);
  Combo3->addItems({tr("ゴシック体"), tr("明朝体"), tr("漢字はゴシック、それ以外は明朝"),
                    tr("漢字は明朝、それ以外はゴシック"), tr("英数字はゴシック、それ以外は明朝")});
  // Adding items to an empty combo box selects the first one. Going back to -1 leaves no font
  // chosen until a value is set.
  Combo3->setCurrentIndex(-1);
  Check4 = new VbCheckBox(OptionCaptions::tr(kCheck4), page);
  Check4->setGeometry(12, 148, 400, 18);
}

// Stores the edit and its picker button under the same index, the button 4 pixels right of the
// edit: x 150 and width 340 put it at 494. Page 4 passes 0 and 1 for its top rows, 3 to 6 for the
// announcement side and 7 to 10 for the step side. An index used twice would overwrite the earlier
// pointers.
void frmOption::buildSoundRow(QWidget* parent, int index, int x, int y, int textWidth) {
  txtSelectSound[index] = addEdit(parent, x, y, textWidth);
  cmdSelectSound[index] = addButton(parent, QStringLiteral("..."), x + textWidth + 4, y, kPickerWidth);
}

void frmOption::buildPage4(QGroupBox* page) {
  addLabel(page, OptionCaptions::tr(kRouteSound), 8, 22, 140, kRowHeight);
  buildSoundRow(page, 0, 150, 22, 340);
  addLabel(page, OptionCaptions::tr(kResetSound), 8, 46, 140, kRowHeight);
  buildSoundRow(page, 1, 150, 46, 340);

  Option5[1] = new WrapButton(tr("送り・戻し時のサウンド..."), page);
  Option5[1]->setGeometry(8, 72, 200, 24);
  Option5[0] = new WrapButton(tr("放送前のサウンド..."), page);
  Option5[0]->setGeometry(212, 72, 200, 24);
  // A button group is exclusive by default, so the two checkable buttons behave like tabs with at
  // most one pressed.
  auto* frameGroup = new QButtonGroup(page);
  for (WrapButton* b : Option5) {
    b->setCheckable(true);
    // Keeps the Enter key in the dialog from pressing one of these buttons just because it has the
    // focus.
    b->setAutoDefault(false);
    frameGroup->addButton(b);
  }

  soundPages = new QStackedWidget(page);
  soundPages->setGeometry(6, 100, 521, 196);
  // Both boxes are made without a parent; addWidget below reparents them into the stack, which
  // then owns them.
  Frame2[1] = new QGroupBox(OptionCaptions::tr(kStepSounds));
  Frame2[0] = new QGroupBox(OptionCaptions::tr(kTapeSounds));
  // Frame2[1] goes in first, so it has stack index 0 and is the one shown at the start. Stack
  // index and Frame2 index run in opposite directions, which matters to code that switches by
  // number.
  soundPages->addWidget(Frame2[1]);
  soundPages->addWidget(Frame2[0]);

  // Step sounds.
  QGroupBox* step = Frame2[1];
  // The two Option6 buttons have Frame8 as their parent, which keeps them from excluding the
  // Option2 pair that sits directly in the step box.
  Frame8 = addFrame(step, OptionCaptions::tr(kHowToPlay), 6, 16, 509, 52);
  for (int i = 0; i < 2; ++i)
    Option6[i] = addRadio(Frame8, OptionCaptions::tr(kOption6[i]), 8, 15 + i * 17, 495, 17);
  Option2[0] = addRadio(step, OptionCaptions::tr(kAlwaysSound), 6, 72, 184, kRowHeight);
  buildSoundRow(step, 7, 194, 72, 286);
  Option2[1] = addRadio<WrapRadioButton>(step, OptionCaptions::tr(kStepSoundByColumn), 6, 94, 509, 30);
  Combo1 = addList(step);
  Combo1->resize(60, kComboHeight);
  auto* sentence = new BlankSentence(OptionCaptions::tr(kCombo1), {Combo1}, step);
  sentence->setGeometry(24, 126, 190, 66);
  for (int i = 0; i < 3; ++i) {
    addLabel(step, OptionCaptions::tr(kFlagRows[i]), 222, 126 + i * 22, 70, kRowHeight);
    buildSoundRow(step, 8 + i, 292, 126 + i * 22, 188);
  }

  // Sounds before an announcement.
  QGroupBox* tape = Frame2[0];
  Frame9 = addFrame(tape, OptionCaptions::tr(kHowToPlay), 6, 16, 509, 52);
  for (int i = 0; i < 2; ++i)
    Option7[i] = addRadio(Frame9, OptionCaptions::tr(kOption7[i]), 8, 15 + i * 17, 495, 17);
  // Option2[2] and Option2[3] are children of the tape box, so they form a choice separate from
  // Option2[0] and Option2[1] although they share an array.
  Option2[2] = addRadio(tape, OptionCaptions::tr(kAlwaysSound), 6, 72, 184, kRowHeight);
  buildSoundRow(tape, 3, 194, 72, 286);
  Option2[3] = addRadio<WrapRadioButton>(tape, OptionCaptions::tr(kTapeSoundByFlag), 6, 94, 509, 30);
  for (int i = 0; i < 3; ++i) {
    addLabel(tape, OptionCaptions::tr(kFlagRows[i]), 24, 126 + i * 22, 70, kRowHeight);
    buildSoundRow(tape, 4 + i, 96, 126 + i * 22, 384);
  }

  addLabel(
      page,
      tr("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承くだ"
         "さい。"),
      8, 298, 517, 30, true);
}

void frmOption::buildPage5(QGroupBox* page) {
  chkUseSeiriPrev = new VbCheckBox(OptionCaptions::tr(kChkUseSeiriPrev), page);
  chkUseSeiriPrev->setGeometry(8, 22, 300, 18);

  Frame10 = addFrame(page, OptionCaptions::tr(kFrame10), 6, 44, 521, 150);
  addLabel(Frame10, OptionCaptions::tr(kTxtSeiriPlgDir), 8, 16, 505);
  txtSeiriPlgDir = addEdit(Frame10, 8, 34, 440);
  Command1 = addButton(Frame10, QStringLiteral("..."), 452, 34, kPickerWidth);
  // The cross the symbol font draws for "r"; that font is not part of this platform.
  Command11 = addButton(Frame10, QStringLiteral("×"), 484, 34, kPickerWidth);
  addLabel(Frame10, tr("上記プラグインのプロパティ："), 8, 58, 250);
  List1 = new QListWidget(Frame10);
  List1->setGeometry(8, 76, 250, 66);
  addLabel(Frame10, tr("上記プラグインの特記事項："), 266, 58, 247);
  txtPlginComment = new QPlainTextEdit(Frame10);
  txtPlginComment->setGeometry(266, 76, 247, 66);
  txtPlginComment->setReadOnly(true);
  txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette grey = txtPlginComment->palette();
  grey.setColor(QPalette::Base, colourFromBgr(0x00C0C0C0));
  txtPlginComment->setPalette(grey);

  Frame7 = addFrame(page, OptionCaptions::tr(kFrame7), 6, 198, 521, 128);
  // The three Option4 buttons share Frame7 as parent and therefore form a single choice, despite
  // the note placed between the second and the third.
  Option4[0] = addRadio(Frame7, OptionCaptions::tr(kOption4[0]), 8, 18, 505);
  Option4[1] = addRadio(Frame7, OptionCaptions::tr(kOption4[1]), 8, 38, 505);
  addLabel(Frame7,
           tr("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の"
              "日付変更を行いません。"),
           26, 57, 487, 30, true);
  // Only 132 wide, ending at x 140, so that Label10 (144 to 240) and Command7 (from 248) fit on
  // the same row.
  Option4[2] = addRadio(Frame7, OptionCaptions::tr(kOption4[2]), 8, 94, 132, kRowHeight);
  Label10 = addLabel(Frame7, QString(), 144, 94, 96, kRowHeight);
  Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label10->setContentsMargins(0, 0, 3, 0);
  Command7 = addButton(Frame7, tr("日付選択..."), 248, 92, 90, 24);

  for (QGroupBox* f : {Frame10, Frame7}) {
    // An explicit hide outlasts showing the page, so at first only chkUseSeiriPrev is seen. Both
    // calls have to be undone before a frame can be used.
    f->setVisible(false);
    f->setEnabled(false);
  }
}
