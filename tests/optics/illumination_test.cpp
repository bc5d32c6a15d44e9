#include "optics/illumination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ombrelune {
namespace {

// Regression baselines: the model's own equations evaluated separately for the
// defaults (402 mm f/4.5 primary, 102 mm secondary 350 mm before focus:
// k = 1.3114). Values from outside are in outside_values_test.cpp.
TEST(Illumination, DefaultSecondaryOnly) {
  const TelescopeConfig config = StartupDefaults();
  struct Case {
    double r, illumination;
  } cases[] = {{0, 1}, {15, 1}, {16, 0.99652}, {20, 0.96422}, {22, 0.94331}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const Illumination at = EvaluateIllumination(config, c.r);
    EXPECT_NEAR(at.best * at.obstruction, c.illumination, 5e-6);
    EXPECT_NEAR(at.fullFieldDiameter, 30.0329, 5e-5);
    EXPECT_EQ(IlluminationAt(config, c.r), at.best * at.obstruction);
  }
}

TEST(Illumination, ObstructionScalesEveryValue) {
  TelescopeConfig config = StartupDefaults();
  config.obstructionEnabled = 1;
  const Illumination at20 = EvaluateIllumination(config, 20);
  EXPECT_NEAR(at20.obstruction, 1 - (102.0 / 402) * (102.0 / 402), 1e-12);
  EXPECT_NEAR(at20.obstruction, 0.935621, 1e-6);
  EXPECT_NEAR(IlluminationAt(config, 20), 0.96422 * 0.935621, 1e-5);
  config.secondaryEnabled = 0;  // the obstruction counts only with the secondary on
  EXPECT_EQ(EvaluateIllumination(config, 20).obstruction, 1);
}

TEST(Illumination, FocuserLowersTheFieldOnlyWhereItVignettesMore) {
  TelescopeConfig config = StartupDefaults();
  config.secondaryEnabled = 0;
  const Illumination open = EvaluateIllumination(config, 22);
  EXPECT_EQ(open.best * open.obstruction, 1);
  EXPECT_EQ(open.fullFieldDiameter, NoFieldLimit);

  config.focuserEnabled = 1;
  struct Case {
    double r, illumination, field;
  } cases[] = {
      {0, 1, NoFieldLimit}, {15, 1, NoFieldLimit}, {16, 0.98154, 30.0323}, {22, 0.71354, 30.0323}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const Illumination at = EvaluateIllumination(config, c.r);
    EXPECT_NEAR(at.best * at.obstruction, c.illumination, 5e-6);
    EXPECT_NEAR(at.fullFieldDiameter, c.field, 5e-5);
  }
}

TEST(Illumination, CorrectorDividesItsOffsetByTheClampedMagnification) {
  TelescopeConfig config = StartupDefaults();
  config.secondaryEnabled = 0;
  config.correctorEnabled = 1;
  config.correctorMagnification = 0;  // the offset is divided by 0.0001 instead
  const Illumination at = EvaluateIllumination(config, 1);
  EXPECT_EQ(at.best * at.obstruction, 0);
  // ...while the field value is scaled by the magnification as it is.
  EXPECT_EQ(at.fullFieldDiameter, 0);
}

TEST(Illumination, NaNTermIsReplacedByALaterOrdinaryTerm) {
  // A secondary of diameter 0 seen with a beam offset of exactly one radius
  // (F - L = L, r = D / 2) gives k = 0, c = 1 and an undefined term; the
  // focuser's ordinary term must still count as less than that NaN.
  TelescopeConfig config = StartupDefaults();
  config.secondaryDiameter = 0;
  config.secondaryToFocus = 904.5;
  config.focuserDiameter = 380;
  const Illumination alone = EvaluateIllumination(config, 201);
  ASSERT_TRUE(std::isnan(alone.best));
  EXPECT_EQ(alone.fullFieldDiameter, -402);
  config.focuserEnabled = 1;
  const Illumination withFocuser = EvaluateIllumination(config, 201);
  EXPECT_NEAR(withFocuser.best * withFocuser.obstruction, 0.506336, 5e-7);
  EXPECT_EQ(withFocuser.fullFieldDiameter,
            -402);  // the focuser's field is not below the secondary's
}

TEST(Illumination, FieldAloneIsTheEvaluationsField) {
  // WindowFieldDiameter skips the terms that cannot change the field; the
  // value must stay the evaluation's, bit for bit, NaN included.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto all = [](TelescopeConfig c) {
    c.focuserEnabled = c.correctorEnabled = c.filterEnabled = 1;
    return c;
  };
  struct Case {
    const char* name;
    TelescopeConfig config;
  } cases[] = {
      {"secondary only", StartupDefaults()},
      {"all four, secondary narrowest field", all(StartupDefaults())},
      {"focuser field below the secondary's",
       [] {
         TelescopeConfig c = StartupDefaults();
         c.focuserEnabled = 1;
         return c;
       }()},
      {"filter alone lowers it",
       [&] {
         TelescopeConfig c = all(StartupDefaults());
         c.filterDiameter = 30;
         return c;
       }()},
      {"secondary off",
       [&] {
         TelescopeConfig c = all(StartupDefaults());
         c.secondaryEnabled = 0;
         return c;
       }()},
      {"NaN field first, later apertures replace it",
       [&] {
         TelescopeConfig c = all(StartupDefaults());
         c.secondaryToFocus = nan;
         return c;
       }()},
      {"NaN focuser",
       [&] {
         TelescopeConfig c = all(StartupDefaults());
         c.focuserDiameter = nan;
         return c;
       }()},
      {"zero secondary at one beam radius (NaN term)",
       [] {
         TelescopeConfig c = StartupDefaults();
         c.secondaryDiameter = 0;
         c.secondaryToFocus = 904.5;
         c.focuserDiameter = 380;
         c.focuserEnabled = 1;
         return c;
       }()},
  };
  for (const auto& c : cases) {
    for (double r : {0.0, 2.0, 16.0, 22.0, 201.0}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", r " << r);
      ApertureViews views;
      const int n = ViewApertures(c.config, r, views);
      const double field = WindowFieldDiameter(c.config, views, n);
      const double expected = EvaluateIllumination(c.config, r).fullFieldDiameter;
      EXPECT_TRUE(field == expected || (std::isnan(field) && std::isnan(expected)))
          << field << " vs " << expected;
    }
  }
}

TEST(BeamFraction, OverlapOfBeamAndAperture) {
  struct Case {
    const char* name;
    double k, h, expected;
  } cases[] = {{"beam inside the aperture", 2, 0.5, 1},
               {"disjoint", 0.5, 2, 0},
               {"aperture inside the beam", 0.5, 0.2, 0},
               {"equal discs one radius apart", 1, 1, 0.391002},
               {"centred, tiny offset", 1, 0.0001, 0.99994},
               {"undefined c counts as inside", 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(BeamFraction(c.k, c.h), c.expected, 5e-6);
  }
}

TEST(MagnitudeLoss, ClampsToZeroAnd99) {
  struct Case {
    double x, expected;
  } cases[] = {{0.5, 0.752575}, {0.943, 0.063721}, {1.2, 0},         {0, 99},
               {1, 0},          {-0.5, 0},         {std::nan(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(MagnitudeLoss(c.x), c.expected, 5e-7);
  }
}

}  // namespace
}  // namespace ombrelune
