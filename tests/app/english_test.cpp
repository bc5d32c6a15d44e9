// The window in English (OMBRELUNE_LANG=en, or an English desktop): every
// text a person reads is translated, every caption still fits the French
// layout, and the list speaks English while the files stay French.
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/flat_dialog.h"
#include "app/language.h"
#include "caption_fit.h"
#include "help/about_dlg.h"
#include "help/help_dlg.h"
#include "optics/result_table.h"
#include "site/web_address.h"
#include "window_fixture.h"

namespace ombrelune {
namespace {

// Texts that are the same in English: words of both languages, the
// program's name and its web address.
const QStringList kSameInEnglish = {QStringLiteral("?"),         QStringLiteral("Map"),
                                    QStringLiteral("OK"),        QStringLiteral("ombrelune"),
                                    QStringLiteral("Ombrelune"), QStringLiteral("Offset (ADU)"),
                                    QStringLiteral("Flat"),      QString::fromUtf8(WebAddress)};

struct ShownText {
  std::string where;
  QString text;
};

// Every text a window shows, in the order it was built: its title, the
// captions of its controls, then its own menu and its menu bar, entry by entry.
std::vector<ShownText> ShownTexts(const QWidget& window) {
  std::vector<ShownText> texts{{"title", window.windowTitle()}};
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      texts.push_back({ControlName(w), label->text()});
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      texts.push_back({ControlName(w), button->text()});
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      texts.push_back({ControlName(w), group->title()});
    }
  }
  std::function<void(const QList<QAction*>&)> addEntries = [&](const QList<QAction*>& entries) {
    for (const QAction* entry : entries) {
      if (entry->isSeparator()) continue;
      texts.push_back({"menu " + ControlName(&window) + " " + entry->objectName().toStdString(),
                       entry->text()});
      if (entry->menu() != nullptr) addEntries(entry->menu()->actions());
    }
  };
  addEntries(window.actions());
  if (const auto* bar = window.findChild<QMenuBar*>()) addEntries(bar->actions());
  return texts;
}

// Where a French text has a translation, the English window shows it; the
// two windows have the same texts in the same places otherwise.
void ExpectTranslated(const std::vector<ShownText>& french, const std::vector<ShownText>& english) {
  ASSERT_EQ(english.size(), french.size());
  for (std::size_t i = 0; i < french.size(); ++i) {
    SCOPED_TRACE(french[i].where + ": " + french[i].text.toStdString());
    EXPECT_EQ(english[i].where, french[i].where);
    if (french[i].text.isEmpty() || kSameInEnglish.contains(french[i].text)) {
      EXPECT_EQ(english[i].text.toStdString(), french[i].text.toStdString());
    } else {
      EXPECT_NE(english[i].text.toStdString(), french[i].text.toStdString());
    }
  }
}

// The program's small windows, each made anew in the current language.
const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> kSmallWindows[] = {
    {"secondary help", [] { return std::make_unique<CSecondaryHelpDlg>(); }},
    {"focuser help", [] { return std::make_unique<CFocuserHelpDlg>(); }},
    {"corrector help", [] { return std::make_unique<CCorrectorHelpDlg>(); }},
    {"filter help", [] { return std::make_unique<CFilterHelpDlg>(); }},
    {"About box", [] { return std::make_unique<CAboutDlg>(); }},
    {"flat", [] { return std::make_unique<FlatDialog>(FlatDialog::Kind::Measure); }},
    {"synthetic flat", [] { return std::make_unique<FlatDialog>(FlatDialog::Kind::Export); }},
};

class EnglishWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WorkingFolderTest::SetUp();
    ASSERT_TRUE(InstallTranslation(QStringLiteral("en")));
    OpenWindow();
  }

  void TearDown() override {
    WindowTest::TearDown();
    InstallTranslation(QStringLiteral("fr"));
  }

  // The window made anew in `language`.
  void Reopen(const char* language) {
    ASSERT_TRUE(InstallTranslation(QString::fromUtf8(language)));
    OpenWindow();
  }

  std::string SavedFile(const QString& name) {
    modals.saveAnswer = folder.filePath(name);
    dialog->MenuCommand(ids::MenuSaveConfig)->trigger();
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }
};

TEST_F(EnglishWindowTest, EveryTextIsTranslatedAndTheWindowKeepsItsSize) {
  const std::vector<ShownText> english = ShownTexts(*dialog);
  const QSize englishSize = dialog->size();
  Reopen("fr");
  EXPECT_EQ(dialog->size(), englishSize);
  ExpectTranslated(ShownTexts(*dialog), english);
  const QString helpInFrench = HelpText();
  ASSERT_TRUE(InstallTranslation(QStringLiteral("en")));
  EXPECT_NE(HelpText(), helpInFrench);

  for (const auto& [name, make] : kSmallWindows) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(InstallTranslation(QStringLiteral("fr")));
    const std::unique_ptr<QWidget> inFrench = make();
    ASSERT_TRUE(InstallTranslation(QStringLiteral("en")));
    const std::unique_ptr<QWidget> inEnglish = make();
    EXPECT_EQ(inEnglish->size(), inFrench->size());
    ExpectTranslated(ShownTexts(*inFrench), ShownTexts(*inEnglish));
  }
}

TEST_F(EnglishWindowTest, NoCaptionIsCutOff) {
  // The focuser's warning, the longest group caption, as the window shows it:
  // a drawtube narrower than the corrector's first lens (46 mm).
  Click(ids::FocuserEnabled);
  Click(ids::CorrectorEnabled);
  Paste(ids::FocuserDiameter, QStringLiteral("40"));
  const QString warning = dialog->ControlAs<QGroupBox>(ids::FocuserGroup)->title();
  EXPECT_NE(warning, QStringLiteral("      Porte oculaire      !!! diamètre trop petit !!!"));
  EXPECT_TRUE(warning.startsWith(QStringLiteral("      Focuser      !!!")))
      << warning.toStdString();
  ExpectEveryCaptionFits(*dialog);
  for (const auto& [name, make] : kSmallWindows) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QWidget> window = make();
    window->show();
    ExpectEveryCaptionFits(*window);
  }
}

TEST_F(EnglishWindowTest, TheListSpeaksEnglishAndTheFilesStayFrench) {
  // The words of the list; its figures and layout are the French list's.
  const std::string french = AsShown(ComputeResult(StartupDefaults()).listText);
  const std::string rows = french.substr(french.find(" (mm)\t"));
  EXPECT_EQ(ListText(),
            "Fully illuminated field\n"
            " 30.0 mm\n"
            " 57.1 '\n"
            "\n"
            "Secondary offset:  5.16 mm\n"
            "Central obstruction: 25.4 %\n"
            "\n"
            "Offset\tIllumination\tMagnitude loss\n" +
                rows);
  EXPECT_EQ(ListText(ids::ShortListEdit), ListText());

  // "Sauvegarder" writes what it writes in French, byte for byte: the
  // regression baseline of tests/data/storage/make_regression_baseline.py,
  // and, with the physical model, the French window's file.
  QFile baseline(QStringLiteral(OMBRELUNE_TEST_DATA "/storage/defaults_saved.txt"));
  ASSERT_TRUE(baseline.open(QIODevice::ReadOnly));
  EXPECT_EQ(SavedFile(QStringLiteral("defaults.txt")), baseline.readAll().toStdString());
  dialog->MenuCommand(ids::MenuPhysicalModel)->trigger();
  EXPECT_EQ(ListText().substr(0, 16), "Physical model\n\n");
  const std::string inEnglish = SavedFile(QStringLiteral("physical-en.txt"));
  Reopen("fr");
  dialog->MenuCommand(ids::MenuPhysicalModel)->trigger();
  EXPECT_EQ(SavedFile(QStringLiteral("physical-fr.txt")), inEnglish);
  EXPECT_NE(inEnglish.find("Mod\xE8le physique"), std::string::npos);
}

}  // namespace
}  // namespace ombrelune
