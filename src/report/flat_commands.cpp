#include "report/flat_commands.h"

#include "flat/synthetic_flat.h"
#include "optics/number_text.h"
#include "report/flat_report.h"
#include "report/report.h"

namespace ombrelune::report {

bool MeasureFlatOption(const Options& o, const TelescopeConfig& config, FlatMeasurement& flat,
                       std::string& err) {
  FlatOptions options;
  options.pixelSizeUm = o.pixelSizeUm;
  options.offsetAdu = o.offsetAdu.value_or(0);
  options.sensorWidthMm = config.sensorWidth;
  FlatFailure failure;
  if (!MeasureFlat(o.flatPath, options, flat, failure)) {
    err = "ombrelune-report: " + FlatErrorText(failure, o.flatPath) + "\n";
    return false;
  }
  if (flat.image.CallsItselfLight()) {
    err += "ombrelune-report: warning: '" + o.flatPath + "' calls itself a light frame ('" +
           flat.image.frameType + "'), not a flat\n";
  }
  return true;
}

int RunFlatCommand(const Options& o, const Study& study, std::string& out, std::string& err) {
  TelescopeConfig config = study.held.config;
  FlatMeasurement flat;
  if (!MeasureFlatOption(o, config, flat, err)) return Failed;
  std::string head;
  if (o.fit) {
    const std::optional<FieldFit> fitted = FitField(flat, config, *o.fit, FlatModel);
    if (!fitted) {
      err += std::string("ombrelune-report: --fit ") + o.fit->name + ": that aperture is off in '" +
             o.configPath + "'\n";
      return Failed;
    }
    config = Typed(study, *FindField(o.fit->name), fitted->value);
    head = std::string(o.fit->name) + " = " + FormatFixed(fitted->value, 1) + " mm\n" +
           "residual: " + FormatFixed(100 * fitted->residual, 2) + " %\n";
  }
  out = head + FlatReportText(o.flatPath, flat, CompareFlat(flat, config, FlatModel));
  return Done;
}

int RunFlatOutCommand(const Options& o, const Study& study, std::string& err) {
  const TelescopeConfig& config = study.held.config;
  const SyntheticFlatRequest request = ProgramFlatRequest(config, *o.pixelSizeUm);
  FlatFailure failure;
  if (!WriteSyntheticFlat(o.flatOutPath, config, request, FlatModel, failure)) {
    err = "ombrelune-report: " + SyntheticFlatErrorText(failure, o.flatOutPath) + "\n";
    return Failed;
  }
  return Done;
}

}  // namespace ombrelune::report
