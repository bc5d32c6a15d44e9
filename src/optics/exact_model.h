#pragma once

#include <span>

#include "illumination.h"

// The light that really passes several apertures: the part of the beam inside
// all of them at once, rather than the smallest of the parts each one lets
// through alone.
namespace ombrelune {

// A disc of radius `radius` centred at `centre` on the x axis.
struct AxisDisc {
  double centre;
  double radius;
};

// The area common to the unit disc at the origin and every disc given (the
// first four), divided by pi. The discs' centres all lie on one line, so at
// each abscissa x every disc's cross-section is an interval symmetric about
// that line and the intersection's is the narrowest of them; the area is
// integrated in closed form between the abscissae where the narrowest disc
// changes, to about 1e-13 even for a disc a thousand times the beam's size.
// No common point, or a disc of radius 0 or less (or too small for 1 / radius
// to be finite), gives 0; equal centres are fine; a centre that is not a
// number gives NaN.
double IntersectionFraction(std::span<const AxisDisc> discs);

// EvaluateIllumination with the exact combination: the apertures' k and h as
// the window computes them (the tiny offset at r = 0 included) become discs of
// radius |k| at h; an aperture whose k or h is not finite (L = 0, a zero
// primary) lets the whole beam through, as an undefined term does in the
// window. The full-field value and the obstruction factor are the window's.
Illumination ExactIllumination(const TelescopeConfig& config, double r);

}  // namespace ombrelune
