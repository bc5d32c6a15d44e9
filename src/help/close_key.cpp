#include "help/close_key.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>

namespace ombrelune {

void CloseOnCtrlW(QDialog& dialog) {
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &dialog);
  QObject::connect(key, &QShortcut::activated, &dialog, &QDialog::reject);
}

}  // namespace ombrelune
