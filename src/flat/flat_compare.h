#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "flat/flat_measure.h"
#include "optics/illumination.h"
#include "optics/physical_model.h"
#include "optics/telescope_config.h"
#include "optics/train_field.h"

// A measured flat beside the model's prediction for the configuration. The
// prediction is normalised to its own centre and leaves the obstruction out:
// a flat shows the relative light, and the obstruction dims every point alike.
namespace ombrelune {

// A profile at or above this share of its peak counts as fully illuminated:
// the measured one cannot be read closer than that, so the predicted one is
// read at the same level.
inline constexpr double FullLightShare = 0.99;

// The centre is worth a search for its cause beyond this offset (mm).
inline constexpr double CentreWorthCheckingMm = 0.3;

// The model a flat is compared with, and a predicted flat made of: the light
// that really passes every stop, corrector included. The window's model would
// blame the telescope for its own approximations.
inline constexpr IlluminationModel FlatModel = PhysicalIllumination;

struct ComparisonRow {
  int offsetMm = 0;
  double measured = 0;   // share of the measured peak
  double predicted = 0;  // share of the prediction at the centre
};

struct FlatComparison {
  // One row per whole millimetre from 0 to the last whose annulus holds
  // measured blocks.
  std::vector<ComparisonRow> rows;
  // Twice the largest offset at which the profile's non-increasing fit is at
  // or above FullLightShare; when it never falls below it, the largest offset
  // measured, and `...AtLeast` is set.
  double measuredFieldMm = 0;
  bool measuredFieldAtLeast = false;
  double predictedFieldMm = 0;
  bool predictedFieldAtLeast = false;
  // Of the stops that are on, the one whose curve alone best matches the
  // measured falloff; None when the profile stays fully lit.
  Stop limitingStop = Stop::None;
  // Whether the fit can tell the centre from a gradient of the light source:
  // not when the two are too correlated (a smooth falloff with no plateau), or
  // when the centre is too uncertain to say it is off by CentreWorthCheckingMm.
  bool centreSeparable = false;
  double centreOffsetMm = 0;
  // Separable and off by more than CentreWorthCheckingMm: time to look for why.
  bool centreWorthChecking = false;
};

// `model` gives the prediction (the physical model in the program).
FlatComparison CompareFlat(const FlatMeasurement& flat, const TelescopeConfig& config,
                           IlluminationModel model);

// The measured profile at offset r from its centre (a share of its peak);
// nothing beyond the farthest block measured.
std::optional<double> MeasuredShare(const ProfileFit& fit, double r);

// Twice the largest offset at which the profile's non-increasing fit is at or
// above FullLightShare; `atLeast` when it never falls below it.
struct MeasuredField {
  double diameterMm = 0;
  bool atLeast = false;
};
MeasuredField MeasuredFieldOf(const ProfileFit& fit);

// The prediction at offset r, normalised to its centre, without the obstruction.
double PredictedShare(const TelescopeConfig& config, IlluminationModel model, double r);

// The values --fit can look for: an aperture's diameter or its distance.
struct FittableField {
  const char* name;
  double TelescopeConfig::*member;
  int TelescopeConfig::*enabled;
  bool distance;
};
std::optional<FittableField> FindFittableField(std::string_view name);

struct FieldFit {
  double value = 0;     // mm, a whole number of tenths
  double residual = 0;  // RMS of measured - predicted over the profile's annuli, as a share
};

// The value, to 0.1 mm, that best explains the measured profile, all else as
// configured. Nothing when the field's aperture is off.
std::optional<FieldFit> FitField(const FlatMeasurement& flat, const TelescopeConfig& config,
                                 const FittableField& field, IlluminationModel model);

}  // namespace ombrelune
