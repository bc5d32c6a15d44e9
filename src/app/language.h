#pragma once

#include <QString>
#include <QStringList>

// The language the window speaks. Its own is French: the texts in the code are
// the French ones, and the window shows them as they are unless a translation
// is installed. Every other language is a translation built into the program,
// made from translations/ombrelune_<code>.ts.
namespace ombrelune {

// What decides the language, as the environment gives it.
struct LanguageSettings {
  // OMBRELUNE_LANG: a language code ("fr", "en"; "en_GB" counts as "en").
  // A code the program does not speak is ignored.
  QString chosen;
  // The locale of messages: the first of LC_ALL, LC_MESSAGES and LANG that is
  // set and not empty.
  QString messagesLocale;
  // The desktop's languages, preferred first (QLocale::system().uiLanguages()).
  QStringList uiLanguages;
};

// "fr", the window's own, and the code of every translation built in.
QStringList AvailableLanguages();

// The code of the language to speak, one of `available`: OMBRELUNE_LANG when
// it names one; French in the C or POSIX locale (no locale at all, as tests
// and scripts run), whatever LANGUAGE says, as gettext does; else the first
// of the desktop's languages when it is available, and English when it is
// not: most astronomers read English.
QString ChooseLanguage(const LanguageSettings& settings, const QStringList& available);

// The settings of this process's environment. Needs a QCoreApplication.
LanguageSettings CurrentLanguageSettings();

// Makes every text the window builds from now on speak `language`: installs
// its translation, or none for French. Widgets take their texts when they are
// made, so this comes before the window is built. False when no translation
// of that language could be loaded: the texts are then French.
bool InstallTranslation(const QString& language);

}  // namespace ombrelune
