// The physical model against ray sampling (tests/support/ray_sampler.h), which
// traces rays through the stops and knows nothing of the circle formulas, and
// against the exact model where the two must agree.
#include "optics/physical_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "optics/exact_model.h"
#include "ray_sampler.h"

namespace ombrelune {

// Failures name the stop.
void PrintTo(Stop stop, std::ostream* out) {
  const char* names[] = {"None", "Secondary", "Focuser", "Corrector", "Filter"};
  *out << names[static_cast<int>(stop)];
}

namespace {

using ombrelune::testing::RayStop;
using ombrelune::testing::RayTrain;
using ombrelune::testing::SampledIllumination;

// With 200000 rays the sampled fraction is within 7.2e-5 of the model in
// every case below (measured; 2e6 rays bring it to 6e-6).
constexpr int kRays = 200000;
constexpr double kSamplingTolerance = 2e-4;

// The train the ray sampler traces for a configuration: the typed distances of
// the drawtube and the lens are to the shifted focal plane, the filter is
// behind the corrector when the corrector is on.
RayTrain RaysFor(const TelescopeConfig& c) {
  const bool corrector = c.correctorEnabled != 0;
  const double shift = corrector ? c.correctorShift : 0;
  RayTrain train;
  train.primaryDiameter = c.primaryDiameter;
  train.focalLength = c.primaryFocalLength;
  train.magnification = corrector ? c.correctorMagnification : 1;
  auto add = [&](double diameter, double toFocus, bool afterCorrector) {
    RayStop s;
    s.diameter = diameter;
    s.toFocus = toFocus;
    s.afterCorrector = afterCorrector;
    train.stops.push_back(s);
  };
  if (c.secondaryEnabled != 0) add(c.secondaryDiameter, c.secondaryToFocus, false);
  if (c.focuserEnabled != 0) add(c.focuserDiameter, c.focuserToFocus - shift, false);
  if (corrector) add(c.correctorDiameter, c.correctorToFocus - shift, false);
  if (c.filterEnabled != 0) add(c.filterDiameter, c.filterToFocus, corrector);
  return train;
}

// The model is symmetric about the axis; the sampler is asked off the axis.
double Sampled(const TelescopeConfig& c, double r) {
  return SampledIllumination(RaysFor(c), 0.6 * r, 0.8 * r, kRays);
}

TelescopeConfig Only(TelescopeConfig c, Stop stop) {
  c.secondaryEnabled = stop == Stop::Secondary;
  c.focuserEnabled = stop == Stop::Focuser;
  c.filterEnabled = stop == Stop::Filter;
  // The corrector stays on (its magnification and shift still apply); its
  // lens is made too wide to matter unless it is the stop asked for.
  if (c.correctorEnabled != 0 && stop != Stop::Corrector) c.correctorDiameter = 1e6;
  return c;
}

// A 10" f/5 (secondary 63 mm 200 mm before focus, drawtube 50 mm at 110 mm)
// with the built-in 1.15x corrector: 46 mm lens 110 mm before focus, shift
// 0.01666 mm per mm of focal length, 21 mm here.
TelescopeConfig TenInchWithCorrector() {
  TelescopeConfig c = StartupDefaults();
  c.primaryDiameter = 254;
  c.primaryFocalLength = 1270;
  c.secondaryDiameter = 63;
  c.secondaryToFocus = 200;
  c.focuserEnabled = 1;
  c.focuserDiameter = 50;
  c.focuserToFocus = 110;
  c.correctorEnabled = 1;
  c.correctorShift = 21;
  return c;
}

// A 12" f/3.9 (secondary 100 mm at 250 mm, drawtube 72 mm at 130 mm) with a
// 0.73x reducer: 80 mm lens 75 mm before focus, focus moved 28 mm inwards.
TelescopeConfig TwelveInchWithReducer() {
  TelescopeConfig c = StartupDefaults();
  c.primaryDiameter = 305;
  c.primaryFocalLength = 1199;
  c.secondaryDiameter = 100;
  c.secondaryToFocus = 250;
  c.focuserEnabled = 1;
  c.focuserDiameter = 72;
  c.focuserToFocus = 130;
  c.correctorEnabled = 1;
  c.correctorMagnification = 0.73;
  c.correctorDiameter = 80;
  c.correctorToFocus = 75;
  c.correctorShift = -28;
  return c;
}

TelescopeConfig WithFilter(TelescopeConfig c, double diameter, double toFocus) {
  c.filterEnabled = 1;
  c.filterDiameter = diameter;
  c.filterToFocus = toFocus;
  return c;
}

struct TrainCase {
  const char* name;
  TelescopeConfig config;
  std::vector<double> offsets;
};

std::vector<TrainCase> Trains() {
  TelescopeConfig behind = StartupDefaults();
  behind.focuserEnabled = 1;
  behind.focuserDiameter = 8;
  behind.focuserToFocus = -10;
  // Behind its focal plane the beam has crossed over: the drawtube cuts the
  // side of the beam opposite to the one the filter in front cuts.
  TelescopeConfig crossed = WithFilter(StartupDefaults(), 20, 26);
  crossed.secondaryEnabled = 0;
  crossed.focuserEnabled = 1;
  crossed.focuserDiameter = 14;
  crossed.focuserToFocus = -20;
  TelescopeConfig inFocalPlane = StartupDefaults();
  inFocalPlane.secondaryEnabled = 0;
  inFocalPlane = WithFilter(inFocalPlane, 30, 0);
  return {
      {"10-inch f/5, 1.15x corrector", TenInchWithCorrector(), {0, 15, 18, 22, 26}},
      {"12-inch f/3.9, 0.73x reducer", TwelveInchWithReducer(), {0, 10, 14, 18, 22, 26}},
      {"filter behind the 1.15x corrector",
       WithFilter(TenInchWithCorrector(), 28, 30),
       {0, 10, 14, 15}},
      {"filter behind the 0.73x reducer",
       WithFilter(TwelveInchWithReducer(), 36, 40),
       {0, 14, 18, 22, 26}},
      {"drawtube behind the focal plane", behind, {0, 2, 5}},
      {"drawtube behind, filter in front", crossed, {0, 4, 6, 8}},
      // On the edge itself counts as inside, for the model and the sampler.
      {"filter in the focal plane", inFocalPlane, {0, 14.9, 15, 15.1, 18}},
      {"secondary alone, no corrector", StartupDefaults(), {0, 16, 22}},
  };
}

TEST(PhysicalModel, AgreesWithRaySampling) {
  for (const TrainCase& t : Trains()) {
    for (double r : t.offsets) {
      SCOPED_TRACE(::testing::Message() << t.name << ", r " << r);
      const Illumination at = PhysicalIllumination(t.config, r);
      EXPECT_NEAR(at.best, Sampled(t.config, r), kSamplingTolerance);
      EXPECT_EQ(at.obstruction, ObstructionFactor(t.config));
    }
  }
}

TEST(PhysicalModel, CorrectorTrainsTheWindowsModelMisjudges) {
  // The window divides only the lens's offset by G and leaves the drawtube
  // and the filter in the primary's beam; the rays disagree by 4 and 20 points.
  struct Case {
    const char* name;
    TelescopeConfig config;
    double r, window, rays;
  } cases[] = {
      {"10-inch f/5, 1.15x corrector", TenInchWithCorrector(), 22, 0.782, 0.8236},
      {"12-inch f/3.9, 0.73x reducer", TwelveInchWithReducer(), 22, 0.948, 0.7484},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(IlluminationAt(c.config, c.r), c.window, 5e-4);
    EXPECT_NEAR(Sampled(c.config, c.r), c.rays, 5e-4);
    EXPECT_NEAR(PhysicalIllumination(c.config, c.r).best, c.rays, 5e-4);
  }
}

// Just inside the fully lit field the sampled train passes every ray; just
// outside it loses some, and so does the limiting stop alone.
constexpr double kInside = 1 - 1e-3, kOutside = 1 + 1e-3;

// Trains whose fully lit field one stop sets, each named with that stop.
struct LimitedTrain {
  const char* name;
  TelescopeConfig config;
  Stop limiting;
};

std::vector<LimitedTrain> CorrectorTrains() {
  TelescopeConfig reducerLens = TwelveInchWithReducer();
  reducerLens.correctorDiameter = 45;
  return {
      {"10-inch f/5, 1.15x corrector", TenInchWithCorrector(), Stop::Secondary},
      {"12-inch f/3.9, 0.73x reducer", TwelveInchWithReducer(), Stop::Focuser},
      {"filter behind the 1.15x corrector", WithFilter(TenInchWithCorrector(), 28, 30),
       Stop::Filter},
      {"reducer's lens", reducerLens, Stop::Corrector},
  };
}

TEST(PhysicalModel, TrainFieldAgreesWithRaySampling) {
  TelescopeConfig behind = StartupDefaults();
  behind.focuserEnabled = 1;
  behind.focuserDiameter = 8;
  behind.focuserToFocus = -10;
  std::vector<LimitedTrain> cases = CorrectorTrains();
  cases.push_back({"drawtube behind the focal plane", behind, Stop::Focuser});
  cases.push_back({"secondary alone, no corrector", StartupDefaults(), Stop::Secondary});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrainField field = PhysicalTrainField(c.config);
    EXPECT_EQ(field.limiting, c.limiting);
    ASSERT_GT(field.diameter, 0);
    const double edge = field.diameter / 2;
    EXPECT_EQ(Sampled(c.config, kInside * edge), 1);
    EXPECT_LT(Sampled(c.config, kOutside * edge), 1);
    EXPECT_LT(Sampled(Only(c.config, c.limiting), kOutside * edge), 1);
    for (double r : {0.0, edge, 40.0}) {
      EXPECT_EQ(PhysicalIllumination(c.config, r).fullFieldDiameter, field.diameter);
    }
  }
}

TEST(PhysicalModel, TrainFieldWithoutFullLightOrWithoutStops) {
  // A drawtube narrower than its beam: no point receives the whole beam.
  TelescopeConfig narrow = StartupDefaults();
  narrow.secondaryEnabled = 0;
  narrow.focuserEnabled = 1;
  narrow.focuserDiameter = 10;
  const TrainField field = PhysicalTrainField(narrow);
  EXPECT_EQ(field.limiting, Stop::Focuser);
  EXPECT_LT(field.diameter, 0);
  EXPECT_LT(Sampled(narrow, 0), 1);
  EXPECT_NEAR(PhysicalIllumination(narrow, 0).best, Sampled(narrow, 0), kSamplingTolerance);

  // A mask on the primary itself: every point sees the same part of the beam.
  TelescopeConfig mask = narrow;
  mask.focuserDiameter = 300;
  mask.focuserToFocus = mask.primaryFocalLength;
  EXPECT_EQ(PhysicalTrainField(mask).diameter, -std::numeric_limits<double>::infinity());
  for (double r : {0.0, 20.0}) {
    EXPECT_NEAR(PhysicalIllumination(mask, r).best, Sampled(mask, r), kSamplingTolerance);
  }

  TelescopeConfig none = StartupDefaults();
  none.secondaryEnabled = 0;
  none.correctorEnabled = 1;  // the corrector's lens is a stop of its own
  none.correctorDiameter = std::numeric_limits<double>::infinity();
  const TrainField open = PhysicalTrainField(none);
  EXPECT_EQ(open.limiting, Stop::None);
  EXPECT_EQ(open.diameter, NoFieldLimit);
  none.correctorEnabled = 0;
  EXPECT_EQ(PhysicalTrainField(none).limiting, Stop::None);
  EXPECT_EQ(PhysicalIllumination(none, 22).fullFieldDiameter, NoFieldLimit);
  EXPECT_EQ(WindowTrainField(none).limiting, Stop::None);
  EXPECT_EQ(WindowTrainField(none).diameter, NoFieldLimit);
}

TEST(WindowTrainField, IsWhereTheWindowsEvaluationStopsBeingFull) {
  for (const auto& c : CorrectorTrains()) {
    SCOPED_TRACE(c.name);
    const TrainField field = WindowTrainField(c.config);
    EXPECT_EQ(field.limiting, c.limiting);
    const double edge = field.diameter / 2;
    EXPECT_EQ(EvaluateIllumination(c.config, kInside * edge).best, 1);
    EXPECT_LT(EvaluateIllumination(c.config, kOutside * edge).best, 1);
    EXPECT_LT(EvaluateIllumination(Only(c.config, c.limiting), kOutside * edge).best, 1);
  }
}

// Configurations where the physical model is the exact one: no corrector, or
// a corrector that neither magnifies nor shifts.
std::vector<TrainCase> WithoutCorrection() {
  auto plain = [](TelescopeConfig c) {
    c.correctorEnabled = 0;
    return c;
  };
  TelescopeConfig all = WithFilter(StartupDefaults(), 30, 26);
  all.focuserEnabled = 1;
  all.obstructionEnabled = 1;
  TelescopeConfig neutral = all;
  neutral.correctorEnabled = 1;
  neutral.correctorMagnification = 1;
  neutral.correctorShift = 0;
  TelescopeConfig behind = all;
  behind.focuserToFocus = -10;
  behind.focuserDiameter = 12;
  const std::vector<double> offsets = {1e-6, 0.5, 5, 16, 22, 30, 201};
  return {
      {"secondary alone", StartupDefaults(), offsets},
      {"secondary, drawtube and filter, obstruction counted", all, offsets},
      {"corrector with G = 1 and no shift", neutral, offsets},
      {"drawtube behind the focal plane", behind, offsets},
      {"10-inch f/5 without its corrector", plain(TenInchWithCorrector()), offsets},
      {"12-inch f/3.9 without its reducer, with a filter",
       WithFilter(plain(TwelveInchWithReducer()), 36, 40), offsets},
  };
}

TEST(PhysicalModel, IsTheExactModelWithoutCorrection) {
  for (const TrainCase& t : WithoutCorrection()) {
    for (double r : t.offsets) {
      SCOPED_TRACE(::testing::Message() << t.name << ", r " << r);
      const Illumination physical = PhysicalIllumination(t.config, r);
      const Illumination exact = ExactIllumination(t.config, r);
      EXPECT_NEAR(physical.best, exact.best, 1e-12);
      EXPECT_EQ(physical.obstruction, exact.obstruction);
    }
  }
}

TEST(PhysicalModel, AtTheCentreTakesTheCentreItself) {
  // The window's geometry puts the centre a tiny offset off the axis; the
  // physical model does not, and equals its own limit towards the centre.
  for (const TrainCase& t : WithoutCorrection()) {
    SCOPED_TRACE(t.name);
    EXPECT_NEAR(PhysicalIllumination(t.config, 0).best, ExactIllumination(t.config, 0).best, 1e-12);
    EXPECT_NEAR(PhysicalIllumination(t.config, 0).best, PhysicalIllumination(t.config, 1e-9).best,
                1e-12);
  }
  // The one difference: a stop exactly as wide as its beam at the centre lets
  // it all through, where the tiny offset clips a sliver (below 1e-4).
  TelescopeConfig fit = StartupDefaults();
  fit.secondaryDiameter = fit.primaryDiameter * fit.secondaryToFocus / fit.primaryFocalLength;
  EXPECT_EQ(PhysicalIllumination(fit, 0).best, 1);
  EXPECT_LT(ExactIllumination(fit, 0).best, 1);
  EXPECT_GT(ExactIllumination(fit, 0).best, 1 - 1e-4);
}

TEST(PhysicalModel, MagnificationAndFocalLength) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int correctorOn;
    double typed, expected;
  } cases[] = {
      {"corrector off", 0, 1.15, 1},
      {"1.15x corrector", 1, 1.15, 1.15},
      {"0.73x reducer", 1, 0.73, 0.73},
      {"zero, clamped as in the window", 1, 0, SmallestMagnification},
      {"negative", 1, -2, SmallestMagnification},
      {"not a number", 1, nan, SmallestMagnification},
      {"infinite", 1, inf, SmallestMagnification},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TelescopeConfig config = TenInchWithCorrector();
    config.correctorEnabled = c.correctorOn;
    config.correctorMagnification = c.typed;
    EXPECT_EQ(PhysicalMagnification(config), c.expected);
    EXPECT_EQ(EffectiveFocalLength(config), c.expected * 1270);
    for (double r : {0.0, 0.001, 22.0}) {
      const double best = PhysicalIllumination(config, r).best;
      EXPECT_TRUE(best >= 0 && best <= 1) << best;
    }
  }
}

TEST(PhysicalModel, InputsThatAreNotSizesStillGiveAFraction) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double TelescopeConfig::*member;
    double value;
  } cases[] = {
      {"primary diameter 0", &TelescopeConfig::primaryDiameter, 0},
      {"primary diameter NaN", &TelescopeConfig::primaryDiameter, nan},
      {"focal length 0", &TelescopeConfig::primaryFocalLength, 0},
      {"focal length infinite", &TelescopeConfig::primaryFocalLength, inf},
      {"secondary NaN", &TelescopeConfig::secondaryDiameter, nan},
      {"secondary negative", &TelescopeConfig::secondaryDiameter, -60},
      {"drawtube at the primary", &TelescopeConfig::focuserToFocus, 1270 + 21},
      {"drawtube infinitely far", &TelescopeConfig::focuserToFocus, inf},
      {"filter 1e-300 mm before the sensor", &TelescopeConfig::filterToFocus, 1e-300},
      {"shift NaN", &TelescopeConfig::correctorShift, nan},
      {"filter infinite", &TelescopeConfig::filterDiameter, inf},
      {"filter in the pupil", &TelescopeConfig::filterToFocus, 1.15 * 1270},
      {"filter huge and far", &TelescopeConfig::filterToFocus, 1e300},
  };
  for (const auto& c : cases) {
    TelescopeConfig config = WithFilter(TenInchWithCorrector(), 28, 30);
    config.*c.member = c.value;
    for (double r : {0.0, 5.0, 22.0, 1e300, inf, nan}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", r " << r);
      const Illumination at = PhysicalIllumination(config, r);
      EXPECT_TRUE(at.best >= 0 && at.best <= 1) << at.best;
      EXPECT_TRUE(at.obstruction >= 0 && at.obstruction <= 1) << at.obstruction;
      if (std::isfinite(r)) {
        // The axis is one of symmetry.
        EXPECT_NEAR(PhysicalIllumination(config, -r).best, at.best, 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace ombrelune
