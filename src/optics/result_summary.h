#pragma once

#include <optional>

#include "telescope_config.h"

// The figures printed above the rows: in the result list on screen and in the
// result section of a saved file. Worked out once here; the two texts differ
// only in wording and layout.
namespace ombrelune {

// Degrees per radian, rounded as the program has always rounded it (not
// 180 / pi = 57.2958): every list shown and every file saved gives the field
// in arc-minutes with it, and changing it would change those texts.
inline constexpr double DegreesPerRadian = 57.3;

// A field of `diameterMm` at the focus of a primary of focal length
// `focalLengthMm`, in arc-minutes. Computed left to right: the list and the
// file must show the same double.
double FieldArcmin(double diameterMm, double focalLengthMm);

// The offset (mm) between the geometric centre of the secondary mirror and its
// optical centre, by the offset formula published in Sky & Telescope, which
// counts the primary's sagitta:
//   D  primary diameter, F primary focal length, d2 the secondary's minor
//   axis, T the distance from the secondary to the focal plane (all mm);
//   a = d2 - T D / F      the secondary less the on-axis beam there,
//   F' = F - D^2 / (16 F) the focal length less the primary's sagitta,
//   n = F' a + (D - a) T,
//   offset = (n / (2F' - (D - a)) - n / (2F' + (D - a))) / 2.
double SecondaryOffset(double D, double F, double d2, double T);

struct FieldFigures {
  double diameterMm;
  double arcmin;
};

struct SecondaryFigures {
  double offsetMm;            // SecondaryOffset
  double obstructionPercent;  // linear: secondary diameter / primary diameter
};

struct ResultSummary {
  // With the corrector on: the focal length it gives (magnification x F).
  std::optional<double> focalLengthMm;
  // Unless no aperture limits the field (NoFieldLimit, compared exactly).
  std::optional<FieldFigures> field;
  // With the secondary on.
  std::optional<SecondaryFigures> secondary;
};

// The title of a result the physical model made: the list and a saved file
// begin with it, so that the figures say which model they come from.
inline constexpr char PhysicalModelTitle[] = "Mod\xC3\xA8le physique";

// `physical`: the physical model made the field, and its arc-minutes are over
// the focal length the sensor sees (the corrector's G x F), not the primary's.
ResultSummary SummarizeResult(const TelescopeConfig& config, double fullFieldDiameter,
                              bool physical = false);

}  // namespace ombrelune
