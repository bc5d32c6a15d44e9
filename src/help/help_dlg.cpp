#include "help/help_dlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "dialogs/dialog_builder.h"
#include "help/close_key.h"
#include "help/help_drawings.h"

namespace ombrelune {

namespace {

using K = ControlKind;

// The drawing starts at (5, 5) and ends this far above the button or texts
// under it, and as far from the right edge as from the left.
constexpr int kDrawingMargin = 5;
constexpr int kDrawingGap = 3;

// A drawing scaled to fit its box, keeping its proportions, centred on white.
class DrawingView final : public QWidget {
 public:
  DrawingView(const HelpDrawing& picture, QWidget* parent) : QWidget(parent), picture(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = std::min(width() / picture.size.width(), height() / picture.size.height());
    painter.translate((width() - picture.size.width() * scale) / 2,
                      (height() - picture.size.height() * scale) / 2);
    painter.scale(scale, scale);
    picture.paint(painter);
  }

 private:
  const HelpDrawing& picture;
};

}  // namespace

HelpDialog::HelpDialog(QWidget* parent, const Template& layout) : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("HelpWindow", layout.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::FromFont(font());
  const BuiltControls built = BuildControls(this, layout.controls, units, 0);

  auto* close = qobject_cast<QPushButton*>(built.byId.value(1));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  CloseOnCtrlW(*this);

  // Texts under the drawing wrap within their boxes.
  int drawingBottom = layout.height;
  for (const ControlDef& def : layout.controls) drawingBottom = std::min(drawingBottom, def.y);
  for (QWidget* child : built.inOrder) {
    if (auto* label = qobject_cast<QLabel*>(child)) label->setWordWrap(true);
  }

  drawing = new DrawingView(layout.picture, this);
  drawing->setObjectName(QString::number(layout.drawingId));
  drawing->setGeometry(units.ToPixels(kDrawingMargin, kDrawingMargin,
                                      layout.width - 2 * kDrawingMargin,
                                      drawingBottom - kDrawingGap - kDrawingMargin));
  setFixedSize(units.ToPixelsX(layout.width), units.ToPixelsY(layout.height));
  close->setFocus();
}

namespace {

constexpr ControlDef kSecondaryControls[] = {
    {1, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Fermer"), 235, 290, 50, 14, true},
};
constexpr ControlDef kFocuserControls[] = {
    {1, K::PushButton, QT_TRANSLATE_NOOP("Controls", "OK"), 235, 275, 50, 14, true},
};
// The two notes are wider and taller than in the first drawing of this
// window: at this font they would otherwise be cut off. They still end left of
// the button.
constexpr ControlDef kCorrectorControls[] = {
    {1, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Fermer"), 265, 355, 50, 14, true},
    {NoControlId, K::Text,
     QT_TRANSLATE_NOOP(
         "Controls",
         "Attention, le résultat obtenu avec correcteur de champ est donné à titre indicatif"),
     10, 355, 245, 25, false},
    {NoControlId, K::Text,
     QT_TRANSLATE_NOOP("Controls",
                       "Le tube du porte oculaire (si il est sélectionné) est automatiquement "
                       "déplacé de la valeur du décalage dû au correcteur"),
     10, 380, 245, 30, false},
};
constexpr ControlDef kFilterControls[] = {
    {1, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Fermer"), 270, 350, 50, 14, true},
};

}  // namespace

CSecondaryHelpDlg::CSecondaryHelpDlg(QWidget* parent)
    : HelpDialog(parent, {QT_TRANSLATE_NOOP("HelpWindow", "Secondaire"), 522, 311,
                          kSecondaryControls, 131, SecondaryDrawing()}) {}

CFocuserHelpDlg::CFocuserHelpDlg(QWidget* parent)
    : HelpDialog(parent, {QT_TRANSLATE_NOOP("HelpWindow", "Porte oculaire"), 517, 295,
                          kFocuserControls, 132, FocuserDrawing()}) {}

CCorrectorHelpDlg::CCorrectorHelpDlg(QWidget* parent)
    : HelpDialog(parent, {QT_TRANSLATE_NOOP("HelpWindow", "Correcteur de champ"), 582, 415,
                          kCorrectorControls, 134, CorrectorDrawing()}) {}

CFilterHelpDlg::CFilterHelpDlg(QWidget* parent)
    : HelpDialog(parent, {QT_TRANSLATE_NOOP("HelpWindow", "Filtre"), 592, 370, kFilterControls, 135,
                          FilterDrawing()}) {}

QString HelpText() {
  return QCoreApplication::translate(
      "HelpWindow",
      "Ce logiciel calcul le ombrelune présent sur un capteur donné. Pour un offset (par rapport "
      "au centre de la matrice) il donne le pourcentage d'illumination.\n\nLe diamètre du "
      "secondaire correspond à la mesure du petit axe de celui-ci");
}

}  // namespace ombrelune
