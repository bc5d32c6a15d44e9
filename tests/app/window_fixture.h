#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_ids.h"
#include "app/main_dlg.h"
#include "app/modals.h"

namespace ombrelune {

// The name a control or command goes by in the code, for test traces: a
// failing row then says "CorrectorList", not a bare number. The names come
// from the list that defines the ids.
inline std::string IdName(int id) {
  static const std::pair<int, const char*> kNames[] = {
#define OMBRELUNE_ID_NAME(name, id) {ids::name, #name},
      OMBRELUNE_CONTROL_IDS(OMBRELUNE_ID_NAME)
#undef OMBRELUNE_ID_NAME
  };
  for (const auto& [known, name] : kNames) {
    if (known == id) return name;
  }
  return std::to_string(id);
}

// Answers Qt's own modal windows (message boxes, file dialogs) as a user
// would: every 5 ms while the returned timer lives, `answer` gets the active
// modal widget, if one is up. A timer, because a modal runs its own event
// loop and the test's code after the call that opened it runs only once it
// has closed.
inline std::unique_ptr<QTimer> AnswerModalsFromTimer(std::function<void(QWidget& modal)> answer) {
  auto timer = std::make_unique<QTimer>();
  QObject::connect(timer.get(), &QTimer::timeout, [answer = std::move(answer)] {
    if (QWidget* modal = QApplication::activeModalWidget()) answer(*modal);
  });
  timer->start(5);
  return timer;
}

// Answers every modal at once and remembers what was asked.
class FakeModals final : public Modals {
 public:
  struct Message {
    QString text;
    Icon icon;
  };
  std::vector<Message> messages;

  void ShowMessage(QWidget*, const QString& text, Icon icon) override {
    messages.push_back({text, icon});
  }
  // What the file dialogs answer (nothing: cancelled), and what happens while
  // one is open (the window behind it may repaint).
  std::optional<QString> openAnswer, saveAnswer;
  std::function<void()> whileFileDialogOpen;

  std::optional<QString> AskOpenFile(QWidget*) override { return AnswerFileDialog(openAnswer); }
  std::optional<QString> AskSaveFile(QWidget*) override { return AnswerFileDialog(saveAnswer); }
  // What opening an address answers, and the addresses asked for.
  int urlCode = 31;
  std::vector<QString> openedUrls;
  int OpenUrl(const QString& address) override {
    openedUrls.push_back(address);
    return urlCode;
  }

  // Dialogs run, and what happens while one is open (the dialog is shown, not
  // run: the hook answers for the user, and its return is the dialog's).
  std::vector<QString> dialogTitles;
  std::function<int(QDialog&)> whileDialogOpen;
  int RunDialog(QDialog& dialog) override {
    dialogTitles.push_back(dialog.windowTitle());
    return whileDialogOpen ? whileDialogOpen(dialog) : 0;
  }

  // The flat dialogs answer like the file dialogs; the folder each started in.
  std::optional<QString> flatOpenAnswer, flatSaveAnswer;
  std::vector<QString> flatFolders;
  std::optional<QString> AskOpenFlat(QWidget*, const QString& folder) override {
    flatFolders.push_back(folder);
    return flatOpenAnswer;
  }
  // As the real dialog does, a name without an extension gets ".fits".
  std::optional<QString> AskSaveFlat(QWidget*, const QString& folder) override {
    flatFolders.push_back(folder);
    if (flatSaveAnswer && QFileInfo(*flatSaveAnswer).suffix().isEmpty()) {
      return *flatSaveAnswer + QStringLiteral(".fits");
    }
    return flatSaveAnswer;
  }
  // Work in the background runs at once, here; `cancelBackground` is the
  // user's click on "Annuler" before it starts.
  bool cancelBackground = false;
  std::vector<QString> backgroundLabels;
  bool RunInBackground(QWidget*, const QString& label, const BackgroundWork& work) override {
    backgroundLabels.push_back(label);
    std::atomic<bool> cancel{cancelBackground};
    std::atomic<double> progress{0};
    work(cancel, progress);
    return !cancel;
  }

 private:
  std::optional<QString> AnswerFileDialog(const std::optional<QString>& answer) {
    if (whileFileDialogOpen) whileFileDialogOpen();
    return answer;
  }
};

// A fresh working folder for each test: the window reads and writes its files
// in the current folder.
class WorkingFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ombrelune_window_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
  }

  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
  }

  void TearDown() override { QDir::setCurrent(previousFolder); }

  QTemporaryDir folder;
  QString previousFolder;
};

// One window, shown and active, whose message boxes and dialogs answer at once.
class WindowTest : public WorkingFolderTest {
 protected:
  void SetUp() override {
    WorkingFolderTest::SetUp();
    OpenWindow();
  }

  void TearDown() override {
    dialog.reset();
    WorkingFolderTest::TearDown();
  }

  // One window at a time, as in the program: the previous one stores its
  // configuration before the next one reads it.
  void OpenWindow() {
    dialog.reset();
    dialog = std::make_unique<CMainDlg>(modals);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  QLineEdit* Edit(int id) const { return dialog->ControlAs<QLineEdit>(id); }
  QComboBox* Combo(int id) const { return dialog->ControlAs<QComboBox>(id); }
  QAbstractButton* Button(int id) const { return dialog->ControlAs<QAbstractButton>(id); }
  QPlainTextEdit* List(int id) const { return dialog->ControlAs<QPlainTextEdit>(id); }

  // The user replaces the whole text of an edit at once (a paste over a
  // selection): one change notification.
  void Paste(int id, const QString& text) {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }

  // Clicks a check box, radio or push button with the mouse.
  void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }

  // The control that holds the keyboard focus, by id (the line edit inside a
  // combo box counts as the combo box).
  int FocusedId() const {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
      bool ok = false;
      const int id = w->objectName().toInt(&ok);
      if (ok) return id;
    }
    return 0;
  }

  std::string ListText(int id = ids::ListEdit) const {
    return List(id)->toPlainText().toStdString();
  }

  int MessageCount(const QString& text) const {
    int n = 0;
    for (const auto& m : modals.messages) n += m.text == text ? 1 : 0;
    return n;
  }

  FakeModals modals;
  std::unique_ptr<CMainDlg> dialog;
};

// A list with CR LF line ends as an edit shows it, with LF alone.
inline std::string AsShown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    shown += text[i];
  }
  return shown;
}

}  // namespace ombrelune
