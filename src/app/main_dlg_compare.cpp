#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "app/comparison_texts.h"
#include "app/control_ids.h"
#include "app/flat_dialog.h"
#include "app/main_dlg.h"
#include "app/modals.h"
#include "chart/comparison_chart.h"
#include "chart/legend.h"
#include "display/comparison_overlay.h"
#include "flat/flat_compare.h"
#include "flat/synthetic_flat.h"
#include "optics/physical_model.h"
#include "optics/rounding.h"

// The "Comparer" menu: a flat frame measured and drawn over the prediction,
// curves kept from earlier configurations, and the flat a configuration
// predicts. None of it touches what the window shows, saves or stores when it
// is not used.
namespace ombrelune {

namespace {

// The pixel size offered for a predicted flat when no flat gives one: the
// most common pixel of today's astronomy cameras.
constexpr double kDefaultPitchUm = 3.76;
// Half the arms of the map's cross, in logical pixels.
constexpr int kCrossArm = 4;

std::string Encoded(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

void CMainDlg::OnCompareFlat() {
  TransferIn();
  const std::optional<QString> chosen = modals.AskOpenFlat(this, lastFlatFolder);
  if (!chosen || chosen->isEmpty()) return;
  const QString& path = *chosen;
  lastFlatFolder = QFileInfo(path).absolutePath();
  const std::string file = Encoded(path);

  // Opened first, for the dialog's values, and measured from the same image
  // afterwards: a gzip file is expanded once, and that can take a moment.
  FitsImage fits;
  FlatFailure failure{FlatFault::Cancelled, {}, 0, 0};
  bool opened = false;
  const bool read =
      modals.RunInBackground(this, tr("Lecture du flat..."),
                             [&](const std::atomic<bool>& cancel, std::atomic<double>& progress) {
                               opened = fits.Open(file, FlatLimits{}, failure, [&](double done) {
                                 progress = done;
                                 return !cancel;
                               });
                             });
  if (!read || (!opened && failure.fault == FlatFault::Cancelled)) return;
  if (!opened) {
    modals.ShowMessage(this, FlatErrorText(failure, path), Modals::Icon::Warning);
    return;
  }
  const FlatImageInfo& info = fits.Info();
  FlatDialog dialog(FlatDialog::Kind::Measure, this);
  const std::optional<PixelPitch> pitch = DecidePitch(info, std::nullopt, config.sensorWidth);
  dialog.SetPixelSize(pitch ? std::optional<double>(pitch->um) : std::nullopt);
  dialog.SetOffset(info.offsetKeyword.value_or(0));
  if (modals.RunDialog(dialog) != QDialog::Accepted) return;
  const std::optional<double> pixel = dialog.PixelSize();
  const std::optional<double> offset = dialog.Offset();
  if (!pixel || !offset) {
    modals.ShowMessage(this, tr("Tapez un nombre."), Modals::Icon::Warning);
    return;
  }

  FlatOptions options;
  options.pixelSizeUm = pixel;
  options.offsetAdu = *offset;
  options.sensorWidthMm = config.sensorWidth;
  FlatMeasurement measured;
  failure = FlatFailure{};
  bool ok = false;
  const bool finished = modals.RunInBackground(
      this, tr("Mesure du flat..."),
      [&](const std::atomic<bool>& cancel, std::atomic<double>& progress) {
        ok = MeasureFlatImage(fits, options, measured, failure, [&](double done) {
          progress = done;
          return !cancel;
        });
      });
  // A cancelled load changes nothing.
  if (!finished || (!ok && failure.fault == FlatFault::Cancelled)) return;
  if (!ok) {
    modals.ShowMessage(this, FlatErrorText(failure, path), Modals::Icon::Warning);
    return;
  }
  const MeasuredField field = MeasuredFieldOf(measured.fit);
  loadedFlat = LoadedFlat{path, std::move(measured), field};
  // The read-out shows the new flat from the pointer's next move.
  readoutFlatText.clear();
  TransferOut();
  UpdateCompareMenu();
  update();
  const FlatComparison comparison = CompareFlat(loadedFlat->measurement, config, FlatModel);
  modals.ShowMessage(this, FlatDiagnosisText(loadedFlat->measurement, comparison),
                     Modals::Icon::Information);
}

void CMainDlg::OnForgetFlat() {
  loadedFlat.reset();
  readoutFlatText.clear();
  UpdateCompareMenu();
  TransferOut();
  update();
}

void CMainDlg::OnKeepCurve() {
  TransferIn();
  if (static_cast<int>(keptCurves.size()) == MaxKeptCurves) keptCurves.erase(keptCurves.begin());
  keptCurves.push_back(config);
  UpdateCompareMenu();
  update();
}

void CMainDlg::OnClearCurves() {
  keptCurves.clear();
  UpdateCompareMenu();
  update();
}

void CMainDlg::OnExportFlat() {
  TransferIn();
  FlatDialog dialog(FlatDialog::Kind::Export, this);
  dialog.SetPixelSize(loadedFlat ? loadedFlat->measurement.pitch.um : kDefaultPitchUm);
  if (modals.RunDialog(dialog) != QDialog::Accepted) return;
  const std::optional<double> pixel = dialog.PixelSize();
  if (!pixel) {
    modals.ShowMessage(this, tr("Tapez un nombre."), Modals::Icon::Warning);
    return;
  }
  const std::optional<QString> chosen = modals.AskSaveFlat(this, lastFlatFolder);
  if (!chosen || chosen->isEmpty()) return;
  const QString& path = *chosen;
  lastFlatFolder = QFileInfo(path).absolutePath();

  const SyntheticFlatRequest request = ProgramFlatRequest(config, *pixel);
  const TelescopeConfig predicted = config;
  FlatFailure failure{FlatFault::Cancelled, {}, 0, 0};
  bool ok = false;
  const bool finished =
      modals.RunInBackground(this, tr("Écriture du flat synthétique..."),
                             [&](const std::atomic<bool>& cancel, std::atomic<double>& progress) {
                               ok = WriteSyntheticFlat(Encoded(path), predicted, request, FlatModel,
                                                       failure, [&](double done) {
                                                         progress = done;
                                                         return !cancel;
                                                       });
                             });
  if (!finished || ok || failure.fault == FlatFault::Cancelled) return;
  modals.ShowMessage(this, SyntheticFlatErrorText(failure, path), Modals::Icon::Warning);
}

void CMainDlg::UpdateCompareMenu() {
  menuActions.value(ids::MenuForgetFlat)->setEnabled(loadedFlat.has_value());
  menuActions.value(ids::MenuClearCurves)->setEnabled(!keptCurves.empty());
}

void CMainDlg::DrawComparison(Canvas& canvas) const {
  // One logical pixel wide, the width of the prediction's own line on a
  // standard screen; the measured profile twice that, to stand out over a
  // prediction it matches.
  const int width = std::max(1, TruncToInt(devicePixelRatioF() + 0.5));
  if (displayMode == DisplayMode::Curve) {
    const double halfDiagonal = config.sensorDiagonal * 0.5;
    for (std::size_t k = 0; k < keptCurves.size(); ++k) {
      DrawCurveLine(canvas, halfDiagonal, SampleCurve(keptCurves[k], halfDiagonal, Model()),
                    KeptCurveColours[k], width);
    }
    if (loadedFlat) {
      const double scale = CurveCentreLevel(config, Model());
      std::vector<CurvePoint> points;
      for (const ProfileNode& node : loadedFlat->measurement.fit.profile) {
        points.push_back({node.radiusMm, node.level * scale});
      }
      DrawCurveLine(canvas, halfDiagonal, points, MeasuredColour, 2 * width);
    }
  } else if (displayMode == DisplayMode::Map && loadedFlat) {
    const ProfileFit& fit = loadedFlat->measurement.fit;
    const int arm = std::max(2, TruncToInt(kCrossArm * devicePixelRatioF()));
    DrawMapMarks(canvas, config.sensorDiagonal, fit.centreX, fit.centreY,
                 loadedFlat->field.diameterMm, arm, MeasuredColour, width);
  }
}

void CMainDlg::PaintLegend(QPainter& painter, const QRect& frame) const {
  if (displayMode != DisplayMode::Curve) return;
  std::vector<LegendEntry> entries;
  if (loadedFlat) {
    entries.push_back({QFileInfo(loadedFlat->path).fileName(), ChartColour(MeasuredColour)});
  }
  for (std::size_t k = 0; k < keptCurves.size(); ++k) {
    entries.push_back({KeptCurveLabel(keptCurves[k], config), ChartColour(KeptCurveColours[k])});
  }
  // Inside the axes: 20 pixels in from the left and the bottom, 15 from the top.
  const QRectF plot(frame.left() + 21, frame.top() + 15, frame.width() - 41, frame.height() - 36);
  ombrelune::PaintLegend(painter, plot, entries);
}

std::string CMainDlg::FlatReadout(int x, int y, const FrameRect& frame) const {
  if (!loadedFlat || displayMode != DisplayMode::Curve) return {};
  const std::optional<double> r =
      OffsetUnderPointer(DisplayMode::Curve, x, y, frame, config.sensorDiagonal);
  if (!r) return {};
  const std::optional<double> share = MeasuredShare(loadedFlat->measurement.fit, *r);
  if (!share) return {};
  return FlatReadoutText(*share * CurveCentreLevel(config, Model())).toStdString();
}

}  // namespace ombrelune
