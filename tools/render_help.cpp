// Saves pictures of the four help windows, the About box, the help text's
// message box and the two forms of the dialog "Flat":
//   ombrelune_render_help FOLDER
// writes secondary.png, focuser.png, corrector.png, filter.png, about.png,
// help-text.png, flat.png and flat-export.png there, in the language the
// program would speak (OMBRELUNE_LANG=en for English). Runs without a
// display; with QT_SCALE_FACTOR=2 the pictures have the pixels of a
// high-density screen.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/flat_dialog.h"
#include "app/language.h"
#include "help/about_dlg.h"
#include "help/help_dlg.h"

namespace {

bool Save(QDialog& dialog, const QString& path) {
  dialog.show();
  QApplication::processEvents();
  const QPixmap picture = dialog.grab();
  if (!picture.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s: %d x %d\n", qPrintable(path), picture.width(), picture.height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  ombrelune::InstallTranslation(ombrelune::ChooseLanguage(ombrelune::CurrentLanguageSettings(),
                                                          ombrelune::AvailableLanguages()));
  using ombrelune::FlatDialog;
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"secondary.png", std::make_unique<ombrelune::CSecondaryHelpDlg>()},
      {"focuser.png", std::make_unique<ombrelune::CFocuserHelpDlg>()},
      {"corrector.png", std::make_unique<ombrelune::CCorrectorHelpDlg>()},
      {"filter.png", std::make_unique<ombrelune::CFilterHelpDlg>()},
      {"about.png", std::make_unique<ombrelune::CAboutDlg>()},
      // As the window shows every message: captioned with the program's name.
      {"help-text.png",
       std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("ombrelune"),
                                     ombrelune::HelpText(), QMessageBox::Ok)},
      {"flat.png", std::make_unique<FlatDialog>(FlatDialog::Kind::Measure)},
      {"flat-export.png", std::make_unique<FlatDialog>(FlatDialog::Kind::Export)},
  };
  for (auto& [name, dialog] : dialogs) {
    if (!Save(*dialog, folder.filePath(QString::fromLatin1(name)))) return 1;
  }
  return 0;
}
