#include "exact_model.h"

#include <algorithm>
#include <cmath>

namespace ombrelune {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The unit disc and at most four apertures.
constexpr int kMaxDiscs = 5;

// Half the width of a disc's cross-section at x; 0 outside the disc.
double HalfWidth(const AxisDisc& d, double x) {
  const double u = x - d.centre;
  const double s = d.radius * d.radius - u * u;
  return s > 0 ? std::sqrt(s) : 0;
}

// Antiderivative of sqrt(R^2 - u^2) for |u| <= R (u clamped to it).
double HalfChordIntegral(double radius, double u) {
  const double t = std::clamp(u / radius, -1.0, 1.0);
  const double uc = t * radius;
  return 0.5 * (uc * std::sqrt(std::max(0.0, radius * radius - uc * uc)) +
                radius * radius * std::asin(t));
}

}  // namespace

double IntersectionFraction(std::span<const AxisDisc> apertures) {
  AxisDisc discs[kMaxDiscs];
  int n = 0;
  discs[n++] = {0, 1};
  for (const AxisDisc& d : apertures) {
    if (n == kMaxDiscs) break;
    if (!(d.radius > 0)) return 0;  // a point, or nothing, lets no light through
    discs[n++] = d;
  }
  // Where every disc is present, and which discs end there.
  double lo = -1, hi = 1;
  int loDisc = 0, hiDisc = 0;
  for (int i = 1; i < n; ++i) {
    if (discs[i].centre - discs[i].radius > lo) {
      lo = discs[i].centre - discs[i].radius;
      loDisc = i;
    }
    if (discs[i].centre + discs[i].radius < hi) {
      hi = discs[i].centre + discs[i].radius;
      hiDisc = i;
    }
  }
  if (!(lo < hi)) return 0;

  // The abscissae where two discs are equally wide: between two of them one
  // disc is the narrowest throughout. Equal centres never cross.
  double cuts[2 + kMaxDiscs * (kMaxDiscs - 1) / 2];
  int m = 0;
  cuts[m++] = lo;
  cuts[m++] = hi;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double dc = discs[i].centre - discs[j].centre;
      if (dc == 0) continue;
      const double x = (discs[j].radius * discs[j].radius - discs[i].radius * discs[i].radius +
                        discs[i].centre * discs[i].centre - discs[j].centre * discs[j].centre) /
                       (2 * dc);
      if (x > lo && x < hi) cuts[m++] = x;
    }
  }
  // A dozen values at most: an insertion sort (std::sort on so small a local
  // array trips GCC's array-bounds warning in optimised builds).
  for (int i = 1; i < m; ++i) {
    const double v = cuts[i];
    int j = i;
    for (; j > 0 && cuts[j - 1] > v; --j) cuts[j] = cuts[j - 1];
    cuts[j] = v;
  }

  double area = 0;
  for (int s = 0; s + 1 < m; ++s) {
    const double a = cuts[s], b = cuts[s + 1];
    if (!(b > a)) continue;
    const double mid = 0.5 * (a + b);
    int narrowest = 0;
    for (int i = 1; i < n; ++i) {
      if (HalfWidth(discs[i], mid) < HalfWidth(discs[narrowest], mid)) narrowest = i;
    }
    const AxisDisc& d = discs[narrowest];
    // At the disc's own ends the offset is exactly its radius: recomputed as
    // (centre + radius) - centre it can miss by a rounding error, and the
    // antiderivative's square root turns that into an error of about 1e-8.
    const double ua = (s == 0 && narrowest == loDisc) ? -d.radius : a - d.centre;
    const double ub = (s + 2 == m && narrowest == hiDisc) ? d.radius : b - d.centre;
    area += 2 * (HalfChordIntegral(d.radius, ub) - HalfChordIntegral(d.radius, ua));
  }
  return std::clamp(area / kPi, 0.0, 1.0);
}

Illumination ExactIllumination(const TelescopeConfig& config, double r) {
  // The window's evaluation gives the full-field value and the obstruction.
  const Illumination window = EvaluateIllumination(config, r);
  ApertureViews views;
  const int n = ViewApertures(config, r, views);
  AxisDisc discs[4];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(views[i].k) || !std::isfinite(views[i].h)) continue;
    discs[m++] = {views[i].h, std::fabs(views[i].k)};
  }
  return {IntersectionFraction(std::span<const AxisDisc>(discs, m)), window.obstruction,
          window.fullFieldDiameter};
}

}  // namespace ombrelune
