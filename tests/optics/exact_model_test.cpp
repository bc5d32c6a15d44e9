// The exact combination against brute force (a fine grid over the beam) and
// against the window's own one-aperture formula.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optics/exact_model.h"
#include "optics/illumination.h"

namespace ombrelune {
namespace {

// Share of the points of an n x n grid over [-1, 1]^2 that lie in the unit
// disc and in every aperture, divided by the share in the unit disc.
double GridFraction(const std::vector<AxisDisc>& discs, int n) {
  long inBeam = 0, inAll = 0;
  for (int i = 0; i < n; ++i) {
    const double x = -1 + (i + 0.5) * 2.0 / n;
    for (int j = 0; j < n; ++j) {
      const double y = -1 + (j + 0.5) * 2.0 / n;
      if (x * x + y * y > 1) continue;
      ++inBeam;
      bool all = true;
      for (const AxisDisc& d : discs) {
        all = all && (x - d.centre) * (x - d.centre) + y * y <= d.radius * d.radius;
      }
      inAll += all;
    }
  }
  return static_cast<double>(inAll) / static_cast<double>(inBeam);
}

TEST(ExactModel, ThreeAperturesAgreeWithAFineGrid) {
  const std::vector<std::vector<AxisDisc>> cases = {
      {{0.3, 1.2}, {0.6, 1.5}, {0.1, 1.05}},  // three partial overlaps
      {{0.9, 1.3}, {0.2, 0.8}, {0.5, 1.0}},   // one disc inside the beam
      {{0.0, 0.9}, {0.0, 1.1}, {0.4, 1.4}},   // equal centres
      {{1.5, 0.6}, {0.2, 2.0}, {0.1, 1.5}},   // a sliver at the beam's edge
  };
  for (const auto& discs : cases) {
    SCOPED_TRACE(discs[0].centre + discs[1].radius);
    EXPECT_NEAR(IntersectionFraction(discs), GridFraction(discs, 1000), 1e-4);
  }
}

TEST(ExactModel, OneApertureIsTheWindowsBeamFraction) {
  for (double k : {0.3, 0.9, 1.0, 1.3114, 2.5}) {
    for (double h : {1e-4, 0.05, 0.4, 0.8, 1.0, 1.7, 3.0}) {
      const AxisDisc disc{h, k};
      // Known differences: an aperture wholly inside the beam lets k^2 through
      // (the window says 0), and a centre behind the focal plane (h < 0).
      if (h + k < 1) {
        EXPECT_NEAR(IntersectionFraction({&disc, 1}), k * k, 1e-12);
        EXPECT_EQ(BeamFraction(k, h), 0);
        continue;
      }
      SCOPED_TRACE(::testing::Message() << "k " << k << " h " << h);
      EXPECT_NEAR(IntersectionFraction({&disc, 1}), BeamFraction(k, h), 1e-12);
    }
  }
}

TEST(ExactModel, TheSameLensSeenFromEitherDisc) {
  // Scaled by 1 / R and moved by -c, the aperture becomes the unit disc and
  // the beam a disc of radius 1 / R at -c / R: the common area, in units of
  // the beam's, is R^2 times the fraction that view gives. A wide disc (a stop
  // close to its focal plane) against a small one is the test of precision:
  // asin of u / R near the disc's end would lose half the digits.
  struct Case {
    const char* name;
    AxisDisc aperture;
  } cases[] = {
      {"ordinary overlap", {0.9, 1.3}},
      {"stop a millimetre from its focal plane", {1401.8172904749738, 1401.2281147410927}},
      {"the same, the other side", {-1230.6807299584575, 1231.6361109067184}},
      {"a sliver of the beam", {1.9, 0.95}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double R = c.aperture.radius;
    const AxisDisc beamSeenFromAperture{-c.aperture.centre / R, 1 / R};
    const double direct = IntersectionFraction({&c.aperture, 1});
    const double swapped = R * R * IntersectionFraction({&beamSeenFromAperture, 1});
    EXPECT_GT(direct, 0);
    EXPECT_NEAR(direct, swapped, 1e-12 * std::max(1.0, direct));
  }
}

TEST(ExactModel, DegenerateCases) {
  const AxisDisc apart[] = {{-0.9, 0.5}, {0.9, 0.5}};
  EXPECT_EQ(IntersectionFraction(apart), 0);  // no common point
  const AxisDisc point[] = {{0.2, 0}};
  EXPECT_EQ(IntersectionFraction(point), 0);
  const AxisDisc subnormal[] = {{0.2, 1e-310}};  // 1 / radius is not finite
  EXPECT_EQ(IntersectionFraction(subnormal), 0);
  EXPECT_EQ(IntersectionFraction({}), 1);  // nothing on: the whole beam
  const AxisDisc same[] = {{0.3, 0.8}, {0.3, 0.8}};
  const AxisDisc one[] = {{0.3, 0.8}};
  EXPECT_DOUBLE_EQ(IntersectionFraction(same), IntersectionFraction(one));
}

TEST(ExactModel, KeepsTheWindowsFieldAndObstruction) {
  TelescopeConfig c = StartupDefaults();
  c.focuserEnabled = 1;
  c.obstructionEnabled = 1;
  for (double r : {0.0, 10.0, 22.0}) {
    const Illumination w = EvaluateIllumination(c, r);
    const Illumination e = ExactIllumination(c, r);
    EXPECT_EQ(e.fullFieldDiameter, w.fullFieldDiameter);
    EXPECT_EQ(e.obstruction, w.obstruction);
    EXPECT_LE(e.best, w.best + 1e-12);  // the light through all is never more
  }
  // One aperture: the same as the window, exactly where no exception applies.
  c.focuserEnabled = 0;
  EXPECT_NEAR(ExactIllumination(c, 22).best, EvaluateIllumination(c, 22).best, 1e-12);
  // An aperture in the focal plane (L = 0) lets everything through.
  c.secondaryToFocus = 0;
  EXPECT_EQ(ExactIllumination(c, 5).best, 1);
}

}  // namespace
}  // namespace ombrelune
