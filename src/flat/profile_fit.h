#pragma once

#include <optional>
#include <vector>

#include "flat/block_grid.h"

// The fit of a flat's blocks to I = A (1 + g.p) V(|p - c|): a free radial
// profile V around a centre c, times a linear gradient g of the light source.
// The gradient is never left out: an uneven panel would otherwise pull the
// centre by millimetres.
namespace ombrelune {

// One point of the measured profile: the median of the blocks in an annulus.
struct ProfileNode {
  double radiusMm = 0;  // the mean offset of the annulus's blocks from the centre
  double level = 0;     // normalised so that the profile's peak is 1
  int blocks = 0;
};

struct ProfileFit {
  double centreX = 0;    // mm from the image centre, along NAXIS1
  double centreY = 0;    // mm, along NAXIS2 in file order
  double gradientX = 0;  // fraction per mm
  double gradientY = 0;
  // Standard errors of the centre, and the largest correlation (in
  // magnitude) between a centre coordinate and a gradient coordinate: near 1,
  // the data cannot tell a decentred pattern from an uneven source.
  double centreErrorX = 0;
  double centreErrorY = 0;
  double correlation = 0;
  std::vector<ProfileNode> profile;
  double largestRadiusMm = 0;  // the farthest block the fit kept
  int blocksUsed = 0;
  int blocksLeftOut = 0;  // dust, defects and outliers
};

// Blocks with a value at or below 0 are left out. Nothing when fewer than a
// few dozen blocks hold light.
std::optional<ProfileFit> FitProfile(const BlockGrid& grid);

// Pool adjacent violators: the non-increasing sequence closest to `levels`
// in least squares, each value weighted by `weights`.
std::vector<double> NonIncreasingFit(const std::vector<double>& levels,
                                     const std::vector<double>& weights);

}  // namespace ombrelune
