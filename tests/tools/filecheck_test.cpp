// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include "ToolRun.h"
#include "formats/TapeScript.h"
#include "settings/mdlIniIo.h"
#include "support/Cp932.h"

namespace {

// Checks what zir4tool's check and dump commands say about announcement tapes, ticket plug-ins and
// the settings file. Most cases go through checkBytes, which writes bytes to a temporary file and
// runs check on it; the rest use the sample files. Code 0 stands for an accepted file and 1 for a
// refused one, and the message must lead to the faulty place. The settings tests start from
// unusualSettings, encode it with the program's codec, and either look for its values in the dump
// or damage them one at a time.
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples/");

// The name matters as much as the bytes, because the tool tells the kind of file by it. The
// temporary folder goes away on return, so only the exit code and the captured output are left to
// examine.
ToolRun checkBytes(const QString& name, const QByteArray& bytes) {
  QTemporaryDir dir;
  writeFile(dir.filePath(name), bytes);
  return tool({"check", dir.filePath(name)});
}

}  // namespace

// Driving a sample trip from its tape alone: the stepping lines take the bus from the
// README's starting section to the last stop.
TEST(Zir4ToolTape, SampleScriptsStepFromTheStartingSectionToTheLastStop) {
  // One step is needed for each section after the starting one: 20 - 1 = 19 for route 12, 301 - 1
  // = 300 for route 2401, and 14 - 4 = 10 for route 7, which starts at section 4.
  const struct {
    const char* route;
    int stops, section;
  } routes[] = {{"12", 20, 1}, {"2401", 301, 1}, {"7", 14, 4}};
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    const QString path = kSamples + r.route + "tp.csv";
    const ToolRun checked = tool({"check", path});
    EXPECT_EQ(checked.code, 0) << checked.err.toStdString();
    const mdlM_Tape::ScriptReadResult script = mdlM_Tape::readScript(readFile(path));
    ASSERT_TRUE(script.ok());
    int steps = 0;
    bool quotedComma = false;
    for (const auto& line : script.lines) {
      steps += line.StepFlag == 1;
      // A comma can be in the text only if the field was quoted, so each sample also has to prove
      // that quoting is read.
      quotedComma |= line.Text.contains(',');
    }
    EXPECT_EQ(steps, r.stops - r.section);
    EXPECT_TRUE(quotedComma);
  }
}

TEST(Zir4ToolTape, RefusalsNameTheLineAndField) {
  // Lines and fields count from 1, offsets from 0. The line "ok,1,2" with its line end takes 8
  // bytes, so the next line starts at offset 8, and after "ab" the unreadable byte stands at 10.
  // The offset is thus counted from the start of the file, not of the line.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* expected;
  } cases[] = {
      {"flag not a number", Cp932::encode("次は、本町です。,1,2\r\n次は、西浜です。,x,2\r\n"),
       "2 行目, 項目 2"},
      {"last line short of a field", Cp932::encode("次は、本町です。,1,2\r\n次は、西浜です。,1\r\n"),
       "2 行目, 項目 3"},
      {"byte the code page cannot read", "ok,1,2\r\nab\x81\x20,0,0\r\n", "2 行目 (オフセット 10): Shift_JIS"},
      {"the first byte cannot be read", "\x81\x20,0,0\r\n", "1 行目 (オフセット 0): Shift_JIS"},
      {"lead byte at the end", "ok,1,2\r\n\x81", "2 行目 (オフセット 8)"},
      {"empty", "", "1 行もありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = checkBytes("5tp.csv", c.bytes);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
  }
  // The quoted text holds a comma and still counts as one field, leaving the three that a line
  // needs.
  EXPECT_EQ(checkBytes("5TP.CSV", Cp932::encode("\"a, b\",1,2\r\n")).code,
            0);  // names are told apart case-blind
}

// Only a step flag of 1 steps, and only sound numbers 1 to 3 play; the empty line is a position.
TEST(Zir4ToolTape, SummaryCountsSteppingLinesAndEachSound) {
  // Whatever follows a Ctrl-Z is not read, so it cannot be refused either.
  const ToolRun r =
      checkBytes("5tp.csv", "a,1,2\r\nb,0,1\r\nc,1,3\r\nd,1,2\r\ne,2,4\r\n\r\n\x1A\x81\x20\r\n");
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  // The lines a to e and the empty one make 6. Lines a, c and d have step flag 1, which makes 3;
  // the 2 of line e does not count. The sounds are 2, 1, 3, 2 and 4, so sound 1 has one line,
  // sound 2 has two and sound 3 has one, while 4 is left out.
  EXPECT_TRUE(r.out.contains(
      QStringLiteral("放送台本、6 行 (運賃を送る行 3、放送前サウンド 1: 1 行, 2: 2 行, 3: 1 行)").toUtf8()))
      << r.out.toStdString();
}

TEST(Zir4ToolPlugin, SamplePluginsPassAndBrokenOnesSayWhere) {
  const struct {
    const char* name;
    const char* summary;
  } samples[] = {
      {"plugins/plain_ticket.4SP", "プレビュー 216 × 92、会社名 1 件、描画項目 11 個 (うちバーコード 0)"},
      {"plugins/barcode_ticket.4SP", "プレビュー 220 × 93、会社名 3 件、描画項目 13 個 (うちバーコード 2)"},
  };
  for (const auto& sample : samples) {
    const ToolRun r = tool({"check", kSamples + sample.name});
    EXPECT_EQ(r.code, 0) << sample.name << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QByteArray("整理券プラグイン、") + sample.summary)) << r.out.toStdString();
  }
  // The text breaks off after a key, so the JSON itself is at fault and the message gives a
  // position in bytes. The case further down is sound JSON with a wrong type, and there the
  // message names the field.
  const ToolRun notJson = checkBytes("x.4SP", "{\"format\": ");
  EXPECT_EQ(notJson.code, 1);
  EXPECT_TRUE(notJson.err.contains("byte")) << notJson.err.toStdString();
  QByteArray bad = readFile(kSamples + "plugins/plain_ticket.4SP");
  // This depends on the exact spelling in the sample. If the text were not found, the plug-in
  // would stay valid and the expected code 1 would not come.
  bad.replace("\"previewWidth\": 216", "\"previewWidth\": \"wide\"");
  const ToolRun wrongField = checkBytes("x.4sp", bad);
  EXPECT_EQ(wrongField.code, 1);
  EXPECT_TRUE(wrongField.err.contains("previewWidth")) << wrongField.err.toStdString();
}

namespace {

// Settings that are valid but hard to carry over: a Japanese path, quotes and a backslash that
// JSON must escape, negative numbers, colours with leading zeros, and the last places of the
// colour and digit lists. The refusal cases build on these too, so the records must pass the check
// as they stand.
mdlIniIo::IniRecords unusualSettings() {
  mdlIniIo::IniRecords r;
  r.options.Text2[0] = "/home/運転士/運賃";
  r.options.Text2[1] = "\"quoted\"\\path";
  r.options.Command5[1] = 0x00123456;
  r.options.Combo2 = 11;
  r.options.select(OptionArray::Option3, 1);
  r.options.Combo3 = -1;
  r.options.txtSelectSound[10] = "step3.mid";
  r.options.Label10 = "2026/12/20";
  r.options.CustColors[16] = 0x00ABCDEF;
  r.ctrl.HScroll1 = {2000, 0};
  r.ctrl.Check4 = 1;
  r.form.left = -300;
  r.degit[31].FillZero = 1;
  r.degit[0].Shift = -2;
  return r;
}

}  // namespace

// The dump is read with the program's own codec: every field lands under its control's name.
TEST(Zir4ToolSettings, DumpNamesEveryFieldByItsControl) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Zir4.in4"), mdlIniIo::encode(unusualSettings()));
  const ToolRun r = tool({"dump", dir.filePath("Zir4.in4")});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
  const QJsonObject o = json["frmOption"].toObject(), ctl = json["frmCtl"].toObject(),
                    f1 = json["Form1"].toObject();
  EXPECT_EQ(o["Text2(0)"].toString(), "/home/運転士/運賃");
  EXPECT_EQ(o["Text2(1)"].toString(), "\"quoted\"\\path");
  // Colours are written as texts of eight hexadecimal digits, so the leading zeros are kept.
  EXPECT_EQ(o["Command5(1)"].toString(), "0x00123456");
  EXPECT_EQ(o["Combo2"].toInt(), 11);
  // Button 1 was chosen, so button 0 of the same group must read as off.
  EXPECT_EQ(o["Option3(0)"].toBool(), false);
  EXPECT_EQ(o["Option3(1)"].toBool(), true);
  EXPECT_EQ(o["Combo3"].toInt(), -1);
  EXPECT_EQ(o["txtSelectSound(10)"].toString(), "step3.mid");
  EXPECT_EQ(o["Option7(0)"].toBool(), true);
  EXPECT_EQ(o["Label10"].toString(), "2026/12/20");
  EXPECT_EQ(o.size(), 61);  // blocks 1 to 6
  EXPECT_EQ(ctl["HScroll1(0)"].toInt(), 2000);
  EXPECT_EQ(ctl["Check4"].toInt(), 1);
  EXPECT_EQ(f1["Left"].toInt(), -300);
  // Digits are numbered from 1 in the dump although the array starts at 0: degit[0] is Degit(1)
  // and degit[31] is Degit(32). The dialog's controls keep their index from 0.
  EXPECT_EQ(f1["Degit(1).Shift"].toInt(), -2);
  EXPECT_EQ(f1["Degit(32).FillZero"].toInt(), 1);
  // The custom colours and the digit count stand at the top of the JSON, not under a window's
  // name.
  EXPECT_EQ(json["CustColors"].toArray().size(), 17);
  EXPECT_EQ(json["CustColors"].toArray()[16].toString(), "0x00ABCDEF");
  EXPECT_EQ(json["DegitCount"].toInt(), 32);

  // Beside the values, the dialog's own words for each of its settings, one for every field.
  const QJsonObject captions = json["captions"].toObject()["frmOption"].toObject();
  // QJsonObject returns its keys sorted, so equal lists mean that each field has a caption and no
  // caption lacks a field.
  EXPECT_EQ(captions.keys(), o.keys());
  QSet<QString> distinct;
  for (const QString& name : captions.keys()) {
    EXPECT_FALSE(captions[name].toString().isEmpty()) << name.toStdString();
    distinct << captions[name].toString();
  }
  // The set drops repeated texts; an equal size shows that no two settings share a caption.
  EXPECT_EQ(distinct.size(), captions.size());
  EXPECT_EQ(captions["Command5(0)"].toString(),
            "パネルと整理券番号表示 / 整理券番号のバックライトカラー(文字色) / OFF：");
  EXPECT_EQ(captions["Option3(7)"].toString(),
            "パネルと整理券番号表示 / 本体パネル / バックライトOFF時の画像： / 内蔵");
  // Two lists stand in one sentence: each caption marks its own blank.
  EXPECT_EQ(captions["Combo4(4)"].toString(),
            "デジタル部品と情報用数字 / 情報用数字の設定 / データの […] 列目の値を、 コマ目に表示する。");
  EXPECT_EQ(captions["Combo4(3)"].toString(),
            "デジタル部品と情報用数字 / 情報用数字の設定 / データの 列目の値を、 […] コマ目に表示する。");

  const ToolRun checked = tool({"check", dir.filePath("Zir4.in4")});
  EXPECT_EQ(checked.code, 0) << checked.err.toStdString();
  EXPECT_TRUE(checked.out.contains("「/home/運転士/運賃」")) << checked.out.toStdString();
}

TEST(Zir4ToolSettings, RefusesFilesTheProgramCannotLoad) {
  const QByteArray good = mdlIniIo::encode(unusualSettings());
  // Changes one thing in a fresh copy and encodes it. The encoder writes the wrong value as it is,
  // so the refusal comes from the check.
  auto with = [](auto change) {
    mdlIniIo::IniRecords r = unusualSettings();
    change(r);
    return mdlIniIo::encode(r);
  };
  // The first text is a path of 17 bytes in Shift_JIS: 7 single-byte characters and 5 of two
  // bytes. It follows a length of two bytes, hence offset 2, and a file cut to 10 bytes holds only
  // 8 of it. Combo2 accepts 11, the value in the base records, so 12 is the first position past
  // its list; -1 is accepted too, as Combo3 shows.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* expected;
  } cases[] = {
      {"cut short", good.left(good.size() - 1), "ビットの項目の途中で終わっています"},
      {"no bytes", QByteArray(), "オフセット 0: ファイルが 16 ビットの項目の途中で終わっています"},
      {"negative text length",
       [] {
         QByteArray b = mdlIniIo::encode(unusualSettings());
         // The length is a signed 16-bit number with the low byte first, so FE FF reads as -2.
         b[0] = '\xFE';  // the first text's length: -2
         b[1] = '\xFF';
         return b;
       }(),
       "オフセット 0: 文字列の長さが負の値 -2 です"},
      {"text past the end", good.left(10), "オフセット 2: 17 バイトの文字列がファイルの終わりを越えています"},
      {"list position past its list", with([](auto& r) { r.options.Combo2 = 12; }),
       "(frmOption.Combo2): 値 12"},
      {"list position below -1", with([](auto& r) { r.options.Combo4[4] = -2; }),
       "(frmOption.Combo4(4)): 値 -2"},
      {"check box state 3", with([](auto& r) { r.options.Check4 = 3; }), "(frmOption.Check4)"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = checkBytes("Zir4.in4", c.bytes);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
  }
  writeFile(dir.filePath("cut.in4"), good.left(200));
  const ToolRun dumped = tool({"dump", dir.filePath("cut.in4")});
  EXPECT_EQ(dumped.code, 1);
  // A file that breaks off halfway must not leave half a dump behind: nothing is written until the
  // whole file has been read.
  EXPECT_TRUE(dumped.out.isEmpty());
  // A route file is no settings file, and dump refuses it with the same code.
  EXPECT_EQ(tool({"dump", kSamples + "12.hy3"}).code, 1);
  // The control panel moves a slider value it cannot show to the slider's end: no refusal.
  EXPECT_EQ(checkBytes("Zir4.in4", with([](auto& r) { r.ctrl.HScroll1[0] = -5; })).code, 0);
  // Bytes after the layout are not read by the program, and said so.
  const ToolRun trailing = checkBytes("Zir4.in4", good + "xy");
  EXPECT_EQ(trailing.code, 0);
  EXPECT_TRUE(trailing.out.contains("末尾の 2 バイト")) << trailing.out.toStdString();
}
