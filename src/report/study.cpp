#include "report/study.h"

#include "display/result_display.h"
#include "optics/exact_model.h"
#include "optics/number_text.h"
#include "optics/physical_model.h"
#include "optics/rounding.h"
#include "optics/sensor_rules.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "storage/config_text_file.h"

namespace ombrelune::report {

IlluminationModel ModelFunction(Model model) {
  switch (model) {
    case Model::Exact:
      return ExactIllumination;
    case Model::Physical:
      return PhysicalIllumination;
    case Model::Window:
      break;
  }
  return EvaluateIllumination;
}

bool LoadStudy(const std::string& path, Model model, Study& study, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "'" + path + "' is a directory, not a configuration file";
    return false;
  }
  study = Study{StartupHeldConfig(), DefaultCorrector(), model};
  if (!LoadHeldConfig(path, study.held)) {
    error = "cannot open '" + path + "'";
    return false;
  }
  return true;
}

TelescopeConfig Typed(const Study& study, const Field& field, double value) {
  TelescopeConfig c = study.held.config;
  // The text the edit would show, read back as the window reads a typed text.
  c.*field.member = ParseEditNumber(FormatFieldValue(value)).value_or(value);
  const double typed = c.*field.member;
  if (typed > 0) {
    const std::string_view name = field.name;
    if (name == "sensorDiagonal") {
      ApplyDiagonalRule(c);
    } else if (name == "sensorWidth" || name == "sensorHeight") {
      ApplyWidthHeightRule(c);
    } else if (name == "primaryFocalLength" && !study.currentCorrector.name.empty() &&
               study.currentCorrector.shiftPerFocalLength != 0) {
      c.correctorShift =
          RoundHalfTowardZero(study.currentCorrector.shiftPerFocalLength * c.primaryFocalLength);
    }
  }
  return ThroughControls(c);
}

Run RunComputation(const TelescopeConfig& config, Model model) {
  ComputedResult computed = ComputeResult(config, {}, ModelFunction(model));
  Run run;
  run.table = computed.table;
  run.list = std::move(computed.listText);
  return run;
}

Figures RunFigures(const TelescopeConfig& config, Model model) {
  // The run's own loop, so that the count (and the capacity limit) agree.
  const double rMax = SampleLimit(config.sensorDiagonal);
  Figures f;
  for (double r = 0; r <= rMax && f.rowCount < ResultCapacity; r += 1) ++f.rowCount;
  // Each evaluation sets the field afresh, so the run's value is the one of its
  // last row; without a row it keeps the value a new table starts with.
  double fullField = ResultTable{}.fullFieldDiameter;
  if (f.rowCount > 0) {
    const Illumination i = ModelFunction(model)(config, f.rowCount - 1);
    fullField = i.fullFieldDiameter;
    f.lastPercent = i.best * (100 * i.obstruction);
    f.lastMagLoss = MagnitudeLoss(f.lastPercent * 0.01);
  }
  f.valid = ResultIsValid(config, fullField);
  f.fullField = fullField;
  f.fieldLimited = f.valid && fullField != NoFieldLimit;
  // The physical model's field is seen through the corrector: G x F.
  f.fullFieldArcmin = FieldArcmin(fullField, model == Model::Physical ? EffectiveFocalLength(config)
                                                                      : config.primaryFocalLength);
  f.train = TrainFieldOf(config, model);
  return f;
}

TrainField TrainFieldOf(const TelescopeConfig& config, Model model) {
  return model == Model::Physical ? PhysicalTrainField(config) : WindowTrainField(config);
}

Canvas Draw(DisplayMode mode, int width, int height, const TelescopeConfig& config,
            double fullFieldAfterRun, Model model) {
  return RenderResultDisplay(mode, width, height, config, fullFieldAfterRun, ModelFunction(model))
      .canvas;
}

}  // namespace ombrelune::report
