#pragma once

#include "telescope_config.h"

// The fully illuminated field of the whole train, which does not depend on
// the offset, and the stop that sets it: what a search for the stop size that
// lights a given field needs, without a sensor.
namespace ombrelune {

// The stops of the train, in the order of the light.
enum class Stop { None, Secondary, Focuser, Corrector, Filter };

struct TrainField {
  // The stop whose fully lit field is the smallest; None when no stop that is
  // on limits the field (diameter is then NoFieldLimit).
  Stop limiting;
  // The diameter on the sensor (mm) inside which every point receives the
  // whole beam. Zero or negative: the limiting stop is narrower than its beam
  // and no point is fully lit (the more negative, the larger the shortfall).
  // Not a number when a stop's geometry is not.
  double diameter;
};

// The field once one more stop is counted: the stop becomes the limit when its
// diameter is smaller, and, as in the window's evaluation, whenever either
// value is not a number (so a NaN shows instead of a confident value, until a
// later stop replaces it); an unbounded diameter (+infinity) limits nothing.
TrainField Narrowed(const TrainField& field, Stop stop, double diameter);

// The window's geometry: the smallest of the field values of the apertures
// that are on (ViewApertures), the corrector's scaled by its magnification as
// it is typed.
TrainField WindowTrainField(const TelescopeConfig& config);

}  // namespace ombrelune
