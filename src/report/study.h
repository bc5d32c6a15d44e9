#pragma once

#include <string>

#include "display/canvas.h"
#include "display/display_mode.h"
#include "optics/illumination.h"
#include "optics/result_table.h"
#include "optics/train_field.h"
#include "report/report_options.h"
#include "storage/corrector_catalogue.h"
#include "storage/held_config.h"

// Everything the tool asks of the optical model goes through here: a run with
// its list, the figures of a run without the list, and a drawing.
namespace ombrelune::report {

IlluminationModel ModelFunction(Model model);

// What the window holds after "Charger" of a file at a first start: the
// built-in configuration and corrector, the file's lines, the values passed
// through the controls.
struct Study {
  HeldConfig held;
  CorrectorEntry currentCorrector;  // the built-in one: the tool reads no catalogue
  Model model = Model::Window;
};

// Loads a configuration file into `study` as "Charger" does at a first
// start; false with a one-line `error` when the file cannot be read.
bool LoadStudy(const std::string& path, Model model, Study& study, std::string& error);

// A value typed into a field's edit, as the window takes it: the text it shows
// read back, the derivation rules of the sensor edits and of the focal-length
// edit (a catalogue corrector's shift follows the focal length) for a value
// greater than 0, then every value through the controls again.
TelescopeConfig Typed(const Study& study, const Field& field, double value);

struct Run {
  std::string list;  // UTF-8, CR LF, as the result edits show it
  ResultTable table;
};
Run RunComputation(const TelescopeConfig& config, Model model);

// The figures a sweep row reports, the same as a run gives them.
struct Figures {
  bool valid = false;
  bool fieldLimited = false;  // the list prints the field (valid and not NoFieldLimit)
  double fullField = 0;       // mm
  double fullFieldArcmin = 0;
  int rowCount = 0;
  double lastPercent = 0;  // at the last sampled row
  double lastMagLoss = 0;
  // The whole train's fully lit field, whatever the sensor's size.
  TrainField train{Stop::None, NoFieldLimit};
};
Figures RunFigures(const TelescopeConfig& config, Model model);

// The train's fully lit field in the model's geometry: the physical one for
// the physical model, the window's (the corrector's offset divided by its
// magnification, the drawtube moved by the shift) for the two others.
TrainField TrainFieldOf(const TelescopeConfig& config, Model model);

// The drawing frame's image of a W x H frame in Curve or Map mode, starting
// from the full-field value a run left (the one validity is tested with).
Canvas Draw(DisplayMode mode, int width, int height, const TelescopeConfig& config,
            double fullFieldAfterRun, Model model);

}  // namespace ombrelune::report
