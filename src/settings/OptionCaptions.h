// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the options dialog shows for its settings, untranslated, and which of them tell each
// setting. The dialog builds its pages with these texts and zir4tool names the settings with
// them, so both show the same words. Qt Core only: the tool loads no window system.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace OptionCaptions {

// A text in the dialog's translation context; comment tells apart two texts of the same source.
struct Text {
  const char* source;
  const char* comment = nullptr;
};

// The text in the interface's language (the installed translation).
QString tr(const Text& text);

inline constexpr Text kPages[6]{
    Text{QT_TRANSLATE_NOOP("frmOption", "運賃データと放送用データ")},
    Text{QT_TRANSLATE_NOOP("frmOption", "パネルと整理券番号表示")},
    Text{QT_TRANSLATE_NOOP("frmOption", "デジタル部品と情報用数字")},
    Text{QT_TRANSLATE_NOOP("frmOption", "停名の設定")},
    Text{
        QT_TRANSLATE_NOOP("frmOption", "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）")},
    Text{QT_TRANSLATE_NOOP("frmOption", "整理券プレビュー")}};

// Page 0.
inline constexpr Text kText2[2]{
    Text{QT_TRANSLATE_NOOP("frmOption", "運賃データ(*.hy3)のあるフォルダー：")},
    Text{QT_TRANSLATE_NOOP("frmOption", "放送用データ(*****Tp.csv)のあるフォルダー：")}};

// Page 1.
inline constexpr Text kCheck1 = Text{QT_TRANSLATE_NOOP("frmOption", "整理券番号自動表示機能を使用")};
inline constexpr Text kBacklightColour =
    Text{QT_TRANSLATE_NOOP("frmOption", "整理券番号のバックライトカラー(文字色)")};
inline constexpr Text kModes[3]{Text{QT_TRANSLATE_NOOP("frmOption", "OFF：")},
                                Text{QT_TRANSLATE_NOOP("frmOption", "ON1：")},
                                Text{QT_TRANSLATE_NOOP("frmOption", "ON2：")}};
inline constexpr Text kCombo2 = Text{QT_TRANSLATE_NOOP("frmOption", "整理券番号表示設定")};
inline constexpr Text kCheck2 = Text{QT_TRANSLATE_NOOP("frmOption", "数字が1桁の番号は頭に0を付け足す")};
inline constexpr Text kFrame4 = Text{QT_TRANSLATE_NOOP("frmOption", "本体パネル")};
inline constexpr Text kOption3Auto =
    Text{QT_TRANSLATE_NOOP("frmOption", "内蔵しているパネルを自動で割り当てる")};
inline constexpr Text kOption3Each = Text{QT_TRANSLATE_NOOP("frmOption", "個別に設定する")};
inline constexpr Text kFrame6[3]{Text{QT_TRANSLATE_NOOP("frmOption", "バックライトOFF時の画像：")},
                                 Text{QT_TRANSLATE_NOOP("frmOption", "ON1の画像：")},
                                 Text{QT_TRANSLATE_NOOP("frmOption", "ON2の画像：")}};
inline constexpr Text kBuiltIn = Text{QT_TRANSLATE_NOOP("frmOption", "内蔵")};
inline constexpr Text kUserPanel = Text{QT_TRANSLATE_NOOP("frmOption", "ユーザーパネル")};

// Page 2.
inline constexpr Text kFrame5Colours = Text{QT_TRANSLATE_NOOP(
    "frmOption", "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）")};
inline constexpr Text kCommand8[3]{Text{QT_TRANSLATE_NOOP("frmOption", "背景色：")},
                                   Text{QT_TRANSLATE_NOOP("frmOption", "未発光時の文字色：")},
                                   Text{QT_TRANSLATE_NOOP("frmOption", "発光時の文字色：")}};
inline constexpr Text kFrame5Numbers = Text{QT_TRANSLATE_NOOP("frmOption", "情報用数字の設定")};
inline constexpr Text kCheck3[4]{
    Text{QT_TRANSLATE_NOOP("frmOption", "停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。")},
    Text{QT_TRANSLATE_NOOP("frmOption", "整理券番号を、  　　　　　　コマ目に表示する。")},
    Text{QT_TRANSLATE_NOOP("frmOption", "系統番号を、  　　　　　　コマ目に表示する。")},
    Text{QT_TRANSLATE_NOOP("frmOption",
                           "データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。")}};
inline constexpr Text kCountFromZero = Text{QT_TRANSLATE_NOOP("frmOption", "0から数える")};

// Page 3.
inline constexpr Text kCommand9[2]{Text QT_TRANSLATE_NOOP3("frmOption", "背景色：", "stop names"),
                                   Text{QT_TRANSLATE_NOOP("frmOption", "文字色：")}};
inline constexpr Text kCombo3 = Text{QT_TRANSLATE_NOOP("frmOption", "フォントオプション：")};
inline constexpr Text kCheck4 = Text{QT_TRANSLATE_NOOP("frmOption", "太字（表示の不具合はサポート対象外）")};

// Page 4.
inline constexpr Text kRouteSound = Text{QT_TRANSLATE_NOOP("frmOption", "系統設定時のサウンド：")};
inline constexpr Text kResetSound = Text{QT_TRANSLATE_NOOP("frmOption", "リセット時のサウンド：")};
inline constexpr Text kStepSounds = Text{QT_TRANSLATE_NOOP("frmOption", "送り・戻し時のサウンド")};
inline constexpr Text kTapeSounds = Text{QT_TRANSLATE_NOOP(
    "frmOption", "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。")};
inline constexpr Text kHowToPlay = Text{QT_TRANSLATE_NOOP("frmOption", "再生方法")};
inline constexpr Text kOption6[2]{
    Text{QT_TRANSLATE_NOOP("frmOption", "同期再生(サウンドが完全に再生された後で運賃切り替え)")},
    Text{QT_TRANSLATE_NOOP("frmOption", "非同期再生(サウンドを再生しながら運賃切り替え)")}};
inline constexpr Text kOption7[2]{
    Text{QT_TRANSLATE_NOOP("frmOption", "同期再生(サウンドが完全に再生された後で放送開始)")},
    Text{QT_TRANSLATE_NOOP("frmOption", "非同期再生(サウンドを再生しながら放送開始)")}};
inline constexpr Text kAlwaysSound = Text{QT_TRANSLATE_NOOP("frmOption", "常に右記のサウンドを鳴らす")};
inline constexpr Text kStepSoundByColumn = Text{QT_TRANSLATE_NOOP(
    "frmOption",
    "運賃データ(*.hy3)"
    "の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容"
    "が1～3以外の場合はサウンドは鳴りません）")};
inline constexpr Text kTapeSoundByFlag = Text{
    QT_TRANSLATE_NOOP("frmOption",
                      "放送データ(*.Tp.csv)"
                      "内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合は"
                      "サウンドは鳴りません）")};
inline constexpr Text kCombo1 = Text{QT_TRANSLATE_NOOP(
    "frmOption",
    "運賃データの                        　　　　　　　　　列目                     のデータが、")};
inline constexpr Text kFlagRows[3]{Text{QT_TRANSLATE_NOOP("frmOption", "「1」の場合")},
                                   Text{QT_TRANSLATE_NOOP("frmOption", "「2」の場合")},
                                   Text{QT_TRANSLATE_NOOP("frmOption", "「3」の場合")}};

// Page 5.
inline constexpr Text kChkUseSeiriPrev =
    Text{QT_TRANSLATE_NOOP("frmOption", "整理券プレビュー機能を使用する")};
inline constexpr Text kFrame10 = Text{QT_TRANSLATE_NOOP("frmOption", "整理券プラグイン設定")};
inline constexpr Text kTxtSeiriPlgDir = Text{QT_TRANSLATE_NOOP(
    "frmOption", "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：")};
inline constexpr Text kFrame7 = Text{
    QT_TRANSLATE_NOOP("frmOption", "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）")};
inline constexpr Text kOption4[3]{
    Text{QT_TRANSLATE_NOOP("frmOption", "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）")},
    Text{QT_TRANSLATE_NOOP("frmOption", "システムの日付を使用（系統設定した時点の日付を保持）")},
    Text{QT_TRANSLATE_NOOP("frmOption", "右記の日付に固定")}};

// The setting of the control name ("Command5(0)", "Option3(7)", the names of the settings
// file's fields) as the dialog tells it, in the interface's language: its page, the frames it
// lies in and its own caption or label, joined by " / ". Where a list fills a blank of a
// sentence, that blank reads "[…]", as does the end of an option's caption for the field the
// option names beside it. Empty for a name the dialog has no setting of.
QString caption(const QString& control);

// Every control name caption() knows, in the dialog's order.
QList<QString> controls();

// The blanks of a caption: runs of two or more spaces (ASCII or ideographic) where the dialog
// puts a list, as [start, end) pairs.
QList<std::pair<int, int>> blanks(const QString& caption);

}  // namespace OptionCaptions
