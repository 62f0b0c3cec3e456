// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExtraSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "settings/mdlIniIo.h"

namespace {

// Checks the additional settings kept in an ini file beside the main settings file: the text form
// of the zoom, the choice of path, loading and saving. Loading does not fail as a whole; it
// returns settings together with a list of problems, and a value it cannot use leaves a default in
// place. Saving returns an empty string on success and an error text otherwise. The file tests
// write bytes or save a record, load it again and compare, each in a temporary folder of its own.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and returns only from this helper: after a failed open the
// calling test goes on, with the failure recorded.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The folder starts empty, so path() names a file that does not exist until a test writes it.
class ExtraSettingsFileTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("Zir4.ini")); }
};

TEST(ExtraSettingsZoom, TextRoundTripAndRefusals) {
  // Factors from 0.25 to 8 are accepted, both ends included, and spaces around them are ignored.
  // "fit" in either case gives 0.0, while a typed "0" is refused; an empty optional stands for a
  // refusal.
  struct Case {
    const char* text;
    std::optional<double> zoom;
  } cases[] = {
      {"1", 1.0},     {"1.5", 1.5}, {" 3 ", 3.0}, {"fit", 0.0}, {"FIT", 0.0},
      {"0.25", 0.25}, {"8", 8.0},   {"0", {}},    {"0.2", {}},  {"8.5", {}},
      {"-2", {}},     {"nan", {}},  {"", {}},     {"2x", {}},   {"inf", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExtraSettings::zoomFromText(QString::fromLatin1(c.text)), c.zoom);
  }
  // 0.0 is in the list too: since "0" is refused, zoomText must write it in another form to get it
  // back.
  for (double z : {1.0, 1.5, 2.0, 3.0, 4.0, 0.0, 0.75})
    EXPECT_EQ(ExtraSettings::zoomFromText(ExtraSettings::zoomText(z)), z);
}

TEST(ExtraSettingsPath, SitsBesideTheSettingsFile) {
  EXPECT_EQ(ExtraSettingsFile::besideIn4(QStringLiteral("/opt/zir4/Zir4.in4")),
            QStringLiteral("/opt/zir4/Zir4.ini"));
  QTemporaryDir dir;
  // The override holds for the whole process and must be taken back at the end; later tests would
  // otherwise look in a folder that is already deleted.
  mdlIniIo::setFolderOverride(dir.path());
  const QString in4 = mdlIniIo::writePath(mdlIniIo::programLocation());
  EXPECT_EQ(ExtraSettingsFile::writePath(), ExtraSettingsFile::besideIn4(in4));
  EXPECT_EQ(ExtraSettingsFile::readPath(), ExtraSettingsFile::besideIn4(in4));
  EXPECT_TRUE(ExtraSettingsFile::writePath().startsWith(dir.path()));
  mdlIniIo::setFolderOverride({});
}

TEST_F(ExtraSettingsFileTest, MissingFileGivesTheDefaultsQuietly) {
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_EQ(loaded.settings, ExtraSettings{});
  EXPECT_TRUE(loaded.problems.isEmpty());
  EXPECT_EQ(ExtraSettings{}.zoom, 1.0);
  EXPECT_FALSE(ExtraSettings{}.fullScreen);
  EXPECT_FALSE(ExtraSettings{}.fourDigits);
}

TEST_F(ExtraSettingsFileTest, SavedSettingsComeBackAndUnknownKeysStay) {
  // The file exists before the save with a key the record does not hold, so saving has to merge
  // into it rather than replace it.
  writeAll(path(), "[Trip]\nLast=12\n");
  ExtraSettings s;
  s.zoom = 1.5;
  s.fullScreen = true;
  s.fourDigits = true;
  EXPECT_EQ(ExtraSettingsFile::save(path(), s, false), QString());
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_EQ(loaded.settings, s);
  EXPECT_TRUE(loaded.problems.isEmpty());
  EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value("Trip/Last").toString(), QStringLiteral("12"));
  EXPECT_TRUE(readAll(path()).contains("Zoom=1.5"));

  s.zoom = ExtraSettings::kFitToScreen;
  ASSERT_EQ(ExtraSettingsFile::save(path(), s, false), QString());
  EXPECT_EQ(ExtraSettingsFile::load(path()).settings.zoom, ExtraSettings::kFitToScreen);
}

TEST_F(ExtraSettingsFileTest, NothingNewWritesNothing) {
  // Defaults and a missing file amount to the same settings, so no file is created.
  EXPECT_EQ(ExtraSettingsFile::save(path(), ExtraSettings{}, false), QString());
  EXPECT_FALSE(QFile::exists(path()));
  const QByteArray byHand = "; mine\n[Board]\nZoom=2\n";
  writeAll(path(), byHand);
  ExtraSettings s;
  s.zoom = 2;
  // The file already says Zoom=2, as the record does. Comparing bytes afterwards shows that even
  // the handwritten comment line stays.
  EXPECT_EQ(ExtraSettingsFile::save(path(), s, false), QString());
  EXPECT_EQ(readAll(path()), byHand);
}

TEST_F(ExtraSettingsFileTest, UnusableValuesKeepTheirDefaultsAndAreNamed) {
  // Zoom is above the limit of 8 and "maybe" is no truth value, but neither stops FourDigits after
  // them from being applied.
  writeAll(path(), "[Board]\nZoom=12\nFullScreen=maybe\nFourDigits=true\n");
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_EQ(loaded.settings.zoom, 1.0);
  EXPECT_FALSE(loaded.settings.fullScreen);
  EXPECT_TRUE(loaded.settings.fourDigits);
  ASSERT_EQ(loaded.problems.size(), 2);
  // Problems come in the order Zoom, FullScreen, and quote the refused text so that the user can
  // find it.
  EXPECT_TRUE(loaded.problems[0].contains(QStringLiteral("Board/Zoom")));
  EXPECT_TRUE(loaded.problems[0].contains(QStringLiteral("12")));
  EXPECT_TRUE(loaded.problems[1].contains(QStringLiteral("maybe")));
}

TEST_F(ExtraSettingsFileTest, DamagedFileIsRefusedAndKeptBesideBeforeItIsWritten) {
  const QByteArray damaged = "[Board\nZoom=2\n\xff\xfe\x00garbage";
  writeAll(path(), damaged);
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_FALSE(loaded.problems.isEmpty());
  EXPECT_EQ(loaded.settings, ExtraSettings{});
  // The damaged bytes are still there until the save, which keeps them as .bad.
  EXPECT_EQ(readAll(path()), damaged);
  ExtraSettings s;
  s.zoom = 3;
  // The last argument is true after a refused load: the old bytes move to .bad before the new file
  // takes their place.
  ASSERT_EQ(ExtraSettingsFile::save(path(), s, true), QString());
  EXPECT_EQ(readAll(path() + ".bad"), damaged);
  const ExtraSettingsFile::Loaded again = ExtraSettingsFile::load(path());
  EXPECT_TRUE(again.problems.isEmpty());
  EXPECT_EQ(again.settings.zoom, 3.0);
}

TEST_F(ExtraSettingsFileTest, AFolderInItsPlaceIsAProblemAndAReadOnlyFileIsNotOverwritten) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Zir4.ini")));
  // Something that exists but cannot be read as a file is reported, unlike a missing file.
  EXPECT_EQ(ExtraSettingsFile::load(path()).problems.size(), 1);
  ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Zir4.ini")));

  writeAll(path(), "[Board]\nZoom=2\n");
  QFile::setPermissions(path(), QFileDevice::ReadOwner);
  // The defaults differ from the stored Zoom=2, so there is something to write. With equal
  // settings the save would succeed without touching the file.
  EXPECT_NE(ExtraSettingsFile::save(path(), ExtraSettings{}, false), QString());
  QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(readAll(path()), QByteArray("[Board]\nZoom=2\n"));
}

TEST_F(ExtraSettingsFileTest, AFileInUtf16IsNamedAsUnreadable) {
  const QString text = QStringLiteral("[Board]\nZoom=2\n");
  // The same text once with the byte order mark FF FE and once without. Each character takes two
  // bytes, hence size() * 2, and the whole file gives one problem rather than one for each line.
  for (const QByteArray& bytes :
       {QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)}) {
    writeAll(path(), bytes);
    const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
    EXPECT_EQ(loaded.problems.size(), 1);
    EXPECT_EQ(loaded.settings, ExtraSettings{});
  }
}

}  // namespace

TEST_F(ExtraSettingsFileTest, TheTimetableRunKeepsItsSpeedAndLastTrip) {
  ExtraSettings s;
  s.tripSpeed = 30;
  s.tripRoute = QStringLiteral("21000");
  // Comma, space, quotes and Japanese text all need quoting or escaping in an ini file, so they
  // show whether the value survives unchanged.
  s.tripId = QStringLiteral("便,1 \"朝\"");
  ASSERT_EQ(ExtraSettingsFile::save(path(), s, false), QString());
  EXPECT_EQ(ExtraSettingsFile::load(path()).settings, s);
  // A speed of 120 is out of range: it comes back as 1, with one problem, and is not cut to the
  // nearest limit.
  writeAll(path(), "[Trip]\nSpeed=120\n");
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_EQ(loaded.settings.tripSpeed, 1.0);
  EXPECT_EQ(loaded.problems.size(), 1);
}

// The feed's address goes back exactly as typed, key and all; the file keeps the
// permissions of any other settings file.
TEST_F(ExtraSettingsFileTest, TheLiveFeedKeepsItsAddressAsTypedAndItsInterval) {
  ExtraSettings s;
  // The semicolon, '%', '=', '#' and the Japanese text could each be taken for ini syntax or be
  // encoded again on the way through the file.
  s.liveUrl = QStringLiteral("https://api.example.jp/v1/rt?acl:consumerKey=ab%2Fc;d=1&x=日本#frag");
  s.livePoll = 30;
  ASSERT_EQ(ExtraSettingsFile::save(path(), s, false), QString());
  EXPECT_EQ(ExtraSettingsFile::load(path()).settings, s);
  // An interval of 4 is refused and 15 is used, with one problem reported.
  writeAll(path(), "[Live]\nPoll=4\n");
  const ExtraSettingsFile::Loaded loaded = ExtraSettingsFile::load(path());
  EXPECT_EQ(loaded.settings.livePoll, 15);
  EXPECT_EQ(loaded.problems.size(), 1);
}
