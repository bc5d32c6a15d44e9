#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

namespace ombrelune {

namespace {

const QString kOwnLanguage = QStringLiteral("fr");
const QString kFallbackLanguage = QStringLiteral("en");
// Where the build puts the compiled translations, one file a language.
const QString kTranslationFolder = QStringLiteral(":/i18n");

QString TranslationFile(const QString& language) {
  return kTranslationFolder + QStringLiteral("/ombrelune_") + language + QStringLiteral(".qm");
}

// "en", "en_GB.UTF-8", "en-GB" and "EN" all name English.
QString LanguageCode(const QString& name) {
  static const QRegularExpression separators(QStringLiteral("[-_.@]"));
  return name.section(separators, 0, 0).toLower();
}

bool IsCLocale(const QString& locale) {
  return locale.isEmpty() || locale == QStringLiteral("C") || locale == QStringLiteral("POSIX") ||
         locale.startsWith(QStringLiteral("C."));
}

}  // namespace

QStringList AvailableLanguages() {
  QStringList languages{kOwnLanguage};
  const QStringList files =
      QDir(kTranslationFolder)
          .entryList({QStringLiteral("ombrelune_*.qm")}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    languages.append(QFileInfo(file).completeBaseName().section(u'_', 1));
  }
  return languages;
}

QString ChooseLanguage(const LanguageSettings& settings, const QStringList& available) {
  QString chosen = LanguageCode(settings.chosen);
  if (available.contains(chosen)) return chosen;
  if (IsCLocale(settings.messagesLocale)) return kOwnLanguage;
  const QString first = settings.uiLanguages.value(0);
  if (IsCLocale(first)) return kOwnLanguage;
  QString code = LanguageCode(first);
  if (available.contains(code)) return code;
  return available.contains(kFallbackLanguage) ? kFallbackLanguage : kOwnLanguage;
}

LanguageSettings CurrentLanguageSettings() {
  LanguageSettings settings;
  settings.chosen = qEnvironmentVariable("OMBRELUNE_LANG");
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    settings.messagesLocale = qEnvironmentVariable(name);
    if (!settings.messagesLocale.isEmpty()) break;
  }
  settings.uiLanguages = QLocale::system().uiLanguages();
  return settings;
}

bool InstallTranslation(const QString& language) {
  // One translator for the process, owned by the application object.
  static QPointer<QTranslator> translator;
  if (translator != nullptr) QCoreApplication::removeTranslator(translator);
  if (language == kOwnLanguage) return true;
  if (translator == nullptr) translator = new QTranslator(QCoreApplication::instance());
  return translator->load(TranslationFile(language)) &&
         QCoreApplication::installTranslator(translator);
}

}  // namespace ombrelune
