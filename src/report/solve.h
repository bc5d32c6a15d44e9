#pragma once

#include <optional>
#include <string>

#include "optics/train_field.h"
#include "report/report_options.h"
#include "report/study.h"

namespace ombrelune::report {

// The search covers 0.1 mm to this diameter, in steps of 0.1 mm.
inline constexpr double SolveBound = 10000.0;

struct Solution {
  // The smallest diameter of the aperture, a whole number of tenths of a
  // millimetre typed into its edit, with which the whole train, in the
  // model's geometry, lights every offset up to half the field asked for
  // completely, whatever the sensor's size (an aperture that no longer
  // limits the field counts as enough). Nothing when even SolveBound does not.
  std::optional<double> value;
  // When nothing works: the stop that then limits the train, and at what; the
  // aperture itself when it is the one (or the geometry has no valid result).
  TrainField cap{Stop::None, 0};
};

// Found by bisection: a wider aperture never narrows the train's field, the
// smallest of its stops' fields.
Solution SolveDiameter(const Study& study, const ApertureField& aperture, double fullField);

// "the secondary", "the focuser", "the corrector", "the filter".
std::string StopPhrase(Stop stop);

}  // namespace ombrelune::report
