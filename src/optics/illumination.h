#pragma once

#include "telescope_config.h"

// The geometric vignetting model. Every "x < y" below is written !(x >= y): a
// comparison in which a value is not a number counts as "less than", on either
// side, so a NaN term or field value takes the branch and replaces the bound.
namespace ombrelune {

inline constexpr double NoFieldLimit = 9999;

// The corrector's offset is divided by its magnification; a magnification of
// this or less (or not a number) is replaced by it, so the division stays
// finite.
inline constexpr double SmallestMagnification = 0.0001;

// Fraction of a beam of radius 1 passing an aperture of radius k whose centre
// is h beam radii from the beam's centre.
double BeamFraction(double k, double h);

// One aperture that is on, as the beam at offset r sees it, in beam radii: its
// radius k, the distance h of its centre from the beam's centre (both centres
// on one line through the optical axis), and its field value in mm.
struct ApertureView {
  double k;
  double h;
  double field;
};
using ApertureViews = ApertureView[4];

// The apertures that are on, in the order of evaluation (secondary, focuser,
// corrector, filter); returns how many.
int ViewApertures(const TelescopeConfig& config, double r, ApertureViews& views);

// o: the share of the primary's area the secondary leaves when the obstruction
// is counted, 1 otherwise.
double ObstructionFactor(const TelescopeConfig& config);

// What one evaluation of the model at one offset computes.
struct Illumination {
  double best;         // smallest term of the apertures that are on
  double obstruction;  // o, 1 when the obstruction is not counted
  // The diameter of the fully illuminated field (mm) as this evaluation found
  // it: NoFieldLimit when no aperture limits it. It depends on the offset, as
  // an aperture lowers it only where it vignettes more than the ones before.
  double fullFieldDiameter;
};

// Evaluates the model at offset r (mm). Pure: no allocation, no I/O, no state.
Illumination EvaluateIllumination(const TelescopeConfig& config, double r);

// The full-field value of EvaluateIllumination at the offset `views` were taken
// at (ViewApertures), without computing the terms that cannot change it.
double WindowFieldDiameter(const TelescopeConfig& config, const ApertureViews& views, int n);

// A way of combining the apertures' terms: EvaluateIllumination is the one the
// window uses. The list and the drawings take it as a parameter so that a study
// can compare another combination on the same outputs.
using IlluminationModel = Illumination (*)(const TelescopeConfig& config, double r);

// The illumination fraction at offset r: best * o.
double IlluminationAt(const TelescopeConfig& config, double r);

// Loss in magnitudes for an illumination fraction; 99 for no light, 0 for a
// fraction above 1, below 0 or not a number.
double MagnitudeLoss(double x);

}  // namespace ombrelune
