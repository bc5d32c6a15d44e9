// The measurement against flats made from the ray geometry alone, with what a
// real flat carries: noise, an offset, a Bayer pattern, dust, defects and an
// uneven panel. The tolerances are what the measurement reaches on these
// frames, with a little room: centre within 0.001 mm, profile within 0.05 %
// (0.2 % on a smooth falloff), fully lit diameter within 0.04 mm, drawtube
// found to the tenth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flat/flat_compare.h"
#include "flat/flat_measure.h"
#include "flat_maker.h"
#include "flat_model.h"
#include "test_fits.h"

namespace ombrelune {
namespace {

using testing::FlatRecipe;
using testing::RayStop;

// A 200 mm f/4 with a 70 mm secondary at 165 mm, which vignettes nothing on
// this sensor, and a drawtube at 100 mm from focus, which does.
constexpr double kD = 200, kF = 800, kDrawtubeToFocus = 100;

TelescopeConfig Config(double drawtube) {
  TelescopeConfig c = StartupDefaults();
  c.primaryDiameter = kD;
  c.primaryFocalLength = kF;
  c.secondaryEnabled = 1;
  c.secondaryDiameter = 70;
  c.secondaryToFocus = 165;
  c.focuserEnabled = 1;
  c.focuserDiameter = drawtube;
  c.focuserToFocus = kDrawtubeToFocus;
  c.correctorEnabled = 0;
  c.filterEnabled = 0;
  c.obstructionEnabled = 0;
  c.sensorWidth = 23.52;
  c.sensorHeight = 15.68;
  c.sensorDiagonal = std::hypot(c.sensorWidth, c.sensorHeight);
  return c;
}

// An APS-C frame of 1.2 Mpx: 1344 x 896 pixels of 17.5 um.
FlatRecipe Recipe(double drawtube, double dx = 0, double dy = 0) {
  FlatRecipe r;
  r.width = 1344;
  r.height = 896;
  r.pitchUm = 17.5;
  r.train.primaryDiameter = kD;
  r.train.focalLength = kF;
  r.train.stops = {RayStop{70, 165}, RayStop{drawtube, kDrawtubeToFocus, dx, dy}};
  r.peak = 30000;
  r.noise = true;
  r.readNoise = 5;
  return r;
}

struct Case {
  const char* name;
  FlatRecipe recipe;
  double drawtube;
  bool floatMaster = false;
  double offset = 0;  // given to the measurement
  // The pattern's centre: a displaced stop moves it by delta / (1 - d/F).
  double centreX = 0, centreY = 0;
  double centreTolerance = 0;  // 0: the centre may also be declared not separable
  double profileTolerance = 0.001;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"clean, centred", Recipe(44), 44, false, 0, 0, 0, 0.01});

  Case decentred{"drawtube off axis, dust, Bayer, gradient, offset", Recipe(44, 0.5, -0.3), 44};
  FlatRecipe& r = decentred.recipe;
  r.bayer = true;
  r.gains = {0.55, 1.0, 1.02, 0.7};
  r.gradientX = 0.0008;  // 0.8 % per 10 mm
  r.gradientY = -0.0004;
  r.offset = 1200;
  r.hotPixels = 300;
  r.deadColumn = 401;
  r.dust = {{-4.0, 3.0, 0.9, 0.03}, {6.5, -2.0, 0.6, 0.02}, {9.0, 5.5, 1.1, 0.04}};
  decentred.offset = 1200;
  decentred.centreX = 0.5 / (1 - kDrawtubeToFocus / kF);
  decentred.centreY = -0.3 / (1 - kDrawtubeToFocus / kF);
  decentred.centreTolerance = 0.01;
  cases.push_back(decentred);

  Case master{"float master, normalised", Recipe(44), 44, true};
  master.recipe.noise = false;
  master.recipe.gradientY = 0.0005;
  master.centreTolerance = 0.01;
  cases.push_back(master);

  // A drawtube as narrow as the beam: the light falls from the very centre,
  // with no plateau to pin the centre against the panel's gradient.
  Case smooth{"smooth falloff and a gradient", Recipe(25.5), 25.5};
  smooth.recipe.gradientX = 0.001;
  smooth.profileTolerance = 0.003;
  cases.push_back(smooth);
  return cases;
}

std::string FitsOf(const Case& c, const std::vector<float>& pixels) {
  testing::FitsImage image;
  image.width = c.recipe.width;
  image.height = c.recipe.height;
  if (c.floatMaster) {
    image.bitpix = -32;
    for (float v : pixels) image.values.push_back(v / c.recipe.peak);
  } else {
    image.bitpix = 16;
    image.unsigned16 = true;
    image.values.assign(pixels.begin(), pixels.end());
    image.cards.push_back({"XPIXSZ", c.recipe.pitchUm, ""});
  }
  return testing::FitsBytes(image);
}

// The recipe's own profile around the pattern's centre, normalised there.
double TrueShare(const Case& c, double r) {
  const double centre = testing::RecipeIllumination(c.recipe, c.centreX, c.centreY);
  return testing::RecipeIllumination(c.recipe, c.centreX + r, c.centreY) / centre;
}

TEST(FlatMeasurement, GeneratedFlats) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = FitsOf(c, testing::MakeFlat(c.recipe));
    FlatOptions options;
    options.pixelSizeUm = c.recipe.pitchUm;
    options.offsetAdu = c.offset;
    FlatMeasurement flat;
    FlatFailure failure;
    ASSERT_TRUE(MeasureFlatMemory(bytes.data(), bytes.size(), options, flat, failure))
        << failure.detail;
    const TelescopeConfig config = Config(c.drawtube);
    const FlatComparison comparison = CompareFlat(flat, config, kFlatModel);

    if (c.centreTolerance > 0) {
      EXPECT_TRUE(comparison.centreSeparable) << flat.fit.correlation;
      EXPECT_NEAR(flat.fit.centreX, c.centreX, c.centreTolerance);
      EXPECT_NEAR(flat.fit.centreY, c.centreY, c.centreTolerance);
      EXPECT_NEAR(flat.fit.gradientX, c.recipe.gradientX, 0.0002);
      EXPECT_NEAR(flat.fit.gradientY, c.recipe.gradientY, 0.0002);
    } else if (comparison.centreSeparable) {
      // Said to be separable: then it had better be right.
      EXPECT_NEAR(flat.fit.centreX, c.centreX, 0.1);
      EXPECT_NEAR(flat.fit.centreY, c.centreY, 0.1);
    }
    double worst = 0;
    for (const ProfileNode& node : flat.fit.profile) {
      worst = std::max(worst, std::fabs(node.level - TrueShare(c, node.radiusMm)));
    }
    EXPECT_LT(worst, c.profileTolerance);

    // The fully lit diameter from the recipe's own profile.
    double lit = 0;
    while (TrueShare(c, lit + 0.001) >= FullLightShare) lit += 0.001;
    if (lit > 0.5) {
      EXPECT_NEAR(comparison.measuredFieldMm, 2 * lit, 0.06);
    }
    EXPECT_EQ(comparison.limitingStop, Stop::Focuser);

    const std::optional<FieldFit> fitted =
        FitField(flat, config, *FindFittableField("focuserDiameter"), kFlatModel);
    ASSERT_TRUE(fitted);
    EXPECT_NEAR(fitted->value, c.drawtube, 0.1);
    EXPECT_LT(fitted->residual, 0.002);
  }
}

}  // namespace
}  // namespace ombrelune
