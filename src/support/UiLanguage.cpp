// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace UiLanguage {

namespace {

// "de_DE.UTF-8@euro" -> "de"
QString languagePart(const QString& locale) {
  qsizetype end = 0;
  while (end < locale.size() && locale[end] != u'_' && locale[end] != u'.' && locale[end] != u'@') ++end;
  return locale.left(end).toLower();
}

// True for an unset locale and for "C", "C.UTF-8" and "POSIX", in either case of letters, as
// languagePart() lowers them.
bool namesNoLanguage(const QString& locale) {
  const QString language = languagePart(locale);
  return language.isEmpty() || language == u"c" || language == u"posix";
}

// Returns a reference to the pointer itself, so install() and uninstall() can replace what it
// holds. The pointer owns the translator.
QTranslator*& installed() {
  static QTranslator* translator = nullptr;
  return translator;
}

QTranslator*& installedQt() {
  static QTranslator* translator = nullptr;
  return translator;
}

void uninstall(QTranslator*& translator) {
  // Null when nothing was installed yet or the last load failed. Clearing the pointer afterwards
  // keeps the next call from deleting twice.
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
  translator = nullptr;
}

// Qt's own texts (the dialogs' buttons, the file dialog, the command line's errors) are English
// unless Qt's translation of the language is loaded.
void installQtTexts(Language language) {
  QTranslator*& translator = installedQt();
  uninstall(translator);
  if (language != Language::Japanese) return;
  // Held by the unique_ptr until loading succeeds, so a failed load frees it and leaves
  // installedQt() null.
  auto qt = std::make_unique<QTranslator>();
  if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
  translator = qt.release();
  QCoreApplication::installTranslator(translator);
}

}  // namespace

LocaleEnvironment currentEnvironment() {
  return {qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"),
          qEnvironmentVariable("LANGUAGE")};
}

Language choose(const LocaleEnvironment& env) {
  QString locale;
  // The first variable that is not empty decides, even if it names no language: LC_ALL=C with
  // LANG=en_US gives Japanese.
  for (const QString* v : {&env.lcAll, &env.lcMessages, &env.lang})
    if (!v->isEmpty()) {
      locale = *v;
      break;
    }
  if (namesNoLanguage(locale)) return Language::Japanese;
  QString language = languagePart(locale);
  // As gettext does, LANGUAGE only counts once the locale itself names a language.
  for (const QString& entry : env.language.split(u':', Qt::SkipEmptyParts)) {
    // Entries such as "C" are passed over and the first real language wins: LANG=en_US with
    // LANGUAGE=C:ja:en gives Japanese.
    if (namesNoLanguage(entry)) continue;
    language = languagePart(entry);
    break;
  }
  return language == u"ja" ? Language::Japanese : Language::English;
}

// The old translators go first, so a failed load leaves the source texts showing. The result tells
// only about the program's own texts; Qt's missing translation is not reported. Japanese needs no
// translator here, since it is the language of the source texts.
bool install(Language language) {
  installQtTexts(language);
  QTranslator*& translator = installed();
  uninstall(translator);
  if (language == Language::Japanese) return true;
  auto english = std::make_unique<QTranslator>();
  if (!english->load(QStringLiteral(":/i18n/zir4_en.qm"))) return false;
  translator = english.release();
  QCoreApplication::installTranslator(translator);
  return true;
}

// Looks the text up in a translator of its own, so the installed language neither matters nor
// changes. The file is loaded on every call for English. A failed load or an unknown text falls
// back to source, read as UTF-8.
QString translate(Language language, const char* context, const char* source) {
  if (language == Language::English) {
    QTranslator english;
    if (english.load(QStringLiteral(":/i18n/zir4_en.qm")))
      if (const QString text = english.translate(context, source); !text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

}  // namespace UiLanguage
