// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/UiLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include "support/VbError.h"

using UiLanguage::Language;

// Covers the choice of the interface language from the locale variables and what installing it
// does to the texts looked up through Qt. The installed language is state shared by the whole test
// program, which starts in Japanese, so the tests that switch to English also go back to Japanese
// at their end. The last test leaves that state alone: it loads the English translation into a
// translator of its own and walks the collected texts against it.
TEST(UiLanguage, TheLocaleVariablesChooseTheLanguage) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    Language expected;
  } cases[] = {
      {"", "", "", "", Language::Japanese},  // nothing set
      {"", "", "C", "", Language::Japanese},
      {"", "", "POSIX", "", Language::Japanese},
      {"", "", "C.UTF-8", "", Language::Japanese},
      {"", "", "ja_JP.UTF-8", "", Language::Japanese},
      {"", "", "ja_JP.eucJP", "", Language::Japanese},
      {"", "", "en_US.UTF-8", "", Language::English},
      {"", "", "de_DE.UTF-8", "", Language::English},
      {"", "", "fr_FR@euro", "", Language::English},
      {"", "", "pt", "", Language::English},
      {"C.UTF-8", "", "en_US.UTF-8", "", Language::Japanese},  // LC_ALL before the rest
      {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "", Language::English},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", "", Language::Japanese},  // LC_MESSAGES before LANG
      {"", "", "en_US.UTF-8", "ja:en", Language::Japanese},        // LANGUAGE's first entry
      {"", "", "ja_JP.UTF-8", "de_DE:ja", Language::English},
      {"", "", "en_US.UTF-8", "::ja", Language::Japanese},  // empty entries are skipped
      {"", "", "C", "en_US", Language::Japanese},           // LANGUAGE counts only beside a language
      {"", "", "", "de", Language::Japanese},
  };
  // The braces hold the four values in the order LC_ALL, LC_MESSAGES, LANG, LANGUAGE. With LANG
  // ja_JP.UTF-8 and LANGUAGE "de_DE:ja" the locale names a language, so LANGUAGE counts; its first
  // entry is not Japanese and the answer is English. With LANG C, an "en_US" there changes
  // nothing.
  for (const Case& c : cases)
    EXPECT_EQ(UiLanguage::choose({c.lcAll, c.lcMessages, c.lang, c.language}), c.expected)
        << c.lcAll << " | " << c.lcMessages << " | " << c.lang << " | " << c.language;
}

TEST(UiLanguage, TheEnglishTranslationComesAndGoes) {
  ASSERT_TRUE(UiLanguage::install(Language::English));
  EXPECT_EQ(QCoreApplication::translate("frmCtl", "集中操作盤"), QStringLiteral("Control Panel"));
  // The same description is asked for again after the switch back, so it has to be looked up at
  // each call; a text kept from the first call would stay English.
  EXPECT_EQ(VbError::description(VbError::FileNotFound), QStringLiteral("File not found."));
  ASSERT_TRUE(UiLanguage::install(Language::Japanese));
  // The source texts are the Japanese ones, so with Japanese installed the lookup must give back
  // its own key.
  EXPECT_EQ(QCoreApplication::translate("frmCtl", "集中操作盤"), QStringLiteral("集中操作盤"));
  EXPECT_EQ(VbError::description(VbError::FileNotFound), QStringLiteral("ファイルが見つかりません。"));
}

// The quit box's buttons and the file dialogs are Qt's texts: Japanese with the Japanese interface.
TEST(UiLanguage, QtsOwnTextsFollowTheInterfaceLanguage) {
  struct Case {
    const char* context;
    const char* source;
    const char* japanese;
  } cases[] = {
      {"QPlatformTheme", "&Yes", "はい(&Y)"},
      {"QPlatformTheme", "&No", "いいえ(&N)"},
      {"QPlatformTheme", "Cancel", "キャンセル"},
      {"QFileDialog", "Look in:", "アドレス:"},
      {"QFileDialog", "&Choose", "選択(&C)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Installed anew in each round, because the round before ended in English.
    ASSERT_TRUE(UiLanguage::install(Language::Japanese));
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.japanese));
    ASSERT_TRUE(UiLanguage::install(Language::English));
    // Qt's source texts are English, so the expected text is the key itself. Japanese texts left
    // installed after the switch would still answer here with はい(&Y).
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.source));
  }
  UiLanguage::install(Language::Japanese);
}

namespace {
// An element's text as lupdate writes it: control characters stand as <byte value="xd"/>.
QString tsText(QXmlStreamReader& xml) {
  QString text;
  // The reader stands on the element's start tag when this is called. The end of a byte element is
  // passed over, and the first other end tag, the element's own, stops the loop.
  // QXmlStreamReader::readElementText would by default raise an error at the byte child.
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters()) text += xml.text();
    // The value "xd" loses its x and is read as hexadecimal: d is 13, a carriage return.
    if (xml.isStartElement() && xml.name() == u"byte")
      text += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(nullptr, 16));
    if (xml.isEndElement() && xml.name() != u"byte") break;
  }
  return text;
}
}  // namespace

// Every text the kept translation lists has an English form in the built one: a text that
// lupdate collected but nobody translated fails here.
TEST(UiLanguage, EveryCollectedTextIsTranslated) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/zir4_en.qm")));
  QFile ts(QStringLiteral(ZIR4_TEST_DATA "/../i18n/zir4_en.ts"));
  ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&ts);
  QString context, source, comment;
  int messages = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      // A message need not have a comment, so both are emptied here; otherwise the comment of an
      // earlier message would go into this one's lookup.
      source.clear();
      comment.clear();
    } else if (xml.name() == u"source") {
      source = tsText(xml);
    } else if (xml.name() == u"comment") {
      comment = tsText(xml);
    } else if (xml.name() == u"translation") {
      ++messages;
      const QByteArray c = context.toUtf8(), s = source.toUtf8(), d = comment.toUtf8();
      // Source and comment stand before the translation in a message, so all the parts of the key
      // are known by now. QTranslator returns an empty text when it finds no entry.
      EXPECT_FALSE(english.translate(c, s, d.isEmpty() ? nullptr : d.constData()).isEmpty())
          << context.toStdString() << ": " << source.toStdString();
    }
  }
  // The loop also ends at malformed XML, which would leave the remaining messages unchecked
  // without this.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // A floor for the count, so that a walk that recognised no messages cannot pass.
  EXPECT_GT(messages, 200);
}
