#include "flat/flat_compare.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/config_fields.h"
#include "optics/rounding.h"

namespace ombrelune {

namespace {

// Above this correlation between centre and gradient the fit cannot tell a
// decentred pattern from an uneven light source.
constexpr double kMostCorrelation = 0.95;
constexpr double kStandardErrors = 3;
// A stop this wide never clips the beam: how a stop is taken out of a
// comparison while the corrector's optics stay as they are.
constexpr double kOpenStopMm = 1e6;
// The predicted field is looked for in steps of this, then by bisection.
constexpr double kFieldScanMm = 0.005;
constexpr int kBisections = 30;
// --fit looks at every half millimetre, then at every tenth around the best.
constexpr int kCoarseTenths = 5;

struct Prediction {
  const TelescopeConfig& config;
  IlluminationModel model;
  double centre;

  Prediction(const TelescopeConfig& c, IlluminationModel m)
      : config(c), model(m), centre(m(c, 0).best) {}

  double At(double r) const {
    const double v = model(config, r).best;
    return centre > 0 && std::isfinite(v) ? v / centre : 0;
  }
};

// The measured profile at offset r: straight between the annuli; the first
// annulus's level inside it (the centre is flat), and the last two annuli's
// line carried on past the last one, whose mean offset lies inside the
// annulus, short of its outer blocks.
double MeasuredAt(const std::vector<ProfileNode>& nodes, double r) {
  if (nodes.empty()) return 0;
  if (r <= nodes.front().radiusMm || nodes.size() == 1) return nodes.front().level;
  auto next = std::upper_bound(nodes.begin(), nodes.end(), r,
                               [](double v, const ProfileNode& n) { return v < n.radiusMm; });
  if (next == nodes.end()) --next;
  const ProfileNode& b = *next;
  const ProfileNode& a = *(next - 1);
  const double t = (r - a.radiusMm) / (b.radiusMm - a.radiusMm);
  return std::max(0.0, a.level + t * (b.level - a.level));
}

void MeasuredFieldInto(const ProfileFit& fit, FlatComparison& out) {
  std::vector<double> levels, weights;
  for (const ProfileNode& n : fit.profile) {
    levels.push_back(n.level);
    weights.push_back(n.blocks);
  }
  const std::vector<double> envelope = NonIncreasingFit(levels, weights);
  std::size_t k = 0;
  while (k < envelope.size() && envelope[k] >= FullLightShare) ++k;
  if (k == envelope.size()) {
    out.measuredFieldMm = 2 * fit.largestRadiusMm;
    out.measuredFieldAtLeast = true;
  } else if (k == 0) {
    out.measuredFieldMm = 0;
  } else {
    const ProfileNode& a = fit.profile[k - 1];
    const ProfileNode& b = fit.profile[k];
    const double t = (envelope[k - 1] - FullLightShare) / (envelope[k - 1] - envelope[k]);
    out.measuredFieldMm = 2 * (a.radiusMm + t * (b.radiusMm - a.radiusMm));
  }
}

// Twice the first offset at which the prediction falls below FullLightShare,
// looked for up to `limit`.
void PredictedField(const Prediction& prediction, double limit, FlatComparison& out) {
  double below = -1;
  double above = 0;
  const int steps = TruncToInt(std::ceil(limit / kFieldScanMm));
  for (int i = 1; i <= steps; ++i) {
    const double r = std::min(limit, i * kFieldScanMm);
    if (!(prediction.At(r) >= FullLightShare)) {
      below = r;
      break;
    }
    above = r;
  }
  if (below < 0) {
    out.predictedFieldMm = 2 * limit;
    out.predictedFieldAtLeast = true;
    return;
  }
  if (!(prediction.At(0) >= FullLightShare)) {
    out.predictedFieldMm = 0;
    return;
  }
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (above + below);
    (prediction.At(mid) >= FullLightShare ? above : below) = mid;
  }
  out.predictedFieldMm = 2 * above;
}

// Sum of squared differences between the measured annuli and a prediction.
double Misfit(const ProfileFit& fit, const Prediction& prediction) {
  double sum = 0;
  for (const ProfileNode& n : fit.profile) {
    const double d = n.level - prediction.At(n.radiusMm);
    sum += d * d;
  }
  return sum;
}

Stop LimitingStop(const ProfileFit& fit, const TelescopeConfig& config, IlluminationModel model) {
  Stop best = Stop::None;
  double bestMisfit = std::numeric_limits<double>::infinity();
  for (const ApertureField& candidate : ApertureFields()) {
    if (config.*candidate.enabled == 0) continue;
    TelescopeConfig alone = config;
    for (const ApertureField& other : ApertureFields()) {
      if (&other != &candidate && alone.*other.enabled != 0) {
        alone.*other.diameter.member = kOpenStopMm;
      }
    }
    const double misfit = Misfit(fit, Prediction(alone, model));
    if (misfit < bestMisfit) {
      bestMisfit = misfit;
      best = candidate.stop;
    }
  }
  return best;
}

}  // namespace

std::optional<double> MeasuredShare(const ProfileFit& fit, double r) {
  if (!(r >= 0 && r <= fit.largestRadiusMm)) return std::nullopt;
  return MeasuredAt(fit.profile, r);
}

MeasuredField MeasuredFieldOf(const ProfileFit& fit) {
  FlatComparison out;
  MeasuredFieldInto(fit, out);
  return {out.measuredFieldMm, out.measuredFieldAtLeast};
}

double PredictedShare(const TelescopeConfig& config, IlluminationModel model, double r) {
  return Prediction(config, model).At(r);
}

FlatComparison CompareFlat(const FlatMeasurement& flat, const TelescopeConfig& config,
                           IlluminationModel model) {
  const ProfileFit& fit = flat.fit;
  const Prediction prediction(config, model);
  FlatComparison out;
  const int lastRow = TruncToInt(std::floor(fit.largestRadiusMm));
  for (int r = 0; r <= lastRow; ++r) {
    out.rows.push_back({r, MeasuredAt(fit.profile, r), prediction.At(r)});
  }
  MeasuredFieldInto(fit, out);
  PredictedField(prediction, fit.largestRadiusMm, out);
  out.limitingStop = out.measuredFieldAtLeast ? Stop::None : LimitingStop(fit, config, model);

  out.centreOffsetMm = std::hypot(fit.centreX, fit.centreY);
  const double error = std::max(fit.centreErrorX, fit.centreErrorY);
  const bool uncertain = out.centreOffsetMm < kStandardErrors * error &&
                         kStandardErrors * error > CentreWorthCheckingMm;
  out.centreSeparable = fit.correlation <= kMostCorrelation && !uncertain;
  out.centreWorthChecking = out.centreSeparable && out.centreOffsetMm > CentreWorthCheckingMm;
  return out;
}

std::optional<FittableField> FindFittableField(std::string_view name) {
  for (const ApertureField& a : ApertureFields()) {
    if (name == a.diameter.name)
      return FittableField{a.diameter.name, a.diameter.member, a.enabled, false};
    if (name == a.distance.name)
      return FittableField{a.distance.name, a.distance.member, a.enabled, true};
  }
  return std::nullopt;
}

std::optional<FieldFit> FitField(const FlatMeasurement& flat, const TelescopeConfig& config,
                                 const FittableField& field, IlluminationModel model) {
  if (config.*field.enabled == 0) return std::nullopt;
  const double current = config.*field.member;
  // A stop lies between the primary and its focus; a diameter beyond twice
  // the primary's, or twice the value typed, would clip nothing more.
  double upper =
      field.distance ? config.primaryFocalLength : std::max(config.primaryDiameter, 2 * current);
  if (field.distance && config.correctorEnabled != 0 && config.correctorMagnification > 1) {
    upper *= config.correctorMagnification;
  }
  if (!(upper > 0.2) || !std::isfinite(upper)) return std::nullopt;
  const int lastTenth = TruncToInt(std::min(upper * 10, 1e6)) - 1;

  TelescopeConfig trial = config;
  auto misfit = [&](int tenths) {
    trial.*field.member = tenths / 10.0;
    return Misfit(flat.fit, Prediction(trial, model));
  };
  int best = 1;
  double bestMisfit = std::numeric_limits<double>::infinity();
  auto consider = [&](int tenths) {
    const double m = misfit(tenths);
    if (m < bestMisfit) {
      bestMisfit = m;
      best = tenths;
    }
  };
  for (int t = 1; t <= lastTenth; t += kCoarseTenths) consider(t);
  const int coarse = best;
  for (int t = std::max(1, coarse - kCoarseTenths);
       t <= std::min(lastTenth, coarse + kCoarseTenths); ++t) {
    consider(t);
  }
  const std::size_t n = std::max<std::size_t>(1, flat.fit.profile.size());
  return FieldFit{best / 10.0, std::sqrt(bestMisfit / static_cast<double>(n))};
}

}  // namespace ombrelune
