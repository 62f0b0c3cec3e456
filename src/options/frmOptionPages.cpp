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
#include "widgets/Colour.h"

using namespace OptionPage;

void frmOption::buildPage0(QGroupBox* page) {
  const std::array<QString, 2> labels{tr("運賃データ(*.hy3)のあるフォルダー："),
                                      tr("放送用データ(*****Tp.csv)のあるフォルダー：")};
  const std::array<QString, 2> openers{tr("上記運賃データの場所をエクスプローラで開く"),
                                       tr("上記放送用データの場所をエクスプローラで開く")};
  for (int i = 0; i < 2; ++i) {
    const int y = 28 + i * 96;
    addLabel(page, labels[i], 12, y, 500);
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
  Check1 = new VbCheckBox(tr("整理券番号自動表示機能を使用"), page);
  Check1->setGeometry(12, 21, 220, 18);
  Check1->setAutoFillBackground(true);
  Check1->resize(Check1->sizeHint().width() + 4, 18);
  Check1->raise();
  addLabel(Frame3, tr("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
           8, 16, 234, 44, true);
  addLabel(Frame3, tr("整理券番号のバックライトカラー(文字色)"), 8, 64, 234);
  const std::array<QString, 3> modes{tr("OFF："), tr("ON1："), tr("ON2：")};
  for (int i = 0; i < 3; ++i) {
    addLabel(Frame3, modes[i], 8 + i * 78, 84, 34, kComboHeight);
    Command5[i] = addColour(Frame3, 40 + i * 78, 84, modes[i]);
    Command5[i]->resize(36, kComboHeight);
  }
  addLabel(Frame3, tr("整理券番号表示設定"), 8, 116, 234);
  Combo2 = addList(Frame3);
  Combo2->setGeometry(8, 134, 234, kComboHeight);
  Check2 = new VbCheckBox(tr("数字が1桁の番号は頭に0を付け足す"), Frame3);
  Check2->setGeometry(8, 166, 234, 18);
  Frame3->setEnabled(false);

  Frame4 = addFrame(page, tr("本体パネル"), 262, 20, 265, 240);
  Option3[0] = addRadio(Frame4, tr("内蔵しているパネルを自動で割り当てる"), 8, 18, 252);
  Option3[1] = addRadio(Frame4, tr("個別に設定する"), 8, 38, 252);
  struct ModeFrame {
    QString caption;
    int builtIn, user;
  };
  const std::array<ModeFrame, 3> modeFrames{
      {{tr("バックライトOFF時の画像："), 7, 6}, {tr("ON1の画像："), 3, 2}, {tr("ON2の画像："), 4, 5}}};
  for (int i = 0; i < 3; ++i) {
    Frame6[i] = addFrame(Frame4, modeFrames[i].caption, 8, 60 + i * 59, 249, 57);
    Option3[modeFrames[i].builtIn] = addRadio(Frame6[i], tr("内蔵"), 8, 16, 60);
    Option3[modeFrames[i].user] = addRadio(Frame6[i], tr("ユーザーパネル"), 72, 16, 140);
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
  Label12->setAutoFillBackground(true);
  QPalette yellow = Label12->palette();
  yellow.setColor(QPalette::Window, colourFromBgr(0x0000FFFF));
  yellow.setColor(QPalette::WindowText, Qt::black);
  Label12->setPalette(yellow);
  Label12->setContentsMargins(4, 3, 4, 3);
}

void frmOption::buildPage2(QGroupBox* page) {
  Frame5[0] = addFrame(page, tr("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
                       6, 20, 521, 108);
  const std::array<QString, 3> colourLabels{tr("背景色："), tr("未発光時の文字色："), tr("発光時の文字色：")};
  for (int i = 0; i < 3; ++i) {
    auto* label = addLabel(Frame5[0], colourLabels[i], 10, 18 + i * 28, 120, kComboHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command8[i] = addColour(Frame5[0], 134, 18 + i * 28, colourLabels[i]);
  }
  addLabel(Frame5[0], tr("プレビュー"), 220, 18, 120);
  // The preview opens no settings box on double-click: it has no support library.
  M_Degit1 = new M_Degit(Frame5[0]);
  M_Degit1->move(220, 36);
  boardSize = new BoardSizeControls(Frame1[1], 8, 234, Frame5[0], QRect(290, 74, 225, 22));

  Frame5[1] = addFrame(page, tr("情報用数字の設定"), 6, 134, 521, 192);
  const std::array<QString, 4> sentences{
      tr("停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。"),
      tr("整理券番号を、  　　　　　　コマ目に表示する。"),
      tr("系統番号を、  　　　　　　コマ目に表示する。"),
      tr("データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。")};
  for (int i = 0; i < 5; ++i) {
    Combo4[i] = addList(Frame5[1]);
    Combo4[i]->setEnabled(false);
  }
  for (int i = 0; i < 4; ++i) {
    Check3[i] = new VbCheckBox(sentences[i], Frame5[1]);
    Check3[i]->setGeometry(8, 20 + i * 27, 440, kComboHeight);
    Check3[i]->resize(Check3[i]->sizeHint().width(), kComboHeight);
  }
  Check3[4] = new VbCheckBox(tr("0から数える"), Frame5[1]);
  Check3[4]->setGeometry(Check3[0]->geometry().right() + 10, 20, 110, kComboHeight);
  Check3[4]->setEnabled(false);
  placeInBlanks(Check3[0], {Combo4[0]});
  placeInBlanks(Check3[1], {Combo4[1]});
  placeInBlanks(Check3[2], {Combo4[2]});
  placeInBlanks(Check3[3], {Combo4[4], Combo4[3]});
  addLabel(Frame5[1],
           tr("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これ"
              "ら情報用数字は運賃の表示よりも優先されます。"),
           8, 132, 505, 52, true);
}

void frmOption::buildPage3(QGroupBox* page) {
  addLabel(page, tr("背景色：", "stop names"), 12, 28, 60, kComboHeight);
  Command9[0] = addColour(page, 76, 28, tr("背景色：", "stop names"));
  addLabel(page, tr("文字色："), 12, 58, 60, kComboHeight);
  Command9[1] = addColour(page, 76, 58, tr("文字色："));
  addLabel(page, tr("フォントオプション："), 12, 96, 300);
  Combo3 = addList(page);
  Combo3->setGeometry(12, 114, 300, kComboHeight);
  Combo3->addItems({tr("ゴシック体"), tr("明朝体"), tr("漢字はゴシック、それ以外は明朝"),
                    tr("漢字は明朝、それ以外はゴシック"), tr("英数字はゴシック、それ以外は明朝")});
  Combo3->setCurrentIndex(-1);
  Check4 = new VbCheckBox(tr("太字（表示の不具合はサポート対象外）"), page);
  Check4->setGeometry(12, 148, 400, 18);
}

void frmOption::buildSoundRow(QWidget* parent, int index, int x, int y, int textWidth) {
  txtSelectSound[index] = addEdit(parent, x, y, textWidth);
  cmdSelectSound[index] = addButton(parent, QStringLiteral("..."), x + textWidth + 4, y, kPickerWidth);
}

void frmOption::buildPage4(QGroupBox* page) {
  addLabel(page, tr("系統設定時のサウンド："), 8, 22, 140, kRowHeight);
  buildSoundRow(page, 0, 150, 22, 340);
  addLabel(page, tr("リセット時のサウンド："), 8, 46, 140, kRowHeight);
  buildSoundRow(page, 1, 150, 46, 340);

  Option5[1] = new WrapButton(tr("送り・戻し時のサウンド..."), page);
  Option5[1]->setGeometry(8, 72, 200, 24);
  Option5[0] = new WrapButton(tr("放送前のサウンド..."), page);
  Option5[0]->setGeometry(212, 72, 200, 24);
  auto* frameGroup = new QButtonGroup(page);
  for (WrapButton* b : Option5) {
    b->setCheckable(true);
    b->setAutoDefault(false);
    frameGroup->addButton(b);
  }

  soundPages = new QStackedWidget(page);
  soundPages->setGeometry(6, 100, 521, 196);
  Frame2[1] = new QGroupBox(tr("送り・戻し時のサウンド"));
  Frame2[0] = new QGroupBox(
      tr("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"));
  soundPages->addWidget(Frame2[1]);
  soundPages->addWidget(Frame2[0]);

  const std::array<QString, 3> flagRows{tr("「1」の場合"), tr("「2」の場合"), tr("「3」の場合")};
  // Step sounds.
  QGroupBox* step = Frame2[1];
  Frame8 = addFrame(step, tr("再生方法"), 6, 16, 509, 52);
  Option6[0] = addRadio(Frame8, tr("同期再生(サウンドが完全に再生された後で運賃切り替え)"), 8, 15, 495, 17);
  Option6[1] = addRadio(Frame8, tr("非同期再生(サウンドを再生しながら運賃切り替え)"), 8, 32, 495, 17);
  Option2[0] = addRadio(step, tr("常に右記のサウンドを鳴らす"), 6, 72, 184, kRowHeight);
  buildSoundRow(step, 7, 194, 72, 286);
  Option2[1] = addRadio<WrapRadioButton>(
      step,
      tr("運賃データ(*.hy3)"
         "の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容"
         "が1～3以外の場合はサウンドは鳴りません）"),
      6, 94, 509, 30);
  Combo1 = addList(step);
  Combo1->resize(60, kComboHeight);
  auto* sentence =
      new BlankSentence(tr("運賃データの                        　　　　　　　　　列目                     "
                           "のデータが、"),
                        {Combo1}, step);
  sentence->setGeometry(24, 126, 190, 66);
  for (int i = 0; i < 3; ++i) {
    addLabel(step, flagRows[i], 222, 126 + i * 22, 70, kRowHeight);
    buildSoundRow(step, 8 + i, 292, 126 + i * 22, 188);
  }

  // Sounds before an announcement.
  QGroupBox* tape = Frame2[0];
  Frame9 = addFrame(tape, tr("再生方法"), 6, 16, 509, 52);
  Option7[0] = addRadio(Frame9, tr("同期再生(サウンドが完全に再生された後で放送開始)"), 8, 15, 495, 17);
  Option7[1] = addRadio(Frame9, tr("非同期再生(サウンドを再生しながら放送開始)"), 8, 32, 495, 17);
  Option2[2] = addRadio(tape, tr("常に右記のサウンドを鳴らす"), 6, 72, 184, kRowHeight);
  buildSoundRow(tape, 3, 194, 72, 286);
  Option2[3] = addRadio<WrapRadioButton>(
      tape,
      tr("放送データ(*.Tp.csv)"
         "内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合は"
         "サウンドは鳴りません）"),
      6, 94, 509, 30);
  for (int i = 0; i < 3; ++i) {
    addLabel(tape, flagRows[i], 24, 126 + i * 22, 70, kRowHeight);
    buildSoundRow(tape, 4 + i, 96, 126 + i * 22, 384);
  }

  addLabel(
      page,
      tr("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承くだ"
         "さい。"),
      8, 298, 517, 30, true);
}

void frmOption::buildPage5(QGroupBox* page) {
  chkUseSeiriPrev = new VbCheckBox(tr("整理券プレビュー機能を使用する"), page);
  chkUseSeiriPrev->setGeometry(8, 22, 300, 18);

  Frame10 = addFrame(page, tr("整理券プラグイン設定"), 6, 44, 521, 150);
  addLabel(Frame10, tr("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："), 8,
           16, 505);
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

  Frame7 = addFrame(page, tr("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), 6,
                    198, 521, 128);
  Option4[0] =
      addRadio(Frame7, tr("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), 8, 18, 505);
  Option4[1] = addRadio(Frame7, tr("システムの日付を使用（系統設定した時点の日付を保持）"), 8, 38, 505);
  addLabel(Frame7,
           tr("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の"
              "日付変更を行いません。"),
           26, 57, 487, 30, true);
  Option4[2] = addRadio(Frame7, tr("右記の日付に固定"), 8, 94, 132, kRowHeight);
  Label10 = addLabel(Frame7, QString(), 144, 94, 96, kRowHeight);
  Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label10->setContentsMargins(0, 0, 3, 0);
  Command7 = addButton(Frame7, tr("日付選択..."), 248, 92, 90, 24);

  for (QGroupBox* f : {Frame10, Frame7}) {
    f->setVisible(false);
    f->setEnabled(false);
  }
}

