#include "illumination.h"

#include <cmath>

namespace ombrelune {

namespace {

// The overlap of the two discs is an area; divided by the beam's area, pi for
// a radius of 1, it becomes the fraction of the beam that passes.
constexpr double kOneOverPi = 0.3183098861837907;

// At the very centre of the field the beam offset would be 0 and the overlap
// formula undefined: this value stands in for 2r there (mm). It leaves the
// centre just below full light when an aperture is exactly as wide as the beam.
constexpr double kCentreOffsetStandIn = 0.0001;

}  // namespace

double BeamFraction(double k, double h) {
  const double c = (h * h + 1 - k * k) / (2 * h);
  if (!(c >= -1)) return 1;  // beam wholly inside the aperture, or c undefined
  if (c > 1) return 0;       // beam misses the aperture, or the aperture lies inside it
  const double c2 = (h * h + k * k - 1) / (2 * h * k);
  return (std::acos(c) - h * std::sqrt(1 - c * c) + k * k * std::acos(c2)) * kOneOverPi;
}

namespace {

// One aperture of diameter d at distance L before the focal plane, seen from
// offset r. divisor is the corrector's magnification (clamped), 1 for the others.
inline ApertureView ViewAperture(double D, double F, double d, double L, double r, double divisor) {
  const double a = d * F;
  const double b = D * L;
  const double k = a / b;
  double h;
  if (r == 0) {
    // The corrector's division is not applied to the stand-in offset.
    h = (F - L) * kCentreOffsetStandIn / b;
  } else {
    h = (F - L) * (2 * r) / b / divisor;
  }
  return {k, h, (a - b) / (F - L)};
}

}  // namespace

int ViewApertures(const TelescopeConfig& c, double r, ApertureViews& views) {
  const double D = c.primaryDiameter;
  const double F = c.primaryFocalLength;
  int n = 0;
  if (c.secondaryEnabled != 0) {
    views[n++] = ViewAperture(D, F, c.secondaryDiameter, c.secondaryToFocus, r, 1);
  }
  if (c.focuserEnabled != 0) {
    const double L =
        c.correctorEnabled != 0 ? c.focuserToFocus - c.correctorShift : c.focuserToFocus;
    views[n++] = ViewAperture(D, F, c.focuserDiameter, L, r, 1);
  }
  if (c.correctorEnabled != 0) {
    const double G = c.correctorMagnification > SmallestMagnification ? c.correctorMagnification
                                                                      : SmallestMagnification;
    ApertureView v =
        ViewAperture(D, F, c.correctorDiameter, c.correctorToFocus - c.correctorShift, r, G);
    v.field = c.correctorMagnification * v.field;
    views[n++] = v;
  }
  if (c.filterEnabled != 0) {
    views[n++] = ViewAperture(D, F, c.filterDiameter, c.filterToFocus, r, 1);
  }
  return n;
}

double ObstructionFactor(const TelescopeConfig& c) {
  double o = 1;
  if (c.secondaryEnabled != 0 && c.obstructionEnabled != 0) {
    const double D = c.primaryDiameter;
    o = 1 - (c.secondaryDiameter * c.secondaryDiameter) / (D * D);
    if (!(o >= 0)) o = 0;
  }
  return o;
}

namespace {

// Whether an aperture from `from` on could still lower the field value: once
// none can, the terms left change only the smallest term.
bool FieldCanDrop(const ApertureViews& views, int from, int n, double fullFieldDiameter) {
  for (int i = from; i < n; ++i) {
    if (!(views[i].field >= fullFieldDiameter)) return true;
  }
  return false;
}

struct Combined {
  double best;
  double fullFieldDiameter;
};

// The window's combination of the apertures' terms. FieldOnly: the caller wants
// the field value alone, so the terms (each an acos or two) stop where the
// field can no longer change; `best` is then meaningless.
template <bool FieldOnly>
Combined Combine(const TelescopeConfig& c, const ApertureViews& views, int n) {
  double best = 1;
  double fullFieldDiameter = NoFieldLimit;
  int i = 0;
  if (c.secondaryEnabled != 0) {
    // The secondary sets both values outright, whatever they are.
    fullFieldDiameter = views[0].field;
    i = 1;
    if (FieldOnly && !FieldCanDrop(views, i, n, fullFieldDiameter))
      return {best, fullFieldDiameter};
    best = BeamFraction(views[0].k, views[0].h);
  }
  // An aperture lowers the field only where it vignettes more than every one
  // evaluated before it; a NaN term or field takes the branch (counts as less).
  for (; i < n; ++i) {
    if (FieldOnly && !FieldCanDrop(views, i, n, fullFieldDiameter)) break;
    const double term = BeamFraction(views[i].k, views[i].h);
    if (!(term >= best)) {
      best = term;
      if (!(views[i].field >= fullFieldDiameter)) fullFieldDiameter = views[i].field;
    }
  }
  return {best, fullFieldDiameter};
}

}  // namespace

Illumination EvaluateIllumination(const TelescopeConfig& c, double r) {
  ApertureViews views;
  const int n = ViewApertures(c, r, views);
  const Combined combined = Combine<false>(c, views, n);
  return {combined.best, ObstructionFactor(c), combined.fullFieldDiameter};
}

double WindowFieldDiameter(const TelescopeConfig& c, const ApertureViews& views, int n) {
  return Combine<true>(c, views, n).fullFieldDiameter;
}

double IlluminationAt(const TelescopeConfig& c, double r) {
  const Illumination i = EvaluateIllumination(c, r);
  return i.best * i.obstruction;
}

double MagnitudeLoss(double x) {
  if (x == 1) return 0;
  if (x == 0) return 99;
  const double m = -2.5 * std::log(x) / std::log(10.0);
  return m >= 0 ? m : 0;  // x above 1, below 0 or not a number
}

}  // namespace ombrelune
