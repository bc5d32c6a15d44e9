#include "help/about_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "dialogs/dialog_builder.h"
#include "help/close_key.h"
#include "help/hyperlink.h"
#include "site/version.h"
#include "site/web_address.h"

namespace ombrelune {

namespace {

using K = ControlKind;

constexpr int kWidth = 235;
constexpr int kHeight = 55;
constexpr int kMargin = 7;

// The line under the name: its words are translated with the version in them,
// so it is written once built.
constexpr int kVersionLineId = 2;

constexpr ControlDef kLayout[] = {
    {1, K::PushButton, QT_TRANSLATE_NOOP("Controls", "OK"), 178, 7, 50, 14, true},
    {NoControlId, K::Text, "Ombrelune", 40, 10, 119, 8, false},
    {kVersionLineId, K::Text, "", 40, 25, 134, 8, false},
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("A propos de ombrelune"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::FromFont(font());
  const BuiltControls built = BuildControls(this, kLayout, units, 0);
  auto* ok = qobject_cast<QPushButton*>(built.byId.value(1));
  ok->setDefault(true);
  qobject_cast<QLabel*>(built.byId.value(kVersionLineId))
      ->setText(tr("v%1 - calcul de l'ombre portée sur le capteur")
                    .arg(QString::fromUtf8(ProgramVersion)));

  // The address has no scheme: shown as it is, opened over http.
  link = new CHyperLink(this);
  link->setObjectName(QString::number(LinkId));
  link->setText(QString::fromUtf8(WebAddress));
  link->SetUrl(QStringLiteral("http://") + QString::fromUtf8(WebAddress));
  link->setGeometry(units.ToPixels(40, 40, 135, 10));
  link->AttachLink();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  CloseOnCtrlW(*this);

  // Texts longer than their boxes in this font grow, and the box widens with
  // them, so that nothing is cut off.
  int width = units.ToPixelsX(kWidth);
  for (QWidget* child : built.inOrder) {
    if (qobject_cast<QLabel*>(child) == nullptr) continue;
    child->resize(std::max(child->width(), child->sizeHint().width()), child->height());
    width = std::max(width, child->geometry().right() + 1 + units.ToPixelsX(kMargin));
  }
  width = std::max(width, link->geometry().right() + 1 + units.ToPixelsX(kMargin));
  setFixedSize(width, units.ToPixelsY(kHeight));
  ok->setFocus();
}

}  // namespace ombrelune
