/*
 * Turns a run's configuration and full-field value into the figures printed above the rows: the
 * corrector's focal length, the field in mm and arc-minutes, and the secondary's offset and
 * obstruction. Each optional is filled only when its part is on or the field is limited.
 */
#include "result_summary.h"

#include "illumination.h"
#include "physical_model.h"

namespace ombrelune {

double FieldArcmin(double diameterMm, double focalLengthMm) {
  return diameterMm * DegreesPerRadian / focalLengthMm * 60;
}

double SecondaryOffset(double D, double F, double d2, double T) {
  const double a = d2 - T / (F / D);
  const double s = (D * D) / (F * 16);
  const double Fp = F - s;
  const double n = Fp * a + (D - a) * T;
  return -0.5 * (n / ((D - a) + 2 * Fp) - n / (2 * Fp - (D - a)));
}

ResultSummary SummarizeResult(const TelescopeConfig& c, double fullFieldDiameter, bool physical) {
  ResultSummary summary;
  if (c.correctorEnabled != 0) {
    summary.focalLengthMm = c.correctorMagnification * c.primaryFocalLength;
  }
  if (fullFieldDiameter != NoFieldLimit) {
    // The physical model's field lies on the sensor, so its arc-minutes use G x F; the window's
    // field stays over the primary's F even with the corrector on.
    const double focalLength = physical ? EffectiveFocalLength(c) : c.primaryFocalLength;
    summary.field = FieldFigures{fullFieldDiameter, FieldArcmin(fullFieldDiameter, focalLength)};
  }
  if (c.secondaryEnabled != 0) {
    summary.secondary = SecondaryFigures{SecondaryOffset(c.primaryDiameter, c.primaryFocalLength,
                                                         c.secondaryDiameter, c.secondaryToFocus),
                                         c.secondaryDiameter * 100 / c.primaryDiameter};
  }
  return summary;
}

}  // namespace ombrelune
