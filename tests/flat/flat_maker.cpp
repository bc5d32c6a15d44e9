#include "flat_maker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace ombrelune::testing {
namespace {

// ---------------------------------------------------------------------------
// The light at one sensor point.
//
// The rays are the ray sampler's: from a point p of the primary (radius
// halfD) towards the cone's apex A, the sensor point seen from the plane the
// stop belongs to. At a stop a fraction t = toFocus / pupilDistance of the way
// back from the apex, the ray is at A (1 - t) + p t, and it passes when that
// point is within the stop's radius of the stop's centre S. In the primary's
// own coordinates, u = p / halfD, the rays that pass one stop are therefore a
// disc: centre (S - A (1 - t)) / (halfD t), radius r / (halfD |t|). The light
// is the area of the unit disc shared by every stop's disc, over pi.
//
// Counting the sampler's points inside that area converges slowly (a point
// pattern inside a circle is off by about N^-3/4: 0.2 % at 4000 rays, and a
// flat needs tens of thousands of sensor points far better than that). So every
// ray of a chord across the primary is followed at once: along a chord, the
// rays that pass are one interval, found exactly, and the chords' lengths are
// integrated across the primary with Gauss-Legendre, in pieces that end
// wherever the length is not smooth (where a circle turns back or two circles
// cross). Inside a piece the length is smooth; the sine substitution turns
// the square-root ends of a circle into smooth ones too. Sixteen chords a
// piece leave an error below 1e-6 against the exact overlap of two circles;
// the sampler with a million rays agrees to its own error, 1e-5.

struct PupilDisc {
  double cx;
  double cy;
  double r;
};

struct GaussLegendre {
  static constexpr int kCount = 16;
  std::array<double, kCount> node{};
  std::array<double, kCount> weight{};

  GaussLegendre() {
    // Newton's iteration on the Legendre polynomial from the usual first
    // guess; a fixed number of steps, converged long before the last.
    for (int i = 0; i < kCount; ++i) {
      double x = std::cos(std::numbers::pi * (i + 0.75) / (kCount + 0.5));
      double derivative = 1;
      for (int step = 0; step < 12; ++step) {
        double previous = 1;
        double current = x;
        for (int k = 2; k <= kCount; ++k) {
          const double next = ((2 * k - 1) * x * current - (k - 1) * previous) / k;
          previous = current;
          current = next;
        }
        derivative = kCount * (x * current - previous) / (x * x - 1);
        x -= current / derivative;
      }
      node[i] = x;
      weight[i] = 2 / ((1 - x * x) * derivative * derivative);
    }
  }
};

const GaussLegendre& Quadrature() {
  static const GaussLegendre quadrature;
  return quadrature;
}

// Area of the intersection of the discs, the first of which is the primary.
double SharedArea(const std::vector<PupilDisc>& discs, std::vector<double>& cuts) {
  double lo = -1;
  double hi = 1;
  for (const PupilDisc& d : discs) {
    lo = std::max(lo, d.cx - d.r);
    hi = std::min(hi, d.cx + d.r);
  }
  if (!(hi > lo)) return 0;
  cuts.assign({lo, hi});
  const auto cut = [&](double u) {
    if (u > lo && u < hi) cuts.push_back(u);
  };
  for (size_t i = 0; i < discs.size(); ++i) {
    const PupilDisc& a = discs[i];
    cut(a.cx - a.r);
    cut(a.cx + a.r);
    for (size_t j = i + 1; j < discs.size(); ++j) {
      const PupilDisc& b = discs[j];
      const double ex = b.cx - a.cx;
      const double ey = b.cy - a.cy;
      const double d = std::hypot(ex, ey);
      if (!(d > 0) || d > a.r + b.r || d < std::abs(a.r - b.r)) continue;
      const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
      const double across = std::sqrt(std::max(0.0, a.r * a.r - along * along));
      const double baseX = a.cx + along * ex / d;
      cut(baseX - across * ey / d);
      cut(baseX + across * ey / d);
    }
  }
  std::sort(cuts.begin(), cuts.end());

  const GaussLegendre& q = Quadrature();
  double area = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double mid = (cuts[k] + cuts[k + 1]) / 2;
    const double half = (cuts[k + 1] - cuts[k]) / 2;
    if (!(half > 0)) continue;
    double piece = 0;
    for (int n = 0; n < GaussLegendre::kCount; ++n) {
      const double angle = q.node[n] * std::numbers::pi / 2;
      const double u = mid + half * std::sin(angle);
      double bottom = -HUGE_VAL;
      double top = HUGE_VAL;
      for (const PupilDisc& d : discs) {
        const double w2 = d.r * d.r - (u - d.cx) * (u - d.cx);
        if (!(w2 > 0)) {
          top = bottom;
          break;
        }
        const double w = std::sqrt(w2);
        bottom = std::max(bottom, d.cy - w);
        top = std::min(top, d.cy + w);
      }
      if (top > bottom) piece += q.weight[n] * (top - bottom) * std::cos(angle);
    }
    area += piece * half * std::numbers::pi / 2;
  }
  return area;
}

// The light at (x, y); `discs` and `cuts` are working space kept between calls.
double Light(const RayTrain& train, double x, double y, std::vector<PupilDisc>& discs,
             std::vector<double>& cuts) {
  const double halfD = train.primaryDiameter / 2;
  discs.assign({{0, 0, 1}});
  for (const RayStop& s : train.stops) {
    const double apexX = s.afterCorrector ? x : x / train.magnification;
    const double apexY = s.afterCorrector ? y : y / train.magnification;
    const double pupilDistance =
        s.afterCorrector ? train.magnification * train.focalLength : train.focalLength;
    const double t = s.toFocus / pupilDistance;
    if (t == 0) {
      // A stop in the focal plane lets through all the rays or none.
      if (std::hypot(apexX - s.dx, apexY - s.dy) > s.diameter / 2) return 0;
      continue;
    }
    discs.push_back({(s.dx - apexX * (1 - t)) / (halfD * t), (s.dy - apexY * (1 - t)) / (halfD * t),
                     s.diameter / 2 / (halfD * std::abs(t))});
  }
  return std::clamp(SharedArea(discs, cuts) / std::numbers::pi, 0.0, 1.0);
}

// ---------------------------------------------------------------------------
// The light at every pixel, interpolated from fewer exact values.

bool Displaced(const RayTrain& train) {
  return std::any_of(train.stops.begin(), train.stops.end(),
                     [](const RayStop& s) { return s.dx != 0 || s.dy != 0; });
}

// More values than this is a recipe mistake (a step of a micrometre), not a test.
constexpr double kMaxSamples = 4e6;

class LightMap {
 public:
  explicit LightMap(const FlatRecipe& recipe) {
    const double pitch = recipe.pitchUm / 1000;
    const double halfWidth = recipe.width * pitch / 2;
    const double halfHeight = recipe.height * pitch / 2;
    radial_ = !Displaced(recipe.train);
    // Centred stops make the light depend on the radius alone: a table
    // against it is as good as a grid at a fraction of the cost, so it can be
    // twenty times finer.
    step_ = radial_ ? recipe.gridStepMm / 20 : recipe.gridStepMm;
    // Nodes one step beyond the frame on every side, placed symmetrically
    // about the axis so that a symmetric pattern stays exactly symmetric.
    const double columns = std::ceil(2 * halfWidth / step_) + 3;
    const double rows = std::ceil(2 * halfHeight / step_) + 3;
    const double radii = std::ceil(std::hypot(halfWidth, halfHeight) / step_) + 3;
    const double samples = radial_ ? radii : columns * rows;
    if (!(samples <= kMaxSamples)) {
      throw std::invalid_argument("flat recipe: gridStepMm asks for too many samples of the light");
    }
    columns_ = radial_ ? static_cast<int>(radii) : static_cast<int>(columns);
    rows_ = radial_ ? 1 : static_cast<int>(rows);
    x0_ = radial_ ? 0 : -(columns_ - 1) * step_ / 2;
    y0_ = radial_ ? 0 : -(rows_ - 1) * step_ / 2;
    values_.resize(static_cast<size_t>(columns_) * rows_);
    std::vector<PupilDisc> discs;
    std::vector<double> cuts;
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        values_[static_cast<size_t>(row) * columns_ + column] =
            Light(recipe.train, x0_ + column * step_, y0_ + row * step_, discs, cuts);
      }
    }
  }

  double At(double x, double y) const {
    if (radial_) {
      double index;
      const double frac = Cell(std::sqrt(x * x + y * y), x0_, columns_, index);
      const size_t k = static_cast<size_t>(index);
      return values_[k] + (values_[k + 1] - values_[k]) * frac;
    }
    double column;
    double row;
    const double fx = Cell(x, x0_, columns_, column);
    const double fy = Cell(y, y0_, rows_, row);
    const size_t k = static_cast<size_t>(row) * columns_ + static_cast<size_t>(column);
    const double below = values_[k] + (values_[k + 1] - values_[k]) * fx;
    const double above =
        values_[k + columns_] + (values_[k + columns_ + 1] - values_[k + columns_]) * fx;
    return below + (above - below) * fy;
  }

 private:
  // The cell holding `v` and the fraction of the way across it; the index is
  // clamped as a double, before any conversion, so it always names a cell.
  double Cell(double v, double origin, int count, double& index) const {
    const double position = (v - origin) / step_;
    index = std::clamp(std::floor(position), 0.0, static_cast<double>(count - 2));
    return std::clamp(position - index, 0.0, 1.0);
  }

  bool radial_ = true;
  double step_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  double x0_ = 0;
  double y0_ = 0;
  std::vector<double> values_;
};

// ---------------------------------------------------------------------------
// Noise of our own: std::normal_distribution and std::poisson_distribution
// draw differently in every standard library, and a flat must be the same
// wherever the tests run.

class Random {
 public:
  explicit Random(std::uint64_t seed) {
    for (std::uint64_t& word : state_) word = SplitMix(seed);
  }

  // xoshiro256**.
  std::uint64_t Next() {
    const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
    const std::uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = Rotate(state_[3], 45);
    return result;
  }

  // In [0, 1), on 53 bits.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

  // Box-Muller; the second value of each pair is kept for the next call.
  double Normal() {
    if (haveSpare_) {
      haveSpare_ = false;
      return spare_;
    }
    const double radius = std::sqrt(-2 * std::log(1 - Uniform()));  // 1 - U is never 0
    const double angle = 2 * std::numbers::pi * Uniform();
    spare_ = radius * std::sin(angle);
    haveSpare_ = true;
    return radius * std::cos(angle);
  }

  // A count of mean `mean` >= 0: Knuth's product of uniforms for small
  // means, where the count's lopsidedness shows; the normal approximation,
  // rounded, from 30 on, where it is within a few per mille of the true shape.
  double Poisson(double mean) {
    if (mean >= 30) return std::max(0.0, std::round(mean + std::sqrt(mean) * Normal()));
    const double limit = std::exp(-mean);
    double product = Uniform();
    int count = 0;
    // exp(-30) is 1e-13: past a thousand factors the product is below it
    // for any sequence a working generator gives; the bound keeps the loop finite.
    while (product > limit && count < 1000) {
      product *= Uniform();
      ++count;
    }
    return count;
  }

 private:
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::array<std::uint64_t, 4> state_{};
  bool haveSpare_ = false;
  double spare_ = 0;
};

// ---------------------------------------------------------------------------

void Require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("flat recipe: ") + what);
}

// Bounds well past any camera, which keep every intermediate value finite and
// every value a float can hold: no overflow, no NaN, no conversion out of range.
constexpr double kMaxPixels = 64e6;
constexpr double kMaxAdu = 1e9;

void Check(const FlatRecipe& r) {
  const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
  Require(r.width >= 1 && r.height >= 1, "width and height must be at least 1");
  Require(static_cast<double>(r.width) * r.height <= kMaxPixels, "more than 64 Mpx");
  Require(within(r.pitchUm, 1e-3, 1000), "pitchUm outside [0.001, 1000]");
  const RayTrain& t = r.train;
  Require(within(t.primaryDiameter, 1e-3, 1e6), "primary diameter outside [0.001, 1e6] mm");
  Require(within(t.focalLength, 1e-3, 1e6), "focal length outside [0.001, 1e6] mm");
  Require(within(t.magnification, 1e-3, 1e3), "corrector magnification");
  for (const RayStop& s : t.stops) {
    Require(within(s.diameter, 0, 1e6) && within(s.toFocus, -1e6, 1e6) && within(s.dx, -1e6, 1e6) &&
                within(s.dy, -1e6, 1e6),
            "a stop's diameter, distance and displacement must be numbers of a telescope");
  }
  Require(within(r.peak, 0, kMaxAdu), "peak outside [0, 1e9]");
  Require(within(r.offset, -kMaxAdu, kMaxAdu), "offset outside [-1e9, 1e9]");
  Require(within(r.gradientX, -1, 1) && within(r.gradientY, -1, 1), "gradient beyond 1 per mm");
  for (double g : r.gains) Require(within(g, 0, 1e3), "Bayer gains outside [0, 1000]");
  for (const Dust& d : r.dust) {
    Require(within(d.x, -1e6, 1e6) && within(d.y, -1e6, 1e6) && within(d.radiusMm, 1e-3, 1e3) &&
                within(d.depth, 0, 1),
            "dust: centre, radius in [0.001, 1000] mm, depth in [0, 1]");
  }
  Require(r.hotPixels >= 0 &&
              static_cast<double>(r.hotPixels) <= static_cast<double>(r.width) * r.height,
          "hot pixels: between 0 and the number of pixels");
  Require(r.deadColumn >= -1 && r.deadColumn < r.width, "dead column outside the frame");
  Require(within(r.electronsPerAdu, 1e-3, 1e3), "electronsPerAdu outside [0.001, 1000]");
  Require(within(r.readNoise, 0, kMaxAdu), "readNoise outside [0, 1e9]");
  Require(within(r.fullScale, 0, kMaxAdu) && r.fullScale > 0, "fullScale outside (0, 1e9]");
  Require(within(r.gridStepMm, 1e-4, 1e3), "gridStepMm outside [0.0001, 1000]");
}

// Smooth step from 0 (z <= -0.5) to 1 (z >= 0.5).
double Step(double z) {
  const double s = std::clamp(z + 0.5, 0.0, 1.0);
  return s * s * (3 - 2 * s);
}

void AddDust(const FlatRecipe& r, double pitch, const Dust& dust, std::vector<float>& frame) {
  const double soft = 0.1 * dust.radiusMm;
  const double inner = 0.45 * dust.radiusMm;
  const double reach = dust.radiusMm + soft;
  // Pixel range touched by the shadow, clamped as doubles before conversion.
  const auto range = [&](double centre, int count, int& first, int& last) {
    const double lo = std::floor((centre - reach) / pitch + count / 2.0 - 0.5);
    const double hi = std::ceil((centre + reach) / pitch + count / 2.0 - 0.5);
    first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(count)));
    last = static_cast<int>(std::clamp(hi, -1.0, static_cast<double>(count - 1)));
  };
  int i0, i1, j0, j1;
  range(dust.x, r.width, i0, i1);
  range(dust.y, r.height, j0, j1);
  for (int j = j0; j <= j1; ++j) {
    const double y = (j + 0.5 - r.height / 2.0) * pitch;
    for (int i = i0; i <= i1; ++i) {
      const double x = (i + 0.5 - r.width / 2.0) * pitch;
      const double rho = std::hypot(x - dust.x, y - dust.y);
      const double ring = Step((rho - inner) / soft) - Step((rho - dust.radiusMm) / soft);
      frame[static_cast<size_t>(j) * r.width + i] *= static_cast<float>(1 - dust.depth * ring);
    }
  }
}

// `count` distinct pixels out of `total`, by Floyd's sampling: exactly
// `count` draws, whatever the luck.
std::vector<bool> HotPixels(std::uint64_t seed, int count, size_t total) {
  std::vector<bool> hot(total, false);
  Random random(seed ^ 0x686f742070697865);  // a stream of its own: defects leave the noise alone
  for (size_t j = total - static_cast<size_t>(count); j < total; ++j) {
    // Uniform() < 1, so the product stays below j + 1 (j < 2^53).
    const size_t pick = static_cast<size_t>(random.Uniform() * static_cast<double>(j + 1));
    hot[hot[pick] ? j : pick] = true;
  }
  return hot;
}

}  // namespace

double RecipeIllumination(const FlatRecipe& recipe, double x, double y) {
  std::vector<PupilDisc> discs;
  std::vector<double> cuts;
  return Light(recipe.train, x, y, discs, cuts);
}

std::vector<float> MakeFlat(const FlatRecipe& recipe) {
  Check(recipe);
  const double pitch = recipe.pitchUm / 1000;
  const LightMap light(recipe);
  const size_t total = static_cast<size_t>(recipe.width) * recipe.height;
  std::vector<float> frame(total);

  // The light reaching each pixel, in ADU at unit gain: optics and panel.
  for (int j = 0; j < recipe.height; ++j) {
    const double y = (j + 0.5 - recipe.height / 2.0) * pitch;
    for (int i = 0; i < recipe.width; ++i) {
      const double x = (i + 0.5 - recipe.width / 2.0) * pitch;
      const double panel = 1 + recipe.gradientX * x + recipe.gradientY * y;
      frame[static_cast<size_t>(j) * recipe.width + i] =
          static_cast<float>(std::max(0.0, recipe.peak * light.At(x, y) * panel));
    }
  }
  for (const Dust& d : recipe.dust) AddDust(recipe, pitch, d, frame);

  // What the camera makes of it.
  const std::vector<bool> hot = HotPixels(recipe.seed, recipe.hotPixels, total);
  Random random(recipe.seed);
  for (int j = 0; j < recipe.height; ++j) {
    for (int i = 0; i < recipe.width; ++i) {
      const size_t k = static_cast<size_t>(j) * recipe.width + i;
      double v = frame[k];
      if (recipe.bayer) v *= recipe.gains[(j % 2) * 2 + i % 2];
      if (recipe.noise) {
        v = random.Poisson(v * recipe.electronsPerAdu) / recipe.electronsPerAdu;
        v += recipe.readNoise * random.Normal();
      }
      v += recipe.offset;
      if (hot[k]) v = recipe.fullScale;
      if (i == recipe.deadColumn) v = recipe.offset;
      frame[k] = static_cast<float>(std::clamp(v, 0.0, recipe.fullScale));
    }
  }
  return frame;
}

}  // namespace ombrelune::testing
