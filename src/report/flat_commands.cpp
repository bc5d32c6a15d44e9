#include "report/flat_commands.h"

#include <algorithm>
#include <cctype>

#include "flat/synthetic_flat.h"
#include "optics/number_text.h"
#include "optics/physical_model.h"
#include "report/flat_report.h"
#include "report/report.h"
#include "site/version.h"

namespace ombrelune::report {

namespace {

// A flat is compared with the light that really passes the train, corrector
// included: the window's model would blame the telescope for its own
// approximations.
constexpr IlluminationModel kFlatModel = PhysicalIllumination;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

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
  // The frame type is a hint, never a gate: a flat saved as a light is still
  // a flat, but the user should hear that the file says otherwise.
  const std::string type = Upper(flat.image.frameType);
  if (type.find("LIGHT") != std::string::npos) {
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
  if (o.fit != nullptr) {
    const std::optional<FieldFit> fitted = FitField(flat, config, *o.fit, kFlatModel);
    if (!fitted) {
      err = std::string("ombrelune-report: --fit ") + o.fit->name + ": that aperture is off in '" +
            o.configPath + "'\n";
      return Failed;
    }
    config = Typed(study, *FindField(o.fit->name), fitted->value);
    head = std::string(o.fit->name) + " = " + FormatFixed(fitted->value, 1) + " mm\n" +
           "residual: " + FormatFixed(100 * fitted->residual, 2) + " %\n";
  }
  out = head + FlatReportText(o.flatPath, flat, CompareFlat(flat, config, kFlatModel));
  return Done;
}

int RunFlatOutCommand(const Options& o, const Study& study, std::string& err) {
  const TelescopeConfig& config = study.held.config;
  SyntheticFlatRequest request;
  request.pitchUm = *o.pixelSizeUm;
  request.creator = std::string("Ombrelune ") + ProgramVersion;
  request.focalLengthMm = EffectiveFocalLength(config);
  FlatFailure failure;
  if (!WriteSyntheticFlat(o.flatOutPath, config, request, kFlatModel, failure)) {
    err = "ombrelune-report: " + SyntheticFlatErrorText(failure, o.flatOutPath) + "\n";
    return Failed;
  }
  return Done;
}

}  // namespace ombrelune::report
