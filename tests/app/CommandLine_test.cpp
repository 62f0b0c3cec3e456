// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "support/UiLanguage.h"

namespace {

// Checks how a typed command line becomes options: accepted values and defaults, refused
// combinations, the help and version texts, and the language of Qt's own messages. The helper puts
// a program name in front of the line and splits it at spaces, so a test argument can't itself
// contain a space, and an empty line leaves the program name alone. The tests then read the
// returned options: an error text, the values, and whether the run needs no window.
CommandLine::Options parse(const QString& line) {
  return CommandLine::parse(QStringList{"Zir4"} + line.split(' ', Qt::SkipEmptyParts));
}

TEST(CommandLine, ReadsEachOption) {
  const CommandLine::Options o = parse("--fullscreen --zoom 1.5 --route 012 --trip 12-0705 --speed 10");
  EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
  EXPECT_TRUE(o.fullScreen);
  EXPECT_EQ(o.zoom, 1.5);
  EXPECT_EQ(o.route, "012");
  // The line gives no --section, so "1" is the default.
  EXPECT_EQ(o.section, "1");
  EXPECT_EQ(o.trip, "12-0705");
  EXPECT_EQ(o.speed, 10);
  EXPECT_FALSE(o.windowless());

  // "fit" is kept as 0.0, so a zoom of zero is a mode and not a scale.
  EXPECT_EQ(parse("--zoom fit").zoom, 0.0);
  EXPECT_EQ(parse("--route 7 --section 4").section, "4");
  // "list" in place of a trip asks for the trips to be listed, which needs no window.
  EXPECT_TRUE(parse("--route 12 --trip list").listTrips());
  EXPECT_TRUE(parse("--route 12 --trip list").windowless());
  for (const char* line : {"--help", "-h", "--version", "-v"}) EXPECT_TRUE(parse(line).windowless()) << line;
  EXPECT_FALSE(parse("").windowless());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // The refused values mark the limits: speed 0 and 61 fail where 1 and 10 pass, and zoom 9 fails
  // where 1.5 and 2 pass. A section or trip needs a route, and a speed needs a trip.
  for (const char* line :
       {"--zoom 9", "--zoom big", "--route", "--route 1a", "--route 12 --section x", "--trip t1",
        "--section 2", "--route 12 --trip t1 --speed 0", "--route 12 --speed 2",
        "--route 12 --trip t1 --speed 61", "--nonsense", "extra"}) {
    const CommandLine::Options o = parse(line);
    EXPECT_FALSE(o.error.isEmpty()) << line;
    // A refused line counts as windowless, just like help and version.
    EXPECT_TRUE(o.windowless()) << line;
  }
}

TEST(CommandLine, RecordAndRemote) {
  CommandLine::Options o = parse("--route 56 --trip 56-0700 --record trip.webm --speed 1 --zoom 2 --fps 60");
  EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
  EXPECT_EQ(o.record, "trip.webm");
  EXPECT_EQ(o.fps, 60);
  EXPECT_TRUE(o.records());
  EXPECT_FALSE(o.windowless());
  // Without --fps a recording runs at 30 frames per second.
  EXPECT_EQ(parse("--route 56 --trip t --record a.mp4").fps, 30);

  o = parse("--remote reset 12 3");
  EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
  EXPECT_EQ(o.remote, "reset");
  // The words after the remote command are kept as text, in their order.
  EXPECT_EQ(o.remoteArguments, (QStringList{"12", "3"}));
  EXPECT_TRUE(o.windowless());
  EXPECT_TRUE(parse("--remote state").error.isEmpty());

  // Recording needs a real trip, so "list" won't do, and it excludes full screen. --fps needs
  // --record and refuses 24 where 60 passes. A remote reset with one argument fails where two
  // pass, and a remote command can't be mixed with --route.
  for (const char* line :
       {"--route 56 --record a.webm", "--route 56 --trip list --record a.webm", "--route 5 --trip t --fps 60",
        "--route 5 --trip t --record a.webm --fps 24", "--route 5 --trip t --record a.webm --fullscreen",
        "--remote jump", "--remote step 1", "--remote reset 12", "--remote step --route 12"}) {
    o = parse(line);
    EXPECT_FALSE(o.error.isEmpty()) << line;
    EXPECT_TRUE(o.windowless()) << line;
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheProgram) {
  const QString help = CommandLine::helpText();
  for (const char* option :
       {"--help", "--version", "--fullscreen", "--zoom", "--route", "--section", "--trip", "--speed", "--record",
        "--fps", "--remote"})
    EXPECT_TRUE(help.contains(option)) << option;
  EXPECT_TRUE(CommandLine::versionText().startsWith("Zir4 "));
}

// Qt's own parts of the help and of its errors follow the interface language.
TEST(CommandLine, QtsOwnTextsAreInTheInterfaceLanguage) {
  struct Case {
    UiLanguage::Language language;
    QString usage, options, unknown, missing;
  } cases[] = {
      {UiLanguage::Language::Japanese, "使い方:", "オプション:", "'bogus' は未知のオプションです。",
       "'--zoom' の後の値が欠けています。"},
      {UiLanguage::Language::English, "Usage:", "Options:", "Unknown option 'bogus'.",
       "Missing value after '--zoom'."},
  };
  for (const Case& c : cases) {
    // The language goes in before any text is asked for, because the help and the errors are
    // compared in that language.
    ASSERT_TRUE(UiLanguage::install(c.language));
    const QString help = CommandLine::helpText();
    EXPECT_TRUE(help.contains(c.usage)) << help.toStdString();
    EXPECT_TRUE(help.contains(c.options)) << help.toStdString();
    EXPECT_EQ(parse("--bogus").error, c.unknown);
    EXPECT_EQ(parse("--zoom").error, c.missing);
  }
  UiLanguage::install(UiLanguage::Language::Japanese);
}

}  // namespace
