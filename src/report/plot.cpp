#include "report/plot.h"

#include <QGuiApplication>
#include <memory>

#include "chart/comparison_chart.h"
#include "report/flat_commands.h"
#include "report/flat_report.h"
#include "report/report.h"
#include "report/study.h"

namespace ombrelune::report {

namespace {

// Text needs fonts, and fonts need a GUI application: one without a display
// is made for the drawing, unless the caller has one. It ends with the
// drawing, before the program does, as Qt expects.
std::unique_ptr<QGuiApplication> GuiApplicationForDrawing() {
  if (QGuiApplication::instance() != nullptr) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ombrelune-report";
  static char* argv[] = {name, nullptr};
  // Starting without a desktop, Qt notes on standard error what it does
  // without one (no runtime folder...): nothing a user of the tool needs.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(previous);
  return app;
}

}  // namespace

int RunPlotCommand(const Options& o, std::string& err) {
  std::vector<std::string> paths{o.configPath};
  paths.insert(paths.end(), o.moreConfigPaths.begin(), o.moreConfigPaths.end());
  std::vector<ChartCurve> curves;
  TelescopeConfig first;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    Study study;
    std::string error;
    if (!LoadStudy(paths[k], o.model, study, error)) {
      err = "ombrelune-report: " + error + "\n";
      return Failed;
    }
    const TelescopeConfig& config = study.held.config;
    if (k == 0) first = config;
    curves.push_back({QString::fromStdString(BaseName(paths[k])),
                      SampleCurve(config, config.sensorDiagonal / 2, ModelFunction(o.model)),
                      ChartColour(KeptCurveColours[k % MaxKeptCurves])});
  }
  if (!o.flatPath.empty()) {
    FlatMeasurement flat;
    if (!MeasureFlatOption(o, first, flat, err)) return Failed;
    const double scale = CurveCentreLevel(first, ModelFunction(o.model));
    std::vector<CurvePoint> points;
    for (const ProfileNode& node : flat.fit.profile) {
      points.push_back({node.radiusMm, node.level * scale});
    }
    curves.push_back(
        {QString::fromStdString(BaseName(o.flatPath)), points, ChartColour(MeasuredColour)});
  }
  const std::unique_ptr<QGuiApplication> app = GuiApplicationForDrawing();
  const int width = o.size ? o.size->width : DefaultPlotWidth;
  const int height = o.size ? o.size->height : DefaultPlotHeight;
  if (!WriteChart(o.plotPath, width, height, curves)) {
    err += "ombrelune-report: cannot write '" + o.plotPath + "'\n";
    return Failed;
  }
  return Done;
}

}  // namespace ombrelune::report
