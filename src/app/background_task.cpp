#include "app/background_task.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>
#include <limits>

namespace ombrelune {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kRefreshMs = 50;

// Swallows the user's input to one window, and its closing, while it waits:
// what is typed or clicked there would act on a state the work is about to
// replace. Other windows (the progress dialog) are not touched.
class InputBlocker final : public QObject {
 public:
  explicit InputBlocker(QWidget* window) : window(window) { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || window == nullptr || widget->window() != window) return false;
    switch (event->type()) {
      case QEvent::Close:
        event->ignore();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      default:
        return false;
    }
  }

 private:
  QWidget* window;
};

}  // namespace

bool RunWithProgress(QWidget* parent, const QString& label, const Modals::BackgroundWork& work) {
  std::atomic<bool> cancel{false};
  std::atomic<double> progress{0};
  const InputBlocker blocker(parent != nullptr ? parent->window() : nullptr);

  QProgressDialog dialog(label, QCoreApplication::translate("Progress", "Annuler"), 0,
                         kProgressSteps, parent);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  // The dialog's own timing guesses from the progress whether to show early;
  // it is shown here, once, when the delay has passed.
  dialog.setMinimumDuration(std::numeric_limits<int>::max());
  // The button, Escape and the close box all mean "Annuler".
  QObject::connect(&dialog, &QProgressDialog::canceled, [&cancel] { cancel = true; });
  QObject::connect(&dialog, &QDialog::rejected, [&cancel] { cancel = true; });
  QTimer delay;
  delay.setSingleShot(true);
  // A coarse timer may fire up to 5 % early: the dialog would show before
  // its delay.
  delay.setTimerType(Qt::PreciseTimer);
  QObject::connect(&delay, &QTimer::timeout, [&] {
    if (!cancel) dialog.show();
  });
  delay.start(ProgressDelayMs);

  QEventLoop loop;
  QFutureWatcher<void> watcher;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, [&] {
    const double done = std::clamp(progress.load(), 0.0, 1.0);
    dialog.setValue(static_cast<int>(done * kProgressSteps));
  });
  refresh.start(kRefreshMs);
  watcher.setFuture(QtConcurrent::run([&] { work(cancel, progress); }));
  // The work's captures live on this stack: never leave before it ends.
  if (!watcher.isFinished()) loop.exec();
  watcher.waitForFinished();
  return !cancel;
}

}  // namespace ombrelune
