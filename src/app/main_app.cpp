#include "app/main_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyleFactory>

#include "app/language.h"
#include "app/main_dlg.h"
#include "app/modals.h"
#include "app/window_icon.h"

namespace ombrelune {

int CMainApp::InitInstance() {
  // Every message box is captioned with the program file's name. The display
  // name stays unset: Qt would append it to every window title.
  QCoreApplication::setApplicationName(
      QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
  // The installed desktop entry's name, so docks and task bars match the
  // window with its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("ombrelune"));
  // Help windows, the About box and message boxes carry the program's icon too.
  QApplication::setWindowIcon(MakeWindowIcon());
  // One style everywhere, so the window's layout in dialog units looks the same
  // on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The window speaks the user's language from its first text on. The choice
  // is made here, not in the window: the tests build the window themselves and
  // see the French texts they were written for.
  InstallTranslation(ChooseLanguage(CurrentLanguageSettings(), AvailableLanguages()));

  QtModals modals;
  {
    CMainDlg dialog(modals);
    dialog.exec();
  }  // The window stores its configuration as it goes.
  return 0;
}

}  // namespace ombrelune
