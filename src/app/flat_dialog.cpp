#include "app/flat_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "dialogs/dialog_builder.h"
#include "optics/number_text.h"

namespace ombrelune {

namespace {

using K = ControlKind;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kWidth = 140;
constexpr int kLargestPixelUm = 1000;

constexpr ControlDef kMeasureLayout[] = {
    {FlatDialog::PixelEditId, K::Edit, "", 78, 8, 50, 14, true},
    {FlatDialog::OffsetEditId, K::Edit, "", 78, 26, 50, 14, true},
    {kOk, K::PushButton, QT_TRANSLATE_NOOP("Controls", "OK"), 20, 47, 50, 14, true},
    {kCancel, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Annuler"), 76, 47, 50, 14, true},
    {NoControlId, K::Text, QT_TRANSLATE_NOOP("Controls", "Pixel (µm)"), 8, 10, 66, 10, false,
     FlatDialog::PixelEditId},
    {NoControlId, K::Text, QT_TRANSLATE_NOOP("Controls", "Offset (ADU)"), 8, 28, 66, 10, false,
     FlatDialog::OffsetEditId},
};
constexpr int kMeasureHeight = 68;

constexpr ControlDef kExportLayout[] = {
    {FlatDialog::PixelEditId, K::Edit, "", 78, 8, 50, 14, true},
    {kOk, K::PushButton, QT_TRANSLATE_NOOP("Controls", "OK"), 20, 29, 50, 14, true},
    {kCancel, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Annuler"), 76, 29, 50, 14, true},
    {NoControlId, K::Text, QT_TRANSLATE_NOOP("Controls", "Pixel (µm)"), 8, 10, 66, 10, false,
     FlatDialog::PixelEditId},
};
constexpr int kExportHeight = 50;

std::optional<double> Number(const QLineEdit* edit) {
  if (edit == nullptr) return std::nullopt;
  const std::optional<double> v = ParseEditNumber(edit->text().toStdString());
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

FlatDialog::FlatDialog(Kind kind, QWidget* parent) : QDialog(parent) {
  const bool measure = kind == Kind::Measure;
  setWindowTitle(measure ? tr("Flat") : tr("Flat synthétique"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::FromFont(font());
  const BuiltControls built = measure ? BuildControls(this, kMeasureLayout, units, 0)
                                      : BuildControls(this, kExportLayout, units, 0);
  pixel = qobject_cast<QLineEdit*>(built.byId.value(PixelEditId));
  offset = qobject_cast<QLineEdit*>(built.byId.value(OffsetEditId));
  auto* ok = qobject_cast<QPushButton*>(built.byId.value(kOk));
  auto* cancel = qobject_cast<QPushButton*>(built.byId.value(kCancel));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(units.ToPixelsX(kWidth), units.ToPixelsY(measure ? kMeasureHeight : kExportHeight));
  pixel->setFocus();
}

void FlatDialog::SetPixelSize(std::optional<double> um) {
  pixel->setText(um ? QString::fromStdString(FormatFieldValue(*um)) : QString());
  pixel->selectAll();
}

void FlatDialog::SetOffset(double adu) {
  if (offset != nullptr) offset->setText(QString::fromStdString(FormatFieldValue(adu)));
}

std::optional<double> FlatDialog::PixelSize() const {
  const std::optional<double> v = Number(pixel);
  if (!v || !(*v > 0 && *v < kLargestPixelUm)) return std::nullopt;
  return v;
}

std::optional<double> FlatDialog::Offset() const {
  return offset == nullptr ? std::optional<double>(0) : Number(offset);
}

}  // namespace ombrelune
