// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the user interface. The program's own texts are Japanese; any other language
// the user's locale names gets the English translation. The decision reads the locale variables
// themselves, since a locale that is not generated on the machine leaves Qt's system locale at C.
#include <QString>

namespace UiLanguage {

enum class Language { Japanese, English };

// The POSIX locale variables as the process got them (empty when unset).
struct LocaleEnvironment {
  QString lcAll;
  QString lcMessages;
  QString lang;
  QString language;  // GNU's priority list, "de:en"
};

LocaleEnvironment currentEnvironment();

// The messages locale is the first set of LC_ALL, LC_MESSAGES and LANG. None, "C" or "POSIX"
// name no language and keep Japanese; otherwise LANGUAGE's first entry, else the locale's own
// language, decides: "ja" is Japanese, anything else English.
Language choose(const LocaleEnvironment& env);

// Installs the English translation on the running application, or removes it for Japanese;
// for Japanese, Qt's own Japanese texts too (from Qt's translations folder, when installed).
// Returns false when the English translation could not be loaded (the interface stays Japanese).
bool install(Language language);

// A text of the program in language, for the moments before an application exists to hold
// the installed translation.
QString translate(Language language, const char* context, const char* source);

}  // namespace UiLanguage
