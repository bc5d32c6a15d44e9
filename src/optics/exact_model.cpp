#include "exact_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrelune {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The area is a fraction of the beam's, pi: a product is quicker than a quotient.
constexpr double kOneOverPi = 0.3183098861837907;
// The unit disc and at most four apertures.
constexpr int kMaxDiscs = 5;

// Where a piece of the outline starts or ends on its disc: u w, with u the
// abscissa from the disc's centre and w the half-width there, and asin(u / R)
// as turn + rest, turn a multiple of pi / 2.
struct Edge {
  double uw;
  double turn;
  double rest;
};

// asin(u / R) is ill-conditioned near the disc's ends, where a thin piece of a
// wide disc (a stop close to its focal plane) would lose most of its digits
// to the rounding of u / R. Near an end (|u| > w, tested as 2 u^2 > R^2 so
// that the usual branch need not wait for w's square root) the angle is taken
// from w / R instead, and the quarter turn is kept apart so that a piece whose
// two ends are on the same side subtracts small angles, not two values near
// pi / 2.
Edge EdgeAt(double centre, double radius, double inverseRadius, double x, double w) {
  const double u = x - centre;
  if (!(2 * u * u > radius * radius)) {
    return {u * w, 0, std::asin(std::clamp(u * inverseRadius, -1.0, 1.0))};
  }
  const double away = std::asin(std::min(w * inverseRadius, 1.0));
  return u > 0 ? Edge{u * w, kPi / 2, -away} : Edge{u * w, -kPi / 2, away};
}

// Twice the area between the axis and a disc's outline from a to b: the
// antiderivative of sqrt(R^2 - u^2) is (u w + R^2 asin(u / R)) / 2.
double TwiceArea(double radius, const Edge& a, const Edge& b) {
  return radius * radius * ((b.turn - a.turn) + (b.rest - a.rest)) + (b.uw - a.uw);
}

// Half the width of a disc's cross-section at x; 0 outside the disc. The
// product form keeps the precision of a thin cross-section near an end.
double HalfWidth(double centre, double radius, double x) {
  const double u = x - centre;
  return std::sqrt(std::max(0.0, (radius - u) * (radius + u)));
}

}  // namespace

double IntersectionFraction(std::span<const AxisDisc> apertures) {
  // The unit disc first, then the apertures that do not hold the whole beam
  // (one that does cuts nothing off; most apertures that are on do, at most
  // offsets). For each: centre, radius, 1 / radius, and the line a + b x
  // (below).
  double c[kMaxDiscs] = {0}, r[kMaxDiscs] = {1}, inverse[kMaxDiscs] = {1};
  double a[kMaxDiscs] = {1}, b[kMaxDiscs] = {0};
  int n = 1;
  // Where every disc is present, and which discs end there.
  double lo = -1, hi = 1;
  int loDisc = 0, hiDisc = 0;
  for (std::size_t i = 0; i < apertures.size() && i < 4; ++i) {
    const double ci = apertures[i].centre, ri = apertures[i].radius;
    // A point, or nothing, lets no light through; nor does a disc too small for
    // 1 / radius to be finite (its area is below the smallest double anyway).
    if (!(ri >= std::numeric_limits<double>::min())) return 0;
    if (std::isnan(ci)) return std::nan("");
    if (ri >= std::fabs(ci) + 1) continue;
    if (ci - ri > lo) {
      lo = ci - ri;
      loDisc = n;
    }
    if (ci + ri < hi) {
      hi = ci + ri;
      hiDisc = n;
    }
    // The square of the half-width at x is a + b x - x^2: the term in x^2 is
    // the same for all discs, so the narrowest disc at x is the lowest of the
    // lines a + b x, and the intersection's outline follows their lower
    // envelope.
    c[n] = ci;
    r[n] = ri;
    inverse[n] = 1 / ri;
    a[n] = (ri - ci) * (ri + ci);
    b[n] = 2 * ci;
    ++n;
  }
  if (n == 1) return 1;
  if (!(lo < hi)) return 0;

  // The envelope is walked from lo, where it starts with the disc that ends
  // there (every other disc is at least as wide; one that ends there too with
  // a smaller slope takes over at once, after a piece of no width). The next
  // disc is the first line of smaller slope to cross the current one: the
  // slope only decreases, so the walk takes n - 1 steps at most and no
  // comparison of nearly equal widths can make it turn back.
  //
  // Piece by piece, it sums twice the area between the envelope and the axis.
  // At a crossing both discs have the same half-width, taken from the smaller
  // disc (the more precise); a piece that starts or ends at its disc's own end
  // takes that end exactly (u = -R or R, w = 0): recomputed as
  // (centre + radius) - centre it can miss by a rounding error, which the
  // square root would magnify.
  int p = loDisc;
  Edge start{0, -kPi / 2, 0};
  double area = 0;
  double x = lo;
  for (;;) {
    // The first crossing, as num / den: candidates are compared by products
    // (every den is positive), and only the one taken costs a division.
    double num = hi, den = 1;
    int q = -1;
    for (int i = 0; i < n; ++i) {
      if (!(b[i] < b[p])) continue;
      const double ni = a[i] - a[p], di = b[p] - b[i];
      if (ni * den < num * di) {
        num = ni;
        den = di;
        q = i;
      }
    }
    const double next = num / den;
    if (q < 0) {
      const Edge end = p == hiDisc ? Edge{0, kPi / 2, 0}
                                   : EdgeAt(c[p], r[p], inverse[p], hi, HalfWidth(c[p], r[p], hi));
      area += TwiceArea(r[p], start, end);
      break;
    }
    if (next > x) x = next;
    const int smaller = r[p] < r[q] ? p : q;
    const double w = HalfWidth(c[smaller], r[smaller], x);
    area += TwiceArea(r[p], start, EdgeAt(c[p], r[p], inverse[p], x, w));
    start = EdgeAt(c[q], r[q], inverse[q], x, w);
    p = q;
  }
  return std::clamp(area * kOneOverPi, 0.0, 1.0);
}

Illumination ExactIllumination(const TelescopeConfig& config, double r) {
  ApertureViews views;
  const int n = ViewApertures(config, r, views);
  AxisDisc discs[4];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(views[i].k) || !std::isfinite(views[i].h)) continue;
    discs[m++] = {views[i].h, std::fabs(views[i].k)};
  }
  // The window's full-field value, from the same views.
  return {IntersectionFraction(std::span<const AxisDisc>(discs, m)), ObstructionFactor(config),
          WindowFieldDiameter(config, views, n)};
}

}  // namespace ombrelune
