// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>

#include "settings/mdlIniIo.h"
#include "support/VbError.h"

using namespace mdlIniIo;

namespace {

// What the user was told, in order.
std::vector<QString>& shownMessages() {
  // One list for the whole process, so messages outlive the FakeWindows that received them. The
  // fixture's SetUp empties it before each test.
  static std::vector<QString> shown;
  return shown;
}

// The windows as plain state, logging what the settings file does to them.
struct FakeWindows : IniWindows {
  std::array<DegitPartInfo, kDegitParts> degit{};
  OptionSettings options;
  CtrlDataInfo ctrl;
  FormInfo form;
  std::array<Colour, 3> degitColours{}, timeColours{};
  std::array<Colour, 2> chimeiColours{};
  // Setters log here in the order they are called. Getters and showMessage do not, so an empty
  // list means that nothing was applied.
  std::vector<std::string> calls;
  std::string refuse;  // the method that raises VbError 380

  // The name is logged before the throw, and setters store their value only after this call. A
  // refused setter is therefore the last entry and leaves its old value in place.
  void call(const std::string& name) {
    calls.push_back(name);
    if (name == refuse) throw VbError::Error(VbError::InvalidPropertyValue);
  }
  void showMessage(const QString& text) override { shownMessages().push_back(text); }
  // Parts are numbered from 1 in this interface and from 0 in the array; at() throws for a number
  // outside the range.
  DegitPartInfo degitPartInfo(int i) override { return degit.at(i - 1); }
  void GetOptionInfo(OptionSettings& r) override { r = options; }
  CtrlDataInfo GetCtrlDataInfo() override { return ctrl; }
  FormInfo GetFormInfo() override { return form; }
  void setDegitPart(int i, const DegitPartInfo& d, Colour b, Colour f, Colour l) override {
    // Only the first part is logged, so the whole series of parts appears as one entry in the
    // expected order. The colours end up as those given with the last part.
    if (i == 1) call("setDegitPart");
    degit.at(i - 1) = d;
    degitColours = {b, f, l};
  }
  void setTimeDegitColours(Colour b, Colour f, Colour l) override {
    call("setTimeDegitColours");
    timeColours = {b, f, l};
  }
  void setChimeiColours(Colour b, Colour f) override {
    call("setChimeiColours");
    chimeiColours = {b, f};
  }
  void SetOptionInfo(const OptionSettings& r) override {
    call("SetOptionInfo");
    options = r;
  }
  void SetCtrlDataInfo(const CtrlDataInfo& c) override {
    call("SetCtrlDataInfo");
    ctrl = c;
  }
  void SetFormInfo(const FormInfo& f) override {
    call("SetFormInfo");
    form = f;
  }
  void SetProp() override { call("SetProp"); }
};

struct SettingsFile : ::testing::Test {
  QTemporaryDir dir;
  std::vector<QString>& messages = shownMessages();
  QString path;
  // The override has to come before writePath, which takes the folder from it.
  void SetUp() override {
    setFolderOverride(dir.path());
    path = writePath(programLocation());
    messages.clear();
  }
  // The temporary folder goes away with the fixture; an override left in place would point later
  // tests at it.
  void TearDown() override { setFolderOverride({}); }
  QByteArray contents() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The text added to a load message, naming the place where the next save will keep the refused
  // file.
  QString keptNote() const {
    return QStringLiteral("\n元のファイルは終了するときに %1 として残します。")
        .arg(QDir::toNativeSeparators(path + kRefusedSuffix));
  }
  void write(const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// Gives the windows settings that differ from the defaults, so a group lost between saving and
// loading is noticed. The parts vary with their index: index 4 gets 1, 0, 1, which shows parts
// that were swapped or shifted.
FakeWindows changedWindows() {
  FakeWindows w;
  for (int i = 0; i < kDegitParts; ++i) w.degit[i] = {int16_t(i % 3), int16_t(i % 4), int16_t(1)};
  w.options.Text2[0] = "/データ/運賃";
  w.options.Command8 = {0x010101, 0x020202, 0x030303};
  w.options.Command9 = {0x040404, 0x050505};
  w.options.CustColors[16] = 0x123456;
  w.ctrl = {1, {77, 1500}, 1, 1, 4500, 6000};
  w.form = {150, 300};
  return w;
}

}  // namespace

TEST_F(SettingsFile, FirstStartIsSilentAndTheFirstQuitWritesTheFile) {
  FakeWindows w;
  // A missing file is a normal first start: no setter runs and no message appears.
  LoadIni(w);
  EXPECT_TRUE(w.calls.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(QFile::exists(path));  // the reader never creates it

  SaveIni(w);
  EXPECT_TRUE(messages.empty());
  const QByteArray bytes = contents();
  EXPECT_GE(bytes.size(), kSmallestFileSize);
  EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + bytes.size() - 194), 32);
  // The settings file is the only one in the folder, so the save left no temporary file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST_F(SettingsFile, SavedSettingsComeBackInTheOrderOfLoading) {
  FakeWindows before = changedWindows();
  SaveIni(before);
  FakeWindows after;
  LoadIni(after);
  EXPECT_TRUE(messages.empty());
  // This order is part of what LoadIni promises: SetProp comes last, once every other group is in
  // place.
  EXPECT_EQ(after.calls,
            (std::vector<std::string>{"setDegitPart", "setTimeDegitColours", "setChimeiColours",
                                      "SetOptionInfo", "SetCtrlDataInfo", "SetFormInfo", "SetProp"}));
  EXPECT_EQ(after.degit, before.degit);
  EXPECT_EQ(after.options, before.options);
  EXPECT_EQ(after.ctrl, before.ctrl);
  EXPECT_EQ(after.form, before.form);
  // Colours are not read back from the windows; they come from the option record. Command8
  // supplies both the digit parts and the time display, Command9 the name display.
  EXPECT_EQ(after.degitColours, before.options.Command8);
  EXPECT_EQ(after.timeColours, before.options.Command8);
  EXPECT_EQ(after.chimeiColours, before.options.Command9);
}

TEST_F(SettingsFile, ADamagedFileAppliesNothingAndSaysSo) {
  FakeWindows good = changedWindows();
  SaveIni(good);
  const QByteArray whole = contents();
  // The last cut lacks a single byte and still applies nothing, so the file must be decoded
  // completely before the first setter runs.
  for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(200), whole.size() - 1}) {
    write(whole.left(cut));
    // The list is shared between rounds; without this the second cut would count two messages.
    messages.clear();
    FakeWindows w;
    LoadIni(w);
    EXPECT_TRUE(w.calls.empty()) << cut;
    ASSERT_EQ(messages.size(), 1u) << cut;
    EXPECT_EQ(messages[0],
              "エラー Code:62\n内容:ファイルにこれ以上データがありません。\nモジュール:mdlIniIo.LoadIni()" +
                  keptNote());
  }
}

TEST_F(SettingsFile, TheQuitAfterARefusedFileKeepsItsBytesBesideTheNewFile) {
  // The literal is in two pieces because a hex escape takes every hex digit that follows, and a, b
  // and c are hex digits. The length of 5 is given because the zero byte would otherwise end the
  // array early.
  const QByteArray damaged(
      "\x05\x00"
      "abc",
      5);
  write(damaged);
  FakeWindows w;
  LoadIni(w);
  ASSERT_EQ(messages.size(), 1u);
  // LoadIni's refusal is remembered until this save, which copies the old bytes aside without a
  // further message.
  SaveIni(w);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(decode(contents()));
  QFile kept(path + kRefusedSuffix);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), damaged);
  // A good file is not copied again.
  QFile::remove(path + kRefusedSuffix);
  // Loading the new, good file also ends the remembered refusal, so the save after it makes no
  // copy.
  LoadIni(w);
  SaveIni(w);
  EXPECT_FALSE(QFile::exists(path + kRefusedSuffix));
}

TEST_F(SettingsFile, ARefusedValueStopsLoadingWithWhatCameBeforeApplied) {
  FakeWindows good = changedWindows();
  SaveIni(good);
  FakeWindows w;
  // The file itself is sound here; it is a window that rejects a value, in the fifth of the seven
  // steps.
  w.refuse = "SetCtrlDataInfo";
  LoadIni(w);
  EXPECT_EQ(w.calls.back(), "SetCtrlDataInfo");
  EXPECT_EQ(w.options, good.options);  // applied before the refusal
  EXPECT_EQ(w.form, FormInfo{});       // never reached
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "エラー Code:380\n内容:プロパティの値が不正です。\nモジュール:mdlIniIo.LoadIni()" + keptNote());
  // The settings after the refused one were never read: the quit keeps the file as it was.
  const QByteArray stored = contents();
  // w.form still holds its defaults, so this save replaces the stored 150 and 300. Only the kept
  // copy still has them.
  SaveIni(w);
  QFile kept(path + kRefusedSuffix);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), stored);
}

TEST_F(SettingsFile, ASaveRemovesTheTemporaryOfASaveKilledBeforeItsRename) {
  FakeWindows w = changedWindows();
  SaveIni(w);
  // What QSaveFile leaves when the program dies between writing and renaming.
  for (const char* name : {"Zir4.in4.a1B2c3", "Zir4.in4.QxZ9yw"}) {
    // The settings file is named after the running program, which is the test binary here, so the
    // sample names are adapted to it.
    QFile left(dir.filePath(QString::fromLatin1(name).replace("Zir4", programLocation().baseName)));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  }
  // Names that look similar but must survive: only an ending of six characters marks a leftover
  // temporary, and these end in three and eight or lack the prefix.
  const QStringList others{programLocation().baseName + ".in4.bad", "notes.txt",
                           programLocation().baseName + ".in4.toolong7"};
  for (const QString& name : others) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  SaveIni(w);
  EXPECT_TRUE(messages.empty());
  QStringList expected = others;
  expected << programLocation().baseName + ".in4";
  // entryList returns the names sorted, so the expected list has to be sorted as well.
  expected.sort();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST_F(SettingsFile, AnInterruptedSaveLeavesThePreviousFileWhole) {
  FakeWindows first = changedWindows();
  SaveIni(first);
  const QByteArray previous = contents();
  // The limit set below is 300 bytes, so a complete file must be larger for the write to stop
  // part-way.
  ASSERT_GT(previous.size(), 300);

  // The next save grows past a file-size limit and fails part-way, as on a full disk.
  FakeWindows second = changedWindows();
  second.options.Text2[1] = QString(2000, 'x');
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. While it is ignored,
  // the write fails with an error that SaveIni can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be restored without
  // special rights.
  small.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveIni(second);
  // The limit applies to every file the process writes, so it is lifted before the checks produce
  // any output.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "エラー Code:61\n内容:ディスクの空き容量が不足しています。");
  // The new bytes replace the old file only after they are completely written, so a failed write
  // leaves the old one as it was.
  EXPECT_EQ(contents(), previous);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left behind
  FakeWindows w;
  LoadIni(w);
  EXPECT_EQ(w.options, first.options);
}

TEST_F(SettingsFile, AReadOnlyFileIsLeftAloneAndKeepsItsMode) {
  FakeWindows first = changedWindows();
  SaveIni(first);
  const QByteArray previous = contents();
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  FakeWindows second;
  SaveIni(second);
  // Replacing a file by a rename needs write permission on the folder, not on the file. SaveIni
  // therefore has to look at the file's own mode to respect it.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "エラー Code:70\n内容:書き込みできません。");
  EXPECT_EQ(contents(), previous);
  // A writable file keeps its mode across the rename of a save.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  SaveIni(second);
  EXPECT_EQ(messages.size(), 1u);
  // The mask drops the bits 0x0F00, in which Qt reports the rights of the current user in addition
  // to those of the owner.
  EXPECT_EQ(QFile::permissions(path) & 0xF0FF, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsFile, SavingIntoAFolderThatCannotBeMadeFailsWithAMessage) {
  // A plain file stands where a parent folder is needed, so creating the folder fails for any
  // user, root included.
  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  setFolderOverride(dir.filePath("not-a-folder/inner"));
  FakeWindows w;
  SaveIni(w);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith("エラー Code:76\n内容:")) << messages[0].toStdString();
  // Messages about saving name no module, unlike those about loading.
  EXPECT_FALSE(messages[0].contains("モジュール"));
}

// The folder is chosen from what the two folders hold; no test folder is imposed here.
TEST(SettingsLocation, BesideTheProgramOnlyWhereItIsKeptThereElseTheConfigFolder) {
  struct Case {
    const char* what;
    bool writable;
    std::vector<const char*> besideProgram;
    bool beside;  // written and read beside the program
  } cases[] = {
      {"installed, first start", true, {}, false},
      {"build tree or portable copy", true, {"Zir4.portable"}, true},
      {"settings of an earlier version beside it", true, {"Zir4.in4"}, true},
      {"marker in a folder that cannot be written", false, {"Zir4.portable"}, false},
      {"another program's marker", true, {"Other.portable", "Zir4.portable.txt"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir program, config;
    // The files are empty: their names alone decide, and they must match exactly, so
    // Zir4.portable.txt does not count as a marker.
    for (const char* name : c.besideProgram) {
      QFile f(program.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const Location at{program.path(), "Zir4", config.path(), c.writable};
    const QString expected = (c.beside ? program.path() : config.path()) + "/Zir4.in4";
    EXPECT_EQ(writePath(at), expected);
    // Where the program folder is not writable, reading and writing may use different folders, so
    // only the write path is checked here.
    if (c.writable || c.beside) EXPECT_EQ(readPath(at), expected);
  }
  // The test program itself runs from a folder without a marker: its settings would go to the
  // user's configuration folder.
  const Location running = programLocation();
  EXPECT_EQ(running.programDir, QCoreApplication::applicationDirPath());
  EXPECT_EQ(running.configDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
  // A settings file beside the test binary would rightly change the answer, so the check runs only
  // when there is none.
  if (!QFileInfo::exists(joinPath(running.programDir, running.baseName + ".in4")))
    EXPECT_EQ(writePath(running), joinPath(running.configDir, running.baseName + ".in4"));
}

TEST(SettingsLocation, AProgramFolderThatCannotBeWrittenSendsTheSettingsToTheUserFolder) {
  QTemporaryDir program, config;
  QFile marker(program.filePath("Zir4.portable"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString exe = program.filePath("Zir4");
  QStringList asked;
  auto answer = [&](bool writable) {
    // The returned check outlives this call, so it copies writable, while asked stays a reference
    // in order to collect the folders.
    return [&asked, writable](const QString& dir) {
      asked << dir;
      return writable;
    };
  };
  // The folder's own answer decides, whoever runs the test.
  const Location locked = locationOf(exe, config.path(), answer(false));
  // The check is asked once, and about the program's folder, not about the program file.
  EXPECT_EQ(asked, QStringList{program.path()});
  EXPECT_FALSE(locked.programDirWritable);
  EXPECT_EQ(locked.baseName, "Zir4");
  EXPECT_EQ(writePath(locked), config.path() + "/Zir4.in4");
  const Location open = locationOf(exe, config.path(), answer(true));
  EXPECT_TRUE(open.programDirWritable);
  EXPECT_EQ(writePath(open), program.path() + "/Zir4.in4");
}

TEST(SettingsLocation, AFolderWithoutWritePermissionIsNotWritable) {
  QTemporaryDir program, config;
  QFile marker(program.filePath("Zir4.portable"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString exe = program.filePath("Zir4");
  // The marker is in place, so only the missing write permission can send the settings to the
  // configuration folder.
  ASSERT_TRUE(QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // Root writes into any folder: try it, rather than ask the function under test.
  QFile probe(program.filePath("probe"));
  const bool rootWritesAnyway = probe.open(QIODevice::WriteOnly);
  probe.close();
  const Location real = locationOf(exe, config.path());
  // Permissions are restored before a possible skip; without them the temporary folder could not
  // delete its contents.
  QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (rootWritesAnyway) GTEST_SKIP() << "running as root: every folder is writable";
  EXPECT_FALSE(real.programDirWritable);
  EXPECT_EQ(writePath(real), config.path() + "/Zir4.in4");
}

TEST(SettingsLocation, ReadOnlyProgramFolderReadsShippedDefaultsUntilTheUserHasAFile) {
  QTemporaryDir program, config;
  Location at{program.path(), "Zir4", config.path(), true};
  QFile marker(program.filePath("Zir4.portable"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  EXPECT_EQ(writePath(Location{"/", "Zir4", "/c", false}), "/c/Zir4.in4");  // exactly one separator
  // A folder that already ends in a slash gets no second one, and the base name is used in the
  // case it is given.
  EXPECT_EQ(writePath(Location{"/opt/zir4/", "zir4", "/c/", false}), "/c/zir4.in4");

  at.programDirWritable = false;
  EXPECT_EQ(writePath(at), config.path() + "/Zir4.in4");
  // Neither folder has a settings file yet, so the read path falls back to the place where a save
  // would go.
  EXPECT_EQ(readPath(at), config.path() + "/Zir4.in4");
  // An installed copy may ship defaults beside the program: read until the user has a file.
  QFile shipped(program.filePath("Zir4.in4"));
  ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
  shipped.close();
  EXPECT_EQ(readPath(at), program.path() + "/Zir4.in4");
  QFile own(config.filePath("Zir4.in4"));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.close();
  // As soon as the user has a file of their own it wins over the shipped one, although both exist.
  EXPECT_EQ(readPath(at), config.path() + "/Zir4.in4");
}

TEST(SetOptionInfo, CopiesInTheDialogsOrderAndStopsAtARefusedValue) {
  OptionSettings stored;
  stored.Text2[0] = "/fare";
  stored.Check3 = {1, 1, 1, 1, 1};
  stored.Combo4 = {5, 40, 0, 0, 0};  // 40 is beyond the 32 cells of Combo4(1)
  stored.Combo1 = 12;
  stored.txtSeiriPlgDir = "/p.4SP";
  OptionSettings live;
  // A field the settings file does not hold; it must come through both calls below unchanged.
  live.txtSelectSound[2] = "kept";
  std::vector<std::string> reactions;
  OptionInfoReactions r{[&] { reactions.push_back("backlight"); }, [&] { reactions.push_back("preview"); },
                        [&](const QString& p) {
                          reactions.push_back("SetPlgin " + p.toStdString());
                          return 0;
                        },
                        [&] { reactions.push_back("refresh"); }};
  EXPECT_THROW(SetOptionInfo(stored, live, r), VbError::Error);
  // The refresh runs even though a value was refused, while the preview and the plug-in belong to
  // values after the refused one and are not reached.
  EXPECT_EQ(reactions, (std::vector<std::string>{"backlight", "refresh"}));
  EXPECT_EQ(live.Text2[0], "/fare");
  EXPECT_EQ(live.Combo4[0], 5);
  EXPECT_EQ(live.Check3[4], 1);  // Check3(0), Combo4(0), Check3(4), Check3(1) came before
  EXPECT_EQ(live.Check3[1], 1);
  EXPECT_EQ(live.Combo4[1], 0);  // refused
  EXPECT_EQ(live.Check3[2], 0);  // never reached
  EXPECT_EQ(live.Combo1, 0);

  stored.Combo4[1] = -1;  // nothing chosen is allowed
  reactions.clear();
  // The copy starts again from the first field, over a record that the refused call left half
  // filled.
  SetOptionInfo(stored, live, r);
  EXPECT_EQ(reactions, (std::vector<std::string>{"backlight", "preview", "SetPlgin /p.4SP", "refresh"}));
  EXPECT_EQ(live.Combo1, 12);
  EXPECT_EQ(live.txtSelectSound[2], "kept");  // no setting of the file
  // The one field that is not copied is made equal by hand, so that comparing the whole records
  // covers all the others.
  stored.txtSelectSound[2] = "kept";
  EXPECT_EQ(live, stored);

  // One value above and one below the range a check box accepts.
  for (Check bad : {Check(3), Check(-1)}) {
    OptionSettings damaged;
    damaged.chkUseSeiriPrev = bad;
    EXPECT_THROW(SetOptionInfo(damaged, live, {}), VbError::Error);
  }
}

// A list takes a stored position up to its last item, and refuses one past it.
TEST(SetOptionInfo, StoredListPositionsUpToEachListsLastItem) {
  using Index = decltype(OptionSettings::Combo2);
  const struct {
    const char* list;
    // Combo4 is an array, so its rows leave the member pointer null and give an element instead.
    Index OptionSettings::*field;
    int element;  // for Combo4, else -1
    int last;
  } lists[] = {
      {"Combo2", &OptionSettings::Combo2, -1, 11},
      {"Combo3", &OptionSettings::Combo3, -1, 4},
      {"Combo1", &OptionSettings::Combo1, -1, 149},
      {"Combo4(0)", nullptr, 0, 31},
      {"Combo4(1)", nullptr, 1, 31},
      {"Combo4(2)", nullptr, 2, 31},
      {"Combo4(3)", nullptr, 3, 31},
      {"Combo4(4)", nullptr, 4, 149},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list);
    // Returns a reference, so the same helper sets the position in one record and reads it from
    // another.
    auto position = [&](OptionSettings& s) -> Index& {
      return l.field ? s.*l.field : s.Combo4[size_t(l.element)];
    };
    OptionSettings stored, live;
    position(stored) = Index(l.last);
    // Empty reactions are allowed: the copy works without them.
    EXPECT_NO_THROW(SetOptionInfo(stored, live, {}));
    EXPECT_EQ(position(live), l.last);
    position(stored) = Index(l.last + 1);
    // A fresh record, so the last check can only see what the refused call itself stored.
    OptionSettings refused;
    EXPECT_THROW(SetOptionInfo(stored, refused, {}), VbError::Error);
    EXPECT_NE(position(refused), l.last + 1);
  }
}
