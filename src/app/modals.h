#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Everything that stops the program to wait for the user, behind one interface:
// the window never calls QMessageBox, QFileDialog or QDesktopServices itself,
// so tests replace the lot with a fake that answers at once.
namespace ombrelune {

class Modals {
 public:
  enum class Icon { Information, Warning, Critical };

  virtual ~Modals() = default;

  // A message box with an OK button, captioned with the application's name.
  virtual void ShowMessage(QWidget* parent, const QString& text, Icon icon) = 0;

  // The open and save dialogs of the configuration text files: one file type,
  // "Fichiers Ombrelune (*.txt)"; no confirmation before replacing a file; the
  // path as chosen, with no suffix added. Nothing when the user cancels.
  virtual std::optional<QString> AskOpenFile(QWidget* parent) = 0;
  virtual std::optional<QString> AskSaveFile(QWidget* parent) = 0;

  // Hands an address (with its scheme) to the user's browser. Returns the
  // code of the classic shell-open call: above 32 when a browser took it,
  // else the reason it failed (2: nothing could be started, 31: no
  // application for web pages).
  virtual int OpenUrl(const QString& address) = 0;

  // Runs a dialog of the program's own (help drawings, About box) modally and
  // returns its result.
  virtual int RunDialog(QDialog& dialog) = 0;

  // The dialogs of the flat frames: open one ("Images FITS (*.fits *.fit *.fts
  // *.fz *.gz)"), or name the predicted flat to write ("Images FITS (*.fits)"),
  // ".fits" added to a name typed without an extension and the user asked
  // before an existing file is replaced; both start in `folder`. Nothing when
  // the user cancels.
  virtual std::optional<QString> AskOpenFlat(QWidget* parent, const QString& folder) = 0;
  virtual std::optional<QString> AskSaveFlat(QWidget* parent, const QString& folder) = 0;

  // Runs `work` off the window's thread while the window keeps repainting
  // and takes no input; past about 0.3 s a progress dialog with "Annuler"
  // appears. `work` reads `cancel` and reports its progress (0 to 1). Returns
  // once the work has ended: false when the user cancelled.
  using BackgroundWork =
      std::function<void(const std::atomic<bool>& cancel, std::atomic<double>& progress)>;
  virtual bool RunInBackground(QWidget* parent, const QString& label,
                               const BackgroundWork& work) = 0;
};

// The real thing, with Qt's boxes and dialogs.
class QtModals final : public Modals {
 public:
  void ShowMessage(QWidget* parent, const QString& text, Icon icon) override;
  std::optional<QString> AskOpenFile(QWidget* parent) override;
  std::optional<QString> AskSaveFile(QWidget* parent) override;
  int OpenUrl(const QString& address) override;
  int RunDialog(QDialog& dialog) override;
  std::optional<QString> AskOpenFlat(QWidget* parent, const QString& folder) override;
  std::optional<QString> AskSaveFlat(QWidget* parent, const QString& folder) override;
  bool RunInBackground(QWidget* parent, const QString& label, const BackgroundWork& work) override;
};

}  // namespace ombrelune
