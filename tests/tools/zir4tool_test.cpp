// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "FareCsv.h"
#include "Hy3Check.h"
#include "ToolRun.h"
#include "support/Cp932.h"

namespace {

// Tests the tool's export, import, check and dump commands by their exit codes, their messages and
// the files they leave. Input is built in memory as CSV rows or raw fare records, written to a
// temporary folder and passed to tool(); some tests call the readers directly to look at single
// records. The exit code is 0 for success, 1 for a refusal or failure and 2 for wrong use.
// Messages give a line and column for CSV and a byte offset for fare files, so the expected places
// below depend on the exact layout the helpers produce.
const QString kSamples = QStringLiteral(ZIR4_DATA_DIR "/samples/");

// A CSV row of the 152 columns: name, ticket number, then Data(1..150) with the given start.
QByteArray row(const QByteArray& name, int ticket, std::initializer_list<int> data = {}) {
  // The name goes in as it is, without quoting, so callers can pass quoted, broken or non-UTF-8
  // text on purpose.
  QByteArray r = name + ',' + QByteArray::number(ticket);
  int k = 0;
  // Values not given are filled with zeros up to 150. With {180, -1} the row gets those two and
  // then 148 zeros, which makes 1 + 1 + 150 = 152 columns.
  for (int v : data) r += ',' + QByteArray::number(v), ++k;
  for (; k < 150; ++k) r += ",0";
  return r + '\n';
}

// Two bytes, low byte first, on any host: 302 gives 2E 01 and -3 gives FD FF.
QByteArray le16(int v) {
  char b[2];
  qToLittleEndian<qint16>(qint16(v), b);
  return QByteArray(b, 2);
}

// One .hy3 record with raw name bytes.
QByteArray hy3Record(const QByteArray& name, int ticket = 1) {
  // A record is a two-byte name length, the name, a two-byte ticket number and 150 two-byte
  // values, so 304 bytes plus the name. "A" takes 305 bytes and "BB" 306, which the offsets
  // expected in the check tests are built on.
  QByteArray r = le16(int(name.size())) + name + le16(ticket);
  for (int k = 0; k < 150; ++k) r += le16(k);
  return r;
}

}  // namespace

// The committed fare files are exactly what import makes of their CSV sources, and export
// gives those sources back.
TEST(Zir4ToolSamples, FareFilesMatchTheirSourcesBothWays) {
  // The stop counts are written out here and not read from the files, so a source and a fare file
  // that lost the same row together would still be noticed.
  const struct {
    const char* route;
    int stops;
  } routes[] = {{"12", 20}, {"2401", 301}, {"7", 14}};
  QTemporaryDir dir;
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    const QString csv = kSamples + r.route + ".csv", hy3 = kSamples + r.route + ".hy3";
    const QString made = dir.filePath(QString(r.route) + ".hy3");
    // Imports into the temporary folder, so the committed fare file is only compared and never
    // overwritten.
    ASSERT_EQ(tool({"import", csv, made}).code, 0);
    EXPECT_EQ(readFile(made), readFile(hy3))
        << "run: zir4tool import " << r.route << ".csv " << r.route << ".hy3";

    const ToolRun exported = tool({"export", hy3});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, readFile(csv));

    // check must report the same number of stops for the fare file and for its CSV source.
    for (const QString& file : {hy3, csv}) {
      const ToolRun checked = tool({"check", file});
      EXPECT_EQ(checked.code, 0);
      EXPECT_TRUE(checked.out.contains(QStringLiteral("停留所 %1 件").arg(r.stops).toUtf8()))
          << checked.out.toStdString();
    }
  }
}

TEST(Zir4ToolSamples, TheLongRouteFillsTheWholeTable) {
  const Hy3Check::Result table = Hy3Check::read(readFile(kSamples + "2401.hy3"));
  ASSERT_FALSE(table.problem);
  // The route has 301 stops, the most a table can hold, so this also proves that the upper limit
  // itself is accepted.
  ASSERT_EQ(table.records.size(), size_t(DataIo::kMaxStops));
  // Names of seven or more characters scroll; the short route has several.
  const Hy3Check::Result shortRoute = Hy3Check::read(readFile(kSamples + "12.hy3"));
  int scrolling = 0;
  // Adds 1 for each name of at least seven characters, counted in QString units and not in
  // Shift_JIS bytes.
  for (const auto& r : shortRoute.records) scrolling += r.Chimei.size() >= 7;
  EXPECT_GE(scrolling, 3);
}

TEST(Zir4ToolImport, NamesThatNeedQuotingSurviveARoundTrip) {
  QTemporaryDir dir;
  // Mixes what spreadsheets write: a byte order mark, CRLF after the header and the first row, and
  // bare LF after the others. The third name holds a line break inside its quotes, which must not
  // end the row.
  const QByteArray csv = "\xEF\xBB\xBF" + FareCsv::header().replace("\n", "\r\n") +
                         row("\"駅前, 北口\"", 1, {180, -1}).replace("\n", "\r\n") +
                         row("\"\"\"本町\"\" 二丁目\"", 2, {-32768, 32767}) + row("\"改行\n入り\"", 3) +
                         row(" 空白 ", 4) + row("", 5);
  writeFile(dir.filePath("in.csv"), csv);
  ASSERT_EQ(tool({"import", dir.filePath("in.csv"), dir.filePath("out.hy3")}).code, 0);

  const Hy3Check::Result table = Hy3Check::read(readFile(dir.filePath("out.hy3")));
  ASSERT_FALSE(table.problem);
  ASSERT_EQ(table.records.size(), 5u);
  EXPECT_EQ(table.records[0].Chimei, "駅前, 北口");
  // data() counts from 1, so data(2) is the second value of {180, -1}.
  EXPECT_EQ(table.records[0].data(2), -1);
  EXPECT_EQ(table.records[1].Chimei, "\"本町\" 二丁目");
  // -32768 and 32767 are the ends of the 16-bit range and must be accepted; the refusal test below
  // goes one step past each.
  EXPECT_EQ(table.records[1].data(1), -32768);
  EXPECT_EQ(table.records[2].Chimei, "改行\n入り");
  // Spaces around a name are part of it and are not trimmed.
  EXPECT_EQ(table.records[3].Chimei, " 空白 ");
  EXPECT_EQ(table.records[4].Chimei, "");

  const ToolRun exported = tool({"export", dir.filePath("out.hy3")});
  writeFile(dir.filePath("again.csv"), exported.out);
  ASSERT_EQ(tool({"import", dir.filePath("again.csv"), dir.filePath("again.hy3")}).code, 0);
  // The two fare files are compared and not the CSV texts, because the input's byte order mark and
  // CRLF are no part of the stored table.
  EXPECT_EQ(readFile(dir.filePath("again.hy3")), readFile(dir.filePath("out.hy3")));
}

// Every refusal names its line and column, and leaves an existing output file as it was.
TEST(Zir4ToolImport, RefusesBadInputWithItsPlaceAndWritesNothing) {
  QByteArray many = FareCsv::header();
  for (int i = 1; i <= 302; ++i) many += row("停留所", i);
  QByteArray shortRow = FareCsv::header() + row("a", 1);
  shortRow.chop(3);  // drops ",0" and the line end: 151 columns
  shortRow += '\n';
  const struct {
    const char* what;
    QByteArray csv;
    const char* expected;  // in the message
  } cases[] = {
      {"name CP932 cannot hold", FareCsv::header() + row("a", 1) + row("雪\xE2\x98\x83", 2),
       "行 3, 列 1 (「停留所名」)"},
      {"value above 16 bits", FareCsv::header() + row("a", 1, {0, 0, 0, 0, 32768}), "行 2, 列 7 (「5」)"},
      {"value below 16 bits", FareCsv::header() + row("a", -32769), "行 2, 列 2 (「整理券番号」)"},
      {"huge number", FareCsv::header() + row("a", 1, {0, 0}).replace(",0,0,", ",99999999999999999999999,0,"),
       "行 2, 列 3 (「1」)"},
      {"not a number", FareCsv::header() + row("a", 1).replace(",1,", ",1x,"), "行 2, 列 2"},
      {"empty value", FareCsv::header() + row("a", 1).replace(",1,", ",,"), "行 2, 列 2"},
      {"too few columns", shortRow, "行 2: 列が 151 個"},
      {"too many columns", FareCsv::header() + row("a,b", 1), "行 2: 列が 153 個"},
      {"more than 301 rows", many, "行 303: 停留所が 301 件を超えています"},
      {"wrong header", FareCsv::header().replace(",7,", ",x,") + row("a", 1), "行 1, 列 9 (「7」)"},
      {"header one column short", FareCsv::header().replace(",150\n", "\n") + row("a", 1),
       "行 1: 見出しの列が 151 個"},
      {"no header", QByteArray(), "行 1: 見出し"},
      {"no rows", FareCsv::header(), "行 2: 停留所の行が 1 行もありません"},
      {"unclosed quote", FareCsv::header() + row("a", 1) + "\"open,1", "行 3, 列 1"},
      {"text after a quote", FareCsv::header() + row("\"a\"b", 1), "行 2, 列 1"},
      {"not UTF-8", FareCsv::header() + row("a", 1) + row("\x96\x7b\x92\xac", 2), "行 3: UTF-8"},
  };
  QTemporaryDir dir;
  const QString out = dir.filePath("out.hy3");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so every refusal meets an existing output file it could damage.
    writeFile(out, "old");
    writeFile(dir.filePath("in.csv"), c.csv);
    const ToolRun r = tool({"import", dir.filePath("in.csv"), out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
    EXPECT_EQ(readFile(out), "old");
    // The two files are in.csv and out.hy3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);     // no temporary file left behind
    const ToolRun checked = tool({"check", dir.filePath("in.csv")});  // check finds the same problem
    EXPECT_EQ(checked.code, 1);
    // The whole text is equal, so check and import must word the problem and name the file in the
    // same way.
    EXPECT_EQ(checked.err, r.err);
  }
}

TEST(Zir4ToolImport, TheLastRowNeedsNoLineEnd) {
  QByteArray csv = FareCsv::header() + row("a", 1) + row("\"b\"", 2, {7});
  // Drops the final line feed, so the last value ends at the end of the file and must still count
  // as a complete field.
  csv.chop(1);
  const FareCsv::ReadResult table = FareCsv::read(csv);
  ASSERT_FALSE(table.problem) << table.problem->text().toStdString();
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_EQ(table.records[1].Chimei, "b");
  EXPECT_EQ(table.records[1].data(1), 7);
}

// The refusal names the first character Shift_JIS has no code for, as it is and by code point.
TEST(Zir4ToolImport, ANameShiftJisCannotHoldNamesItsCharacter) {
  // The last name has two characters that cannot be written, and only the bus, which comes first,
  // is reported. QString keeps it as two 16-bit units, which have to be joined to give U+1F68C.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"雪\xE2\x98\x83", "「☃」(U+2603)"},
      {"caf\xC3\xA9", "「é」(U+00E9)"},                     // padded to four digits
      {"a\xF0\x9F\x9A\x8C\xE2\x98\x83", "「🚌」(U+1F68C)"},  // a pair of surrogates, first of two
  };
  // Calls the reader directly to compare the entire problem text, without the file name the
  // command puts into its message.
  for (const auto& c : cases) {
    const FareCsv::ReadResult table = FareCsv::read(FareCsv::header() + row(c.name, 1));
    ASSERT_TRUE(table.problem) << c.name;
    EXPECT_EQ(table.problem->text().toStdString(),
              QStringLiteral("行 2, 列 1 (「停留所名」): %1 は Shift_JIS で書けない文字です")
                  .arg(QString::fromUtf8(c.expected))
                  .toStdString());
  }
}

TEST(Zir4ToolCheck, FareFileProblemsGiveTheirOffsetAndRecord) {
  // The count takes bytes 0 and 1 and the record "A" bytes 2 to 306, so record 2 starts at 307 and
  // its name at 309. In "x\x81\x20" the x is at 309 and the bad pair starts at 310; a lone \x81 is
  // at 309 itself. Cutting the file at 2 + 305 = 307 bytes ends it just where record 2 should
  // begin.
  const QByteArray good = le16(2) + hy3Record("A") + hy3Record("BB");
  const struct {
    const char* what;
    QByteArray bytes;
    const char* expected;
  } cases[] = {
      {"no count", QByteArray("\x01", 1), "オフセット 0 (件数)"},
      {"zero stops", le16(0), "件数が 0 です"},
      {"negative count", le16(-3) + hy3Record("A"), "件数が -3 です"},
      {"more than 301", le16(302), "302"},
      {"ends inside record 2", good.left(good.size() - 1), "(停留所 2)"},
      {"ends before record 2", good.left(2 + 305), "オフセット 307 (停留所 2)"},
      {"name not Shift_JIS", le16(2) + hy3Record("A") + hy3Record("x\x81\x20"), "オフセット 310 (停留所 2)"},
      {"lead byte ends the name", le16(2) + hy3Record("A") + hy3Record("\x81"), "オフセット 309 (停留所 2)"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same name is reused, so each case replaces the bytes of the one before.
    writeFile(dir.filePath("9.hy3"), c.bytes);
    const ToolRun checked = tool({"check", dir.filePath("9.hy3")});
    EXPECT_EQ(checked.code, 1);
    EXPECT_TRUE(checked.err.contains(QString::fromUtf8(c.expected))) << checked.err.toStdString();
    // Export refuses the same files and prints no partial table.
    const ToolRun exported = tool({"export", dir.filePath("9.hy3")});
    // Export has to read the whole table before it prints, since a problem in record 2 would
    // otherwise come after the row of record 1.
    EXPECT_EQ(exported.code, 1);
    EXPECT_TRUE(exported.out.isEmpty());
  }
  // Bytes after the last counted record are tolerated: the table is still usable, so the exit code
  // is 0 and the four extra bytes are only mentioned.
  writeFile(dir.filePath("9.hy3"), good + "junk");
  const ToolRun checked = tool({"check", dir.filePath("9.hy3")});
  EXPECT_EQ(checked.code, 0);
  EXPECT_TRUE(checked.out.contains(
      QStringLiteral("停留所 2 件 (「A」〜「BB」)、区間 1〜1 で使えます、末尾の 4 バイトは読まれません")
          .toUtf8()))
      << checked.out.toStdString();
  const ToolRun exported = tool({"export", dir.filePath("9.hy3")});
  EXPECT_EQ(exported.code, 0);
  // Three line ends: the header and two stops.
  EXPECT_EQ(exported.out.count('\n'), 3);
  // The note goes to standard error, so standard output stays pure CSV and can be redirected to a
  // file.
  EXPECT_TRUE(exported.err.contains("末尾の 4 バイト")) << exported.err.toStdString();
}

// Byte sequences that decode but would be written back differently cannot round-trip, so
// the check refuses them instead of letting export and import change the file.
TEST(Zir4ToolCheck, RefusesNamesThatWouldNotComeBackAsTheSameBytes) {
  const QByteArray nec = "\xED\x40";  // an NEC-selected IBM extension: the same character as FA 5C
  const QString text = Cp932::decode(nec);
  // The bytes decode without a replacement character, so the refusal below can only come from
  // comparing them with what encoding gives back.
  ASSERT_FALSE(text.contains(QChar(0xFFFD)));
  // Which bytes come back depends on the converter in use. If it returns ED 40 unchanged, the name
  // does round-trip and there is nothing to refuse.
  if (Cp932::encode(text) == nec) GTEST_SKIP() << "this converter writes ED 40 back as it is";
  const Hy3Check::Result r = Hy3Check::read(le16(1) + hy3Record(nec));
  ASSERT_TRUE(r.problem);
  // Two bytes of count and two of name length come first, so offset 4 is the first byte of the
  // name.
  EXPECT_EQ(r.problem->offset, 4);
}

TEST(Zir4ToolCommandLine, WrongUseAndUnreadableFiles) {
  // Missing arguments and unknown commands are wrong use, exit 2, while asking for help is a
  // success.
  EXPECT_EQ(tool({}).code, 2);
  EXPECT_EQ(tool({"export"}).code, 2);
  EXPECT_EQ(tool({"import", "a.csv"}).code, 2);
  EXPECT_EQ(tool({"frobnicate", "x"}).code, 2);
  EXPECT_EQ(tool({"help"}).code, 0);

  QTemporaryDir dir;
  const ToolRun missing = tool({"check", dir.filePath("none.hy3")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains("none.hy3: ")) << missing.err.toStdString();
  // A folder exists but cannot be read as a file, so it is a failure with exit 1 and not wrong
  // use.
  EXPECT_EQ(tool({"export", dir.path()}).code, 1);
  {
    // Read, it would pass as a fare table with trailing bytes.
    QFile huge(dir.filePath("huge.hy3"));
    // The inner scope closes the file before check opens it, and frees the name huge for the
    // result below.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One whole valid record, 307 bytes with the count, so the contents give no other reason for a
    // refusal than the size.
    huge.write(le16(1) + hy3Record("A"));
    ASSERT_TRUE(huge.resize(qint64(65) << 20));  // sparse: costs no disk
  }
  const ToolRun huge = tool({"check", dir.filePath("huge.hy3")});
  EXPECT_EQ(huge.code, 1);
  EXPECT_TRUE(huge.out.isEmpty()) << huge.out.toStdString();
  EXPECT_TRUE(huge.err.contains("大きすぎます")) << huge.err.toStdString();
  writeFile(dir.filePath("notes.txt"), "x");
  // check picks the kind of file by its name; one it does not recognise is refused with exit 1,
  // not treated as a fare table.
  EXPECT_TRUE(tool({"check", dir.filePath("notes.txt")}).err.contains("名前から分かりません"));
  EXPECT_EQ(tool({"check", dir.filePath("notes.txt")}).code, 1);
  // A folder that cannot be written to: the import reports it.
  writeFile(dir.filePath("in.csv"), FareCsv::header() + row("a", 1));
  EXPECT_EQ(tool({"import", dir.filePath("in.csv"), dir.filePath("no/such/dir/out.hy3")}).code, 1);
  // Swapped or repeated arguments leave the source as it was.
  EXPECT_EQ(tool({"import", dir.filePath("in.csv"), dir.path() + "/./in.csv"}).code, 1);
  // The output was spelled with "/./", so comparing the two path strings as typed would not show
  // that source and target are the same file.
  EXPECT_EQ(readFile(dir.filePath("in.csv")), FareCsv::header() + row("a", 1));
}

// Output that never arrives (a full disk) fails the command with a message, whether it is
// lost at a write or at the final flush.
TEST(Zir4ToolOutput, ALostWriteIsReportedWithExit1) {
  QTemporaryDir dir;
  writeFile(dir.filePath("Zir4.in4"), QByteArray());
  // The long export overflows the write buffer and fails during a write. The short outputs fit
  // into it, so their loss shows only when the buffer is flushed at the end.
  const QStringList commands[] = {
      {"export", kSamples + "2401.hy3"},  // larger than the write buffer
      {"export", kSamples + "7.hy3"},
      {"check", kSamples + "12.hy3"},
      {"help"},
  };
  for (const QStringList& args : commands) {
    SCOPED_TRACE(args.join(' ').toStdString());
    // /dev/full can be opened for writing, but every write that reaches it fails as on a full
    // disk.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    // Calls run() directly, because the test has to supply its own device as standard output while
    // it collects the message in a buffer.
    EXPECT_EQ(Zir4Tool::run(args, full, err), 1);
    EXPECT_TRUE(QString::fromUtf8(err.data()).contains("標準出力: 書き出せませんでした"))
        << err.data().toStdString();
  }
}

// Pipes and devices never end or never stop: they are refused before a byte is read.
TEST(Zir4ToolCommandLine, RefusesWhatIsNotAnOrdinaryFile) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.hy3");
  // Nothing ever writes to this pipe, so a command that opened it for reading in the usual way
  // would wait forever.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QStringList commands[] = {
      {"check", pipe}, {"export", pipe}, {"check", "/dev/zero"}, {"dump", "/dev/zero.in4"}};
  // The link carries the .in4 ending that dump is given while its target is the device, so the
  // kind of file must be judged behind the link.
  QFile::link("/dev/zero", dir.filePath("zero.in4"));
  // Taken by value, since the placeholder path of the dump case is replaced by the link in the
  // temporary folder.
  for (QStringList args : commands) {
    if (args[1] == "/dev/zero.in4") args[1] = dir.filePath("zero.in4");  // a link to the device
    SCOPED_TRACE(args.join(' ').toStdString());
    const ToolRun r = tool(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("通常のファイルではありません")) << r.err.toStdString();
  }
}

// Stop names and paths reach the terminal: their control characters are shown as escapes.
TEST(Zir4ToolOutput, ControlCharactersInMessagesAreEscaped) {
  QTemporaryDir dir;
  // The second name is given with its length of 4, because a plain string would end at the zero
  // byte.
  writeFile(dir.filePath("9.hy3"), le16(2) + hy3Record("A\x1B[2J") + hy3Record(QByteArray("B\0\tC", 4)));
  const ToolRun checked = tool({"check", dir.filePath("9.hy3")});
  // Control characters do not make a name invalid; they are only changed for display, so check
  // still succeeds.
  EXPECT_EQ(checked.code, 0);
  EXPECT_TRUE(checked.out.contains("(「A\\x1B[2J」〜「B\\x00\\x09C」)")) << checked.out.toStdString();
  const ToolRun missing = tool({"check", dir.filePath("no\x1B]0;title\x07.hy3")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains("no\\x1B]0;title\\x07.hy3: ")) << missing.err.toStdString();
  // The cast to uchar lets UTF-8 bytes from 0x80 up pass, which could be negative as plain char.
  // The line feed is the only control character allowed.
  for (const QByteArray& text : {checked.out, missing.err.toUtf8()})
    for (const char c : text) EXPECT_TRUE(uchar(c) >= 0x20 || c == '\n') << int(c);
}

TEST(Zir4ToolCommandLine, HelpNamesEveryCommand) {
  const ToolRun help = tool({"help"});
  EXPECT_EQ(help.code, 0);
  for (const char* command : {"export", "import", "check", "dump"})
    EXPECT_TRUE(help.out.contains(QByteArray("zir4tool ") + command)) << help.out.toStdString();
  // An unknown command prints the usage to standard error, so the user sees the valid commands at
  // once.
  EXPECT_TRUE(tool({"frobnicate"}).err.contains("zir4tool export"));
  EXPECT_TRUE(help.out.contains("zir4tool --version"));
  for (const char* option : {"--version", "-v"}) {
    const ToolRun version = tool({option});
    EXPECT_EQ(version.code, 0) << option;
    // Anchored at both ends, so the output must be this single line and nothing else.
    EXPECT_TRUE(QRegularExpression("^zir4tool \\d+\\.\\d+\\.\\d+\n$").match(QString::fromUtf8(version.out)).hasMatch())
        << version.out.toStdString();
  }
  // --version takes no argument, so an extra one is wrong use and not ignored.
  EXPECT_EQ(tool({"--version", "x"}).code, 2);
}

// The pack's pictures are the board's size and load; its sounds are the kinds they claim.
TEST(Zir4ToolSamples, PanelPicturesAndSoundsAreWhatTheirNamesSay) {
  for (const char* name : {"panels/panel_on1.bmp", "panels/panel_on2.jpg"}) {
    const QImage img(kSamples + name);
    // A picture that fails to load is a null image of size 0 x 0, so the size check covers loading
    // too.
    EXPECT_EQ(img.size(), QSize(643, 240)) << name;
  }
  const QDir sounds(kSamples + "sounds");
  const QStringList files = sounds.entryList(QDir::Files);
  EXPECT_TRUE(files.contains("chime2.mp3") && files.contains("step3.mid")) << files.join(' ').toStdString();
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray b = readFile(sounds.filePath(f));
    if (f.endsWith(".wav")) {
      // The sizes are read at fixed offsets, so the 44-byte header must be there first; ASSERT
      // stops the test before it would read past the end.
      ASSERT_GE(b.size(), 44);
      EXPECT_TRUE(b.startsWith("RIFF") && b.mid(8, 8) == "WAVEfmt ");
      // The data size at offset 40 must account for everything after the header. A cut-off file
      // fails, and so does one with further chunks behind the sound data.
      EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 40), quint32(b.size() - 44));  // data size
    } else if (f.endsWith(".mid")) {
      EXPECT_TRUE(b.startsWith("MThd"));
      // The header chunk takes 4 + 4 + 6 = 14 bytes, so the track's name is at 14, its length at
      // 18 and its events from 22.
      EXPECT_EQ(b.mid(14, 4), "MTrk");
      // The length is big-endian, unlike in a wave file, and has to reach the end of the file,
      // which leaves room for one track only.
      EXPECT_EQ(qFromBigEndian<quint32>(b.constData() + 18), quint32(b.size() - 22));  // track length
      // FF 2F 00 is the end-of-track event. The length 3 is given because the last byte is zero.
      EXPECT_TRUE(b.endsWith(QByteArray("\xFF\x2F\x00", 3)));
    } else if (f.endsWith(".mp3")) {
      // Either an ID3 tag or a frame header, which begins with eleven set bits: FF and the top
      // three bits of the next byte.
      EXPECT_TRUE(b.startsWith("ID3") || (uchar(b[0]) == 0xFF && (uchar(b[1]) & 0xE0) == 0xE0));
    } else {
      // A new kind of sound fails here until a check for it is added.
      ADD_FAILURE() << "unexpected file";
    }
  }
}
