#include "flat/profile_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "flat/median.h"

namespace ombrelune {

namespace {

// Annuli 1.5 blocks wide, widened until each holds 25 blocks: near the centre
// an annulus is small, and a median of a handful of blocks is noisy.
constexpr double kAnnulusBlocks = 1.5;
constexpr std::size_t kMinBlocksPerAnnulus = 25;
// Fewer blocks than this cannot carry a profile and four parameters.
constexpr int kMinBlocks = 50;
constexpr double kCentreToleranceMm = 0.001;
constexpr int kMaxIterations = 60;
constexpr int kMaxHalvings = 10;
// The defect mask compares each block with the median of the 9 x 9 blocks
// around it; a dust shadow is a few blocks across, a vignetting edge is not.
constexpr int kFilterReach = 4;
// Thresholds as natural logarithms: 0.3 % for defects, 0.5 % for clipping.
const double kDefectFloor = std::log1p(0.003);
const double kClipFloor = std::log1p(0.005);
constexpr double kSigmas = 5;
constexpr int kClipRounds = 2;
// The median absolute deviation of a normal distribution times this is its sigma.
constexpr double kMadToSigma = 1.4826;

// The distance from the centre, computed for every block at every step:
// std::hypot's care for overflow costs several times a square root here,
// where offsets are millimetres.
inline double Distance(double dx, double dy) {
  return std::sqrt(dx * dx + dy * dy);
}

struct Point {
  double x;
  double y;
  double lnI;
  int column;
  int row;
  bool active;
};

struct Params {
  double cx = 0;
  double cy = 0;
  double gx = 0;
  double gy = 0;
};

// ln V as a polyline through the annuli's medians, carried straight on past
// the first and the last.
struct Profile {
  std::vector<double> radius;
  std::vector<double> lnLevel;
  std::vector<int> count;

  double At(double rho, double& slope) const {
    const std::size_t n = radius.size();
    if (n == 1) {
      slope = 0;
      return lnLevel[0];
    }
    std::size_t i = static_cast<std::size_t>(std::upper_bound(radius.begin(), radius.end(), rho) -
                                             radius.begin());
    i = std::clamp<std::size_t>(i, 1, n - 1);
    const double dr = radius[i] - radius[i - 1];
    slope = dr > 0 ? (lnLevel[i] - lnLevel[i - 1]) / dr : 0;
    return lnLevel[i - 1] + slope * (rho - radius[i - 1]);
  }
};

// The level the gradient leaves at a point: 1 + g.p, or nothing where a wild
// gradient would make it meaningless.
bool GradientLog(const Params& p, const Point& q, double& lnGradient) {
  const double s = 1 + p.gx * q.x + p.gy * q.y;
  if (!(s > 0)) return false;
  lnGradient = std::log(s);
  return true;
}

class Fitter {
 public:
  Fitter(std::vector<Point> points, double annulusMm) : pts(std::move(points)), width(annulusMm) {}

  std::vector<Point>& Points() { return pts; }

  // The annuli's medians around the centre of `p`, the gradient taken out.
  bool Estimate(const Params& p, Profile& profile) {
    // Counting sort by annulus: the fit re-estimates the profile at every
    // step, and a full sort of every block each time would be the slowest part.
    for (auto& bucket : buckets) bucket.clear();
    for (const Point& q : pts) {
      double lnG = 0;
      if (!q.active || !GradientLog(p, q, lnG)) continue;
      const double rho = Distance(q.x - p.cx, q.y - p.cy);
      const double b = std::floor(rho / width);
      if (!(b >= 0 && b < 1e6)) continue;
      const auto index = static_cast<std::size_t>(b);
      if (index >= buckets.size()) buckets.resize(index + 1);
      buckets[index].push_back({rho, q.lnI - lnG});
    }
    // Annuli as runs of buckets holding at least kMinBlocksPerAnnulus blocks;
    // a short run left at the edge joins the annulus before it.
    ranges.clear();
    std::size_t start = 0;
    std::size_t count = 0;
    for (std::size_t b = 0; b < buckets.size(); ++b) {
      count += buckets[b].size();
      if (count >= kMinBlocksPerAnnulus) {
        ranges.emplace_back(start, b + 1);
        start = b + 1;
        count = 0;
      }
    }
    if (count > 0) {
      if (ranges.empty()) {
        ranges.emplace_back(start, buckets.size());
      } else {
        ranges.back().second = buckets.size();
      }
    }
    profile.radius.clear();
    profile.lnLevel.clear();
    profile.count.clear();
    for (const auto& [first, end] : ranges) {
      values.clear();
      double rhoSum = 0;
      for (std::size_t b = first; b < end; ++b) {
        for (const auto& [rho, u] : buckets[b]) {
          values.push_back(u);
          rhoSum += rho;
        }
      }
      profile.radius.push_back(rhoSum / static_cast<double>(values.size()));
      profile.count.push_back(static_cast<int>(values.size()));
      profile.lnLevel.push_back(Median(values));
    }
    return !profile.radius.empty();
  }

  // Sum of squared residuals over the active blocks, the profile estimated afresh.
  double Cost(const Params& p, Profile& profile) {
    if (!Estimate(p, profile)) return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (const Point& q : pts) {
      double lnG = 0;
      if (!q.active || !GradientLog(p, q, lnG)) continue;
      double slope = 0;
      const double e = q.lnI - lnG - profile.At(Distance(q.x - p.cx, q.y - p.cy), slope);
      sum += e * e;
    }
    return sum;
  }

  // The normal equations of one Gauss-Newton step in (cx, cy, gx, gy).
  void Normal(const Params& p, const Profile& profile, std::array<double, 16>& jtj,
              std::array<double, 4>& jte, double& sse, int& n) const {
    jtj.fill(0);
    jte.fill(0);
    sse = 0;
    n = 0;
    for (const Point& q : pts) {
      double lnG = 0;
      if (!q.active || !GradientLog(p, q, lnG)) continue;
      const double dx = q.x - p.cx;
      const double dy = q.y - p.cy;
      const double rho = Distance(dx, dy);
      double slope = 0;
      const double e = q.lnI - lnG - profile.At(rho, slope);
      const double s = std::exp(lnG);
      std::array<double, 4> j{};
      if (rho > 1e-12) {
        j[0] = -slope * dx / rho;
        j[1] = -slope * dy / rho;
      }
      j[2] = q.x / s;
      j[3] = q.y / s;
      for (int a = 0; a < 4; ++a) {
        jte[a] += j[a] * e;
        for (int b = 0; b < 4; ++b) jtj[a * 4 + b] += j[a] * j[b];
      }
      sse += e * e;
      ++n;
    }
    // A profile with no slope anywhere (a field that nothing vignettes) says
    // nothing of its centre: a tiny ridge keeps the equations solvable, the
    // centre then stays put, and its error comes out huge, as it should.
    for (int a = 0; a < 4; ++a) jtj[a * 4 + a] += 1e-12 * (1 + jtj[a * 4 + a]);
  }

  // Gauss-Newton on the centre and the gradient, the profile re-estimated at
  // each step; a step that does not lower the residual is halved.
  void Converge(Params& p, Profile& profile) {
    double cost = Cost(p, profile);
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
      std::array<double, 16> jtj;
      std::array<double, 4> jte;
      double sse = 0;
      int n = 0;
      Normal(p, profile, jtj, jte, sse, n);
      std::array<double, 16> inverse;
      if (n < kMinBlocks || !Invert(jtj, inverse)) return;
      std::array<double, 4> step{};
      for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) step[a] += inverse[a * 4 + b] * jte[b];
      }
      double t = 1;
      bool moved = false;
      Profile trial;
      for (int h = 0; h < kMaxHalvings; ++h, t *= 0.5) {
        const Params next{p.cx + t * step[0], p.cy + t * step[1], p.gx + t * step[2],
                          p.gy + t * step[3]};
        const double nextCost = Cost(next, trial);
        if (nextCost < cost) {
          p = next;
          cost = nextCost;
          profile = trial;
          moved = true;
          break;
        }
      }
      if (!moved || std::hypot(t * step[0], t * step[1]) < kCentreToleranceMm) return;
    }
  }

  // Residuals of every block (active or not) against the model of `p`.
  std::vector<double> Residuals(const Params& p, const Profile& profile) const {
    std::vector<double> e(pts.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t k = 0; k < pts.size(); ++k) {
      double lnG = 0;
      if (!GradientLog(p, pts[k], lnG)) continue;
      double slope = 0;
      e[k] = pts[k].lnI - lnG - profile.At(Distance(pts[k].x - p.cx, pts[k].y - p.cy), slope);
    }
    return e;
  }

  static bool Invert(const std::array<double, 16>& m, std::array<double, 16>& inverse) {
    std::array<double, 32> a{};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) a[r * 8 + c] = m[r * 4 + c];
      a[r * 8 + 4 + r] = 1;
    }
    for (int c = 0; c < 4; ++c) {
      int pivot = c;
      for (int r = c + 1; r < 4; ++r) {
        if (std::fabs(a[r * 8 + c]) > std::fabs(a[pivot * 8 + c])) pivot = r;
      }
      if (!(std::fabs(a[pivot * 8 + c]) > 1e-300)) return false;
      if (pivot != c) {
        for (int k = 0; k < 8; ++k) std::swap(a[c * 8 + k], a[pivot * 8 + k]);
      }
      const double d = a[c * 8 + c];
      for (int k = 0; k < 8; ++k) a[c * 8 + k] /= d;
      for (int r = 0; r < 4; ++r) {
        if (r == c) continue;
        const double f = a[r * 8 + c];
        for (int k = 0; k < 8; ++k) a[r * 8 + k] -= f * a[c * 8 + k];
      }
    }
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) inverse[r * 4 + c] = a[r * 8 + 4 + c];
    }
    return std::all_of(inverse.begin(), inverse.end(), [](double v) { return std::isfinite(v); });
  }

 private:
  std::vector<Point> pts;
  double width;
  // Reused from step to step: (offset, level) pairs per bucket of the annulus width.
  std::vector<std::vector<std::pair<double, double>>> buckets;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::vector<double> values;
};

double RobustSigma(std::vector<double> values) {
  if (values.empty()) return 0;
  const double m = Median(values);
  for (double& v : values) v = std::fabs(v - m);
  return kMadToSigma * Median(values);
}

// Blocks that stand out from the 9 x 9 blocks around them in the residual of
// the fit: dust shadows and defects, then one block more all round. Working on
// the residual rather than the image keeps the vignetting edge, whose slope
// would otherwise bias a median filter at the frame's border.
void MaskDefects(Fitter& fitter, const std::vector<double>& residual, int columns, int rows) {
  std::vector<Point>& pts = fitter.Points();
  std::vector<double> grid(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                           std::numeric_limits<double>::quiet_NaN());
  auto cell = [&](int i, int j) -> double& {
    return grid[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(i)];
  };
  for (std::size_t k = 0; k < pts.size(); ++k) {
    if (pts[k].active) cell(pts[k].column, pts[k].row) = residual[k];
  }
  std::vector<double> highPass(pts.size(), std::numeric_limits<double>::quiet_NaN());
  std::vector<double> window;
  std::vector<double> spread;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    if (!pts[k].active || !std::isfinite(residual[k])) continue;
    window.clear();
    for (int j = std::max(0, pts[k].row - kFilterReach);
         j <= std::min(rows - 1, pts[k].row + kFilterReach); ++j) {
      for (int i = std::max(0, pts[k].column - kFilterReach);
           i <= std::min(columns - 1, pts[k].column + kFilterReach); ++i) {
        const double v = cell(i, j);
        if (std::isfinite(v)) window.push_back(v);
      }
    }
    highPass[k] = residual[k] - Median(window);
    spread.push_back(highPass[k]);
  }
  const double limit = std::max(kSigmas * RobustSigma(spread), kDefectFloor);
  std::vector<char> defect(grid.size(), 0);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    if (std::isfinite(highPass[k]) && std::fabs(highPass[k]) > limit) {
      for (int j = std::max(0, pts[k].row - 1); j <= std::min(rows - 1, pts[k].row + 1); ++j) {
        for (int i = std::max(0, pts[k].column - 1); i <= std::min(columns - 1, pts[k].column + 1);
             ++i) {
          defect[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(i)] = 1;
        }
      }
    }
  }
  for (Point& q : pts) {
    if (defect[static_cast<std::size_t>(q.row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(q.column)]) {
      q.active = false;
    }
  }
}

// Leaves out the blocks whose residual passes 5 sigma (at least 0.5 %), on
// either side.
void Clip(Fitter& fitter, const std::vector<double>& residual) {
  std::vector<Point>& pts = fitter.Points();
  std::vector<double> active;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    if (pts[k].active && std::isfinite(residual[k])) active.push_back(residual[k]);
  }
  const double limit = std::max(kSigmas * RobustSigma(active), kClipFloor);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    if (pts[k].active && !(std::fabs(residual[k]) <= limit)) pts[k].active = false;
  }
}

// The annuli's levels over their running median of three, whose peak a single
// bright annulus cannot set.
std::vector<ProfileNode> Normalised(const Profile& profile) {
  const std::size_t n = profile.radius.size();
  std::vector<double> level(n);
  for (std::size_t k = 0; k < n; ++k) level[k] = std::exp(profile.lnLevel[k]);
  double peak = 0;
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<double> three;
    for (std::size_t m = k == 0 ? 0 : k - 1; m <= std::min(n - 1, k + 1); ++m) {
      three.push_back(level[m]);
    }
    peak = std::max(peak, Median(three));
  }
  std::vector<ProfileNode> nodes(n);
  for (std::size_t k = 0; k < n; ++k) {
    nodes[k] = {profile.radius[k], peak > 0 ? level[k] / peak : 0, profile.count[k]};
  }
  return nodes;
}

}  // namespace

std::vector<double> NonIncreasingFit(const std::vector<double>& levels,
                                     const std::vector<double>& weights) {
  struct Pool {
    double mean;
    double weight;
    std::size_t size;
  };
  std::vector<Pool> pools;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const double w = k < weights.size() && weights[k] > 0 ? weights[k] : 1;
    pools.push_back({levels[k], w, 1});
    // A pool lower than the next one breaks the order: the two become one.
    while (pools.size() > 1 && pools[pools.size() - 2].mean < pools.back().mean) {
      const Pool b = pools.back();
      pools.pop_back();
      Pool& a = pools.back();
      a.mean = (a.mean * a.weight + b.mean * b.weight) / (a.weight + b.weight);
      a.weight += b.weight;
      a.size += b.size;
    }
  }
  std::vector<double> fit;
  fit.reserve(levels.size());
  for (const Pool& p : pools) fit.insert(fit.end(), p.size, p.mean);
  return fit;
}

std::optional<ProfileFit> FitProfile(const BlockGrid& grid) {
  std::vector<Point> pts;
  for (int j = 0; j < grid.rows; ++j) {
    for (int i = 0; i < grid.columns; ++i) {
      const float v = grid.At(i, j);
      if (!(v > 0) || !std::isfinite(v)) continue;
      pts.push_back({grid.x[static_cast<std::size_t>(i)], grid.y[static_cast<std::size_t>(j)],
                     std::log(static_cast<double>(v)), i, j, true});
    }
  }
  if (static_cast<int>(pts.size()) < kMinBlocks) return std::nullopt;
  const int blocksWithLight = static_cast<int>(pts.size());

  Fitter fitter(std::move(pts), kAnnulusBlocks * grid.blockMm);
  Params p;
  Profile profile;
  fitter.Converge(p, profile);
  MaskDefects(fitter, fitter.Residuals(p, profile), grid.columns, grid.rows);
  fitter.Converge(p, profile);
  for (int round = 0; round < kClipRounds; ++round) {
    Clip(fitter, fitter.Residuals(p, profile));
    fitter.Converge(p, profile);
  }
  if (!fitter.Estimate(p, profile)) return std::nullopt;

  std::array<double, 16> jtj;
  std::array<double, 4> jte;
  double sse = 0;
  int n = 0;
  fitter.Normal(p, profile, jtj, jte, sse, n);
  std::array<double, 16> inverse;
  if (n < kMinBlocks || !Fitter::Invert(jtj, inverse)) return std::nullopt;
  const double variance = sse / (n - 4);
  auto cov = [&](int a, int b) { return variance * inverse[a * 4 + b]; };

  ProfileFit fit;
  fit.centreX = p.cx;
  fit.centreY = p.cy;
  fit.gradientX = p.gx;
  fit.gradientY = p.gy;
  fit.centreErrorX = std::sqrt(std::max(0.0, cov(0, 0)));
  fit.centreErrorY = std::sqrt(std::max(0.0, cov(1, 1)));
  for (int c = 0; c < 2; ++c) {
    for (int g = 2; g < 4; ++g) {
      const double d = std::sqrt(cov(c, c) * cov(g, g));
      if (d > 0) fit.correlation = std::max(fit.correlation, std::fabs(cov(c, g)) / d);
    }
  }
  fit.profile = Normalised(profile);
  for (const Point& q : fitter.Points()) {
    if (!q.active) continue;
    fit.largestRadiusMm = std::max(fit.largestRadiusMm, Distance(q.x - p.cx, q.y - p.cy));
  }
  fit.blocksUsed = n;
  fit.blocksLeftOut = blocksWithLight - n;
  return fit;
}

}  // namespace ombrelune
