#include "physical_model.h"

#include <cmath>
#include <limits>

#include "exact_model.h"

namespace ombrelune {

namespace {

// One stop that is on, as the physical model sees it.
struct StopGeometry {
  Stop stop;
  double diameter;
  double toFocus;      // before its focal plane (mm); negative: behind it
  double focalLength;  // of the cone it sees (mm)
  bool beforeCorrector;
};

// The stops that are on, in the order of the light; returns how many.
int TrainStops(const TelescopeConfig& c, double G, StopGeometry (&stops)[4]) {
  const bool corrector = c.correctorEnabled != 0;
  const double F = c.primaryFocalLength;
  const double shift = corrector ? c.correctorShift : 0;
  int n = 0;
  if (c.secondaryEnabled != 0) {
    stops[n++] = {Stop::Secondary, c.secondaryDiameter, c.secondaryToFocus, F, true};
  }
  if (c.focuserEnabled != 0) {
    stops[n++] = {Stop::Focuser, c.focuserDiameter, c.focuserToFocus - shift, F, true};
  }
  if (corrector) {
    stops[n++] = {Stop::Corrector, c.correctorDiameter, c.correctorToFocus - shift, F, true};
  }
  if (c.filterEnabled != 0) {
    // Behind the corrector the beam converges as G x F; without it G is 1.
    stops[n++] = {Stop::Filter, c.filterDiameter, c.filterToFocus, G * F, false};
  }
  return n;
}

enum class Passage { Whole, None, Disc };

// What one stop does to the beam converging on field point y (mm, in the
// stop's own focal plane). In beam radii, the stop is a disc of radius
// d |f| / |D L| whose centre is 2 y (f - L) / D L from the beam's centre: the
// window's |k| and h, with the sign of L kept in h so that a stop behind its
// focal plane sees the beam crossed over, and written in the window's order of
// operations so that without the corrector the discs are the same numbers. A
// stop of negative diameter is a disc of negative radius: it holds no point.
Passage StopPassage(const StopGeometry& s, double D, double y, AxisDisc& disc) {
  const double d = s.diameter, L = s.toFocus, f = s.focalLength;
  const double b = D * L;
  const double radius = (d * std::fabs(f)) / std::fabs(b);
  const double centre = (f - L) * (2 * y) / b;
  if (L == 0 || std::isinf(radius)) {
    // The beam is a point, or negligible beside the stop: the ray through the
    // primary's centre decides. On the edge counts as inside, as the fully lit
    // field's own edge does.
    const double ray = y * (f - L) / f;
    if (std::isnan(ray) || std::isnan(d)) return Passage::Whole;
    return std::fabs(ray) <= d / 2 ? Passage::Whole : Passage::None;
  }
  if (std::isnan(radius) || std::isnan(centre)) return Passage::Whole;
  // An infinite centre (a point far off the stop) leaves no common point.
  disc = {centre, radius};
  return Passage::Disc;
}

// The diameter in the stop's focal plane inside which the stop lets the
// whole beam through: a point at y is fully lit when |y| |f - L| / |f| plus
// the beam's radius |D L / 2 f| is at most d / 2.
double StopField(const StopGeometry& s, double D) {
  const double f = s.focalLength, L = s.toFocus;
  const double margin = s.diameter * std::fabs(f) - std::fabs(D * L);
  const double lever = std::fabs(f - L);
  if (lever == 0 && !std::isnan(margin)) {
    // A stop at the pupil: every point sees the same beam, all of it or not.
    return margin >= 0 ? std::numeric_limits<double>::infinity()
                       : -std::numeric_limits<double>::infinity();
  }
  return margin / lever;
}

// The same on the sensor: a stop in front of the corrector sees r / G.
double SensorField(const StopGeometry& s, double G, double D) {
  return (s.beforeCorrector ? G : 1) * StopField(s, D);
}

}  // namespace

double PhysicalMagnification(const TelescopeConfig& config) {
  if (config.correctorEnabled == 0) return 1;
  const double G = config.correctorMagnification;
  return std::isfinite(G) && G > SmallestMagnification ? G : SmallestMagnification;
}

double EffectiveFocalLength(const TelescopeConfig& config) {
  return PhysicalMagnification(config) * config.primaryFocalLength;
}

TrainField PhysicalTrainField(const TelescopeConfig& config) {
  const double G = PhysicalMagnification(config);
  StopGeometry stops[4];
  const int n = TrainStops(config, G, stops);
  TrainField field{Stop::None, NoFieldLimit};
  for (int i = 0; i < n; ++i) {
    field = Narrowed(field, stops[i].stop, SensorField(stops[i], G, config.primaryDiameter));
  }
  return field;
}

Illumination PhysicalIllumination(const TelescopeConfig& config, double r) {
  const double G = PhysicalMagnification(config);
  const double D = config.primaryDiameter;
  StopGeometry stops[4];
  const int n = TrainStops(config, G, stops);
  // One pass over the stops for both the light and the field.
  TrainField field{Stop::None, NoFieldLimit};
  AxisDisc discs[4];
  int m = 0;
  bool dark = false;
  for (int i = 0; i < n; ++i) {
    field = Narrowed(field, stops[i].stop, SensorField(stops[i], G, D));
    switch (StopPassage(stops[i], D, stops[i].beforeCorrector ? r / G : r, discs[m])) {
      case Passage::Whole:
        break;
      case Passage::None:
        dark = true;
        break;
      case Passage::Disc:
        ++m;
        break;
    }
  }
  const double best = dark ? 0 : IntersectionFraction(std::span<const AxisDisc>(discs, m));
  return {best, ObstructionFactor(config), field.diameter};
}

}  // namespace ombrelune
