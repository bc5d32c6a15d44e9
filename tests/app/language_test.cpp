// Which language the window speaks: what the environment says, read as a
// desktop and gettext read it, and OMBRELUNE_LANG over everything.
#include "app/language.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "window_fixture.h"

namespace ombrelune {
namespace {

const QStringList kBuiltIn = {QStringLiteral("fr"), QStringLiteral("en")};

TEST(Language, ChosenFromTheEnvironment) {
  struct Case {
    const char* name;
    LanguageSettings settings;
    QStringList available;
    const char* expected;
  } cases[] = {
      {"no locale at all, as tests and scripts run", {"", "", {"C"}}, kBuiltIn, "fr"},
      {"C.UTF-8", {"", "C.UTF-8", {"C"}}, kBuiltIn, "fr"},
      {"POSIX", {"", "POSIX", {"C"}}, kBuiltIn, "fr"},
      {"C locale, whatever LANGUAGE lists", {"", "C.UTF-8", {"de", "de-Latn-DE"}}, kBuiltIn, "fr"},
      {"American desktop", {"", "en_US.UTF-8", {"en-US", "en-Latn-US", "en"}}, kBuiltIn, "en"},
      {"French desktop", {"", "fr_FR.UTF-8", {"fr-FR", "fr-Latn-FR", "fr"}}, kBuiltIn, "fr"},
      {"Canadian French desktop", {"", "fr_CA.UTF-8", {"fr-CA", "fr-Latn-CA"}}, kBuiltIn, "fr"},
      {"German desktop: English", {"", "de_DE.UTF-8", {"de-DE", "de-Latn-DE"}}, kBuiltIn, "en"},
      {"LANGUAGE puts French first", {"", "en_US.UTF-8", {"fr", "en"}}, kBuiltIn, "fr"},
      {"LANGUAGE puts English first", {"", "fr_FR.UTF-8", {"en", "fr"}}, kBuiltIn, "en"},
      {"LANGUAGE puts German before French: English",
       {"", "fr_FR.UTF-8", {"de", "fr"}},
       kBuiltIn,
       "en"},
      {"OMBRELUNE_LANG=en in the C locale", {"en", "C", {"C"}}, kBuiltIn, "en"},
      {"OMBRELUNE_LANG=fr on an English desktop", {"fr", "en_US.UTF-8", {"en-US"}}, kBuiltIn, "fr"},
      {"OMBRELUNE_LANG=en_GB.UTF-8", {"en_GB.UTF-8", "fr_FR.UTF-8", {"fr-FR"}}, kBuiltIn, "en"},
      {"OMBRELUNE_LANG=EN", {"EN", "fr_FR.UTF-8", {"fr-FR"}}, kBuiltIn, "en"},
      {"OMBRELUNE_LANG names a language not built in: the desktop decides",
       {"de", "fr_FR.UTF-8", {"fr-FR"}},
       kBuiltIn,
       "fr"},
      {"a German translation added: German desktops get it",
       {"", "de_DE.UTF-8", {"de-DE"}},
       {"fr", "en", "de"},
       "de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseLanguage(c.settings, c.available), QString::fromUtf8(c.expected));
  }
}

// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty, as the C library takes it.
TEST(Language, SettingsReadFromTheEnvironment) {
  struct Case {
    const char* name;
    std::optional<const char*> lcAll, lcMessages, lang, chosen;
    const char* messages;
    const char* expectedChosen;
  } cases[] = {
      {"LANG alone", std::nullopt, std::nullopt, "fr_FR.UTF-8", std::nullopt, "fr_FR.UTF-8", ""},
      {"LC_MESSAGES over LANG", std::nullopt, "en_GB.UTF-8", "fr_FR.UTF-8", "en", "en_GB.UTF-8",
       "en"},
      {"LC_ALL over both", "C", "en_GB.UTF-8", "fr_FR.UTF-8", std::nullopt, "C", ""},
      {"an empty LC_ALL counts for nothing", "", "en_GB.UTF-8", "fr_FR.UTF-8", "fr", "en_GB.UTF-8",
       "fr"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", ""},
  };
  const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "OMBRELUNE_LANG"};
  std::optional<QByteArray> saved[4];
  for (int i = 0; i < 4; ++i) {
    if (qEnvironmentVariableIsSet(names[i])) saved[i] = qgetenv(names[i]);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<const char*> values[] = {c.lcAll, c.lcMessages, c.lang, c.chosen};
    for (int i = 0; i < 4; ++i) {
      if (values[i]) {
        qputenv(names[i], *values[i]);
      } else {
        qunsetenv(names[i]);
      }
    }
    const LanguageSettings settings = CurrentLanguageSettings();
    EXPECT_EQ(settings.messagesLocale, QString::fromUtf8(c.messages));
    EXPECT_EQ(settings.chosen, QString::fromUtf8(c.expectedChosen));
  }
  for (int i = 0; i < 4; ++i) {
    if (saved[i]) {
      qputenv(names[i], *saved[i]);
    } else {
      qunsetenv(names[i]);
    }
  }
}

// The program speaks French and every language it has a translation of, and
// a language it has none of leaves the texts French.
TEST_F(WorkingFolderTest, TranslationsBuiltInAndInstalled) {
  const QStringList available = AvailableLanguages();
  EXPECT_EQ(available.value(0), "fr");
  EXPECT_TRUE(available.contains(QStringLiteral("en")));
  const char* const french = "Tapez un nombre.";
  ASSERT_TRUE(InstallTranslation(QStringLiteral("en")));
  EXPECT_EQ(QCoreApplication::translate("ombrelune::CMainDlg", french), "Type a number.");
  EXPECT_TRUE(InstallTranslation(QStringLiteral("fr")));
  EXPECT_EQ(QCoreApplication::translate("ombrelune::CMainDlg", french), french);
  EXPECT_FALSE(InstallTranslation(QStringLiteral("xx")));
  EXPECT_EQ(QCoreApplication::translate("ombrelune::CMainDlg", french), french);
}

}  // namespace
}  // namespace ombrelune
