#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/background_task.h"
#include "app/modals.h"
#include "help/open_url.h"

namespace ombrelune {

namespace {

QMessageBox::Icon ToQt(Modals::Icon icon) {
  switch (icon) {
    case Modals::Icon::Information:
      return QMessageBox::Information;
    case Modals::Icon::Warning:
      return QMessageBox::Warning;
    case Modals::Icon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The context of the dialogs' texts in the translations.
struct FileDialogs {
  Q_DECLARE_TR_FUNCTIONS(FileDialogs)
};

QString FileTypes() {
  return FileDialogs::tr("Fichiers Ombrelune (*.txt)");
}

// The dialog of both file commands: Qt's own rather than the desktop's, so that
// it behaves alike everywhere. One file type; no suffix of its own (the
// commands add ".txt" to a name without an extension); no question before a
// file is replaced; no read-only choice (Qt's dialog offers none; its ReadOnly
// option would instead make the dialog itself read-only). It never moves the
// working folder, where the catalogues and ombrelune.cfg are found.
class ConfigFileDialog final : public QFileDialog {
 public:
  ConfigFileDialog(QWidget* parent, AcceptMode mode)
      : QFileDialog(parent, QString(), QString(), FileTypes()) {
    setOptions(DontUseNativeDialog | DontConfirmOverwrite);
    setAcceptMode(mode);
    // Opening takes an existing file only; Qt checks that itself.
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    selectNameFilter(FileTypes());
  }

 protected:
  void accept() override {
    // Qt's save dialog would return a name typed into a folder that does not
    // exist, where nothing can be written: it stays open instead, with Qt's own
    // words for it.
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QFileInfo chosen(files.front());
      if (!chosen.absoluteDir().exists()) {
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                             "correct directory name was given.")
                                 .arg(chosen.path()));
        return;
      }
    }
    QFileDialog::accept();
  }
};

std::optional<QString> AskFile(QWidget* parent, QFileDialog::AcceptMode mode) {
  ConfigFileDialog dialog(parent, mode);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

void QtModals::ShowMessage(QWidget* parent, const QString& text, Icon icon) {
  QMessageBox box(ToQt(icon), QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
  // Our texts are plain, and some carry what others wrote (a server's, a
  // library's): never let Qt guess that one is markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::optional<QString> QtModals::AskOpenFile(QWidget* parent) {
  return AskFile(parent, QFileDialog::AcceptOpen);
}

std::optional<QString> QtModals::AskSaveFile(QWidget* parent) {
  return AskFile(parent, QFileDialog::AcceptSave);
}

int QtModals::OpenUrl(const QString& address) {
  // Not QDesktopServices: it reports success even when xdg-open then finds no
  // browser.
  return OpenUrlInBrowser(address);
}

int QtModals::RunDialog(QDialog& dialog) {
  return dialog.exec();
}

namespace {

QString FlatTypes() {
  return FileDialogs::tr("Images FITS (*.fits *.fit *.fts *.fz *.gz)");
}

QString PredictedFlatTypes() {
  return FileDialogs::tr("Images FITS (*.fits)");
}

}  // namespace

std::optional<QString> QtModals::AskOpenFlat(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QString(), folder, FlatTypes());
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtModals::AskSaveFlat(QWidget* parent, const QString& folder) {
  // Qt's own question before a file is replaced: a flat is a picture the user
  // may have spent a night on.
  QFileDialog dialog(parent, QString(), folder, PredictedFlatTypes());
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("fits"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

bool QtModals::RunInBackground(QWidget* parent, const QString& label, const BackgroundWork& work) {
  return RunWithProgress(parent, label, work);
}

}  // namespace ombrelune
