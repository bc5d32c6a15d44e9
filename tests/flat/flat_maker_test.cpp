#include "flat_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace ombrelune::testing {
namespace {

// A 200 mm f/4 Newtonian whose stops are the secondary (50 mm across, 150 mm
// before focus) and a 2-inch drawtube (44 mm clear, 90 mm before focus), on
// a 23.4 x 15.6 mm sensor: fully lit out to 7.7 mm, 87 % in the corners.
FlatRecipe Newtonian() {
  FlatRecipe recipe;
  recipe.train.primaryDiameter = 200;
  recipe.train.focalLength = 800;
  recipe.train.stops = {{.diameter = 50, .toFocus = 150}, {.diameter = 44, .toFocus = 90}};
  return recipe;
}

double X(const FlatRecipe& r, int i) {
  return (i + 0.5 - r.width / 2.0) * r.pitchUm / 1000;
}
double Y(const FlatRecipe& r, int j) {
  return (j + 0.5 - r.height / 2.0) * r.pitchUm / 1000;
}
float At(const FlatRecipe& r, const std::vector<float>& flat, int i, int j) {
  return flat[static_cast<size_t>(j) * r.width + i];
}

TEST(FlatMaker, PixelsFollowTheIlluminationOfTheOptics) {
  struct Case {
    const char* name;
    FlatRecipe recipe;
    double tolerance;  // of the light, 0..1: what the interpolation may lose
    bool symmetric;
  };
  FlatRecipe corrector = Newtonian();
  corrector.train.magnification = 1.15;
  corrector.train.stops.push_back({.diameter = 36, .toFocus = 40, .afterCorrector = true});
  FlatRecipe displaced = Newtonian();
  displaced.train.stops[0].dx = 0.5;
  displaced.train.stops[0].dy = -0.3;
  const Case cases[] = {
      {"secondary and drawtube, centred: table against the radius", Newtonian(), 5e-6, true},
      {"a stop behind a 1.15x corrector: table against the radius", corrector, 5e-6, true},
      {"secondary displaced (0.5, -0.3) mm: grid of 0.1 mm", displaced, 1e-4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlatRecipe& r = c.recipe;
    const std::vector<float> flat = MakeFlat(r);
    ASSERT_EQ(flat.size(), static_cast<size_t>(r.width) * r.height);
    double worst = 0;
    for (int j = 0; j < r.height; j += 7) {
      for (int i = 0; i < r.width; i += 7) {
        const double expected = RecipeIllumination(r, X(r, i), Y(r, j));
        worst = std::max(worst, std::abs(At(r, flat, i, j) / r.peak - expected));
      }
    }
    EXPECT_LT(worst, c.tolerance);
    EXPECT_FLOAT_EQ(At(r, flat, r.width / 2, r.height / 2), r.peak) << "fully lit on the axis";
    if (!c.symmetric) continue;
    int asymmetric = 0;
    for (int j = 0; j < r.height; ++j) {
      for (int i = 0; i < r.width; ++i) {
        const float v = At(r, flat, i, j);
        asymmetric += v != At(r, flat, r.width - 1 - i, j) || v != At(r, flat, i, r.height - 1 - j);
      }
    }
    EXPECT_EQ(asymmetric, 0) << "pixels differing from their mirror images";
  }
}

// The generator's light against the ray sampler's count of the same rays:
// the two must be one geometry, within the sampler's own error (about 1e-4
// at 200000 rays).
TEST(FlatMaker, IlluminationIsTheRaySamplersGeometry) {
  struct Case {
    const char* name;
    RayTrain train;
  };
  const double D = 200;
  const double F = 800;
  const Case cases[] = {
      {"secondary alone", {D, F, 1, {{.diameter = 50, .toFocus = 150}}}},
      {"secondary displaced, drawtube centred",
       {D,
        F,
        1,
        {{.diameter = 50, .toFocus = 150, .dx = 0.8, .dy = -0.5},
         {.diameter = 44, .toFocus = 90}}}},
      {"drawtube before and filter behind a 1.15x corrector",
       {D,
        F,
        1.15,
        {{.diameter = 40, .toFocus = 60},
         {.diameter = 30, .toFocus = 25, .dx = 0.3, .afterCorrector = true}}}},
      {"stop 40 mm behind the focal plane", {D, F, 1, {{.diameter = 24, .toFocus = -40}}}},
      {"stop narrower than the beam", {D, F, 1, {{.diameter = 20, .toFocus = 150}}}},
  };
  const struct {
    const char* name;
    double x, y;
  } points[] = {{"on the axis", 0, 0},
                {"at (6, -3) mm", 6, -3},
                {"at (-9, 7) mm", -9, 7},
                {"at (12.5, 4) mm", 12.5, 4},
                {"at (-3, -14) mm", -3, -14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRecipe recipe;
    recipe.train = c.train;
    for (const auto& p : points) {
      SCOPED_TRACE(p.name);
      EXPECT_NEAR(RecipeIllumination(recipe, p.x, p.y),
                  SampledIllumination(c.train, p.x, p.y, 200000), 3e-4);
    }
  }
}

// Outside check of the geometry: the beam meets a stop at distance d before
// focus with its centre at h (1 - d/F) for field height h, so a stop moved
// sideways by delta centres the pattern at delta / (1 - d/F). The centre is
// read as the midpoint of the two places where the light crosses a level,
// along the x axis and along the y axis (a circle's pattern is symmetric
// about its centre along any line).
TEST(FlatMaker, DisplacedStopMovesThePatternByDeltaOverOneMinusDOverF) {
  struct Case {
    const char* name;
    RayStop stop;
    double level;
  };
  const double F = 800;
  const Case cases[] = {
      {"secondary 150 mm before focus moved 0.6 mm in x",
       {.diameter = 50, .toFocus = 150, .dx = 0.6},
       0.95},
      {"drawtube 90 mm before focus moved 0.5 mm in -y",
       {.diameter = 36, .toFocus = 90, .dy = -0.5},
       0.95},
      {"stop 30 mm behind focus moved 0.4 mm in x and in y",
       {.diameter = 24, .toFocus = -30, .dx = 0.4, .dy = 0.4},
       0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRecipe r;
    r.width = r.height = 600;
    r.pitchUm = 50;  // 30 mm square
    r.peak = 1;
    r.train = {200, F, 1, {c.stop}};
    const double cx = c.stop.dx / (1 - c.stop.toFocus / F);
    const double cy = c.stop.dy / (1 - c.stop.toFocus / F);

    // The optics themselves, by bisection along each axis.
    const auto crossing = [&](double ux, double uy, double towards) {
      double inside = 0;
      double outside = towards;
      for (int n = 0; n < 60; ++n) {
        const double mid = (inside + outside) / 2;
        (RecipeIllumination(r, mid * ux, mid * uy) > c.level ? inside : outside) = mid;
      }
      return (inside + outside) / 2;
    };
    EXPECT_NEAR((crossing(1, 0, 15) + crossing(1, 0, -15)) / 2, cx, 1e-6);
    EXPECT_NEAR((crossing(0, 1, 15) + crossing(0, 1, -15)) / 2, cy, 1e-6);

    // The pixels, by linear interpolation between neighbours along the
    // middle row and the middle column: the light sampled on the grid and
    // the pixels' spacing cost a few micrometres.
    const std::vector<float> flat = MakeFlat(r);
    const auto pixelCrossing = [&](bool alongRow, int direction) {
      const int mid = r.width / 2;
      const auto value = [&](int n) {
        return alongRow ? At(r, flat, n, mid) : At(r, flat, mid, n);
      };
      for (int n = mid; n + direction >= 0 && n + direction < r.width; n += direction) {
        const double a = value(n);
        const double b = value(n + direction);
        if (a > c.level && b <= c.level) {
          const double position = n + direction * (a - c.level) / (a - b);
          return alongRow ? X(r, 0) + position * r.pitchUm / 1000
                          : Y(r, 0) + position * r.pitchUm / 1000;
        }
      }
      ADD_FAILURE() << "the light never crosses the level";
      return 0.0;
    };
    EXPECT_NEAR((pixelCrossing(true, 1) + pixelCrossing(true, -1)) / 2, cx, 0.01);
    EXPECT_NEAR((pixelCrossing(false, 1) + pixelCrossing(false, -1)) / 2, cy, 0.01);
  }
}

// Each effect against the same recipe without it (no noise), on a smaller frame.
TEST(FlatMaker, EffectsAppearWhereAsked) {
  FlatRecipe plain = Newtonian();
  plain.width = 400;
  plain.height = 300;
  plain.pitchUm = 58.5;  // the same 23.4 mm wide sensor
  const std::vector<float> base = MakeFlat(plain);
  const auto ratio = [&](const std::vector<float>& flat, double x, double y) {
    const int i = static_cast<int>(std::floor(x / 0.0585 + plain.width / 2.0));
    const int j = static_cast<int>(std::floor(y / 0.0585 + plain.height / 2.0));
    return At(plain, flat, i, j) / At(plain, base, i, j);
  };
  struct Case {
    const char* name;
    std::function<void(FlatRecipe&)> change;
    std::function<void(const std::vector<float>&)> check;
  };
  const Case cases[] = {
      {"offset added to every pixel", [](FlatRecipe& r) { r.offset = 512; },
       [&](const std::vector<float>& flat) {
         for (size_t k = 0; k < flat.size(); k += 97)
           EXPECT_EQ(flat[k], base[k] + 512) << "pixel " + std::to_string(k);
       }},
      {"panel gradient multiplies by 1 + gx x + gy y",
       [](FlatRecipe& r) {
         r.gradientX = 0.002;
         r.gradientY = -0.001;
       },
       [&](const std::vector<float>& flat) {
         for (int j : {0, 150, 299}) {
           for (int i : {0, 200, 399}) {
             EXPECT_NEAR(At(plain, flat, i, j) / At(plain, base, i, j),
                         1 + 0.002 * X(plain, i) - 0.001 * Y(plain, j), 1e-6);
           }
         }
       }},
      {"dust: ring darker by its depth, centre and surroundings untouched",
       [](FlatRecipe& r) { r.dust = {{.x = 3, .y = -2, .radiusMm = 1.5, .depth = 0.04}}; },
       [&](const std::vector<float>& flat) {
         EXPECT_NEAR(ratio(flat, 3 + 0.72 * 1.5, -2), 0.96, 1e-6) << "in the ring";
         EXPECT_NEAR(ratio(flat, 3, -2 - 0.72 * 1.5), 0.96, 1e-6) << "in the ring";
         EXPECT_NEAR(ratio(flat, 3, -2), 1, 1e-6) << "the secondary's shadow";
         EXPECT_NEAR(ratio(flat, 3 + 1.3 * 1.5, -2), 1, 1e-6) << "beyond the ring";
         // Darker by more than half the depth between 0.45 R and R: pi (1.5^2 -
         // 0.675^2) mm^2 in pixels of 0.0585 mm, give or take the ring's edge.
         int darkened = 0;
         for (size_t k = 0; k < flat.size(); ++k) darkened += flat[k] < base[k] * (1 - 0.02);
         EXPECT_NEAR(darkened, 1648, 40);
       }},
      {"RGGB gains: R at even column and row, B at odd column and row",
       [](FlatRecipe& r) {
         r.bayer = true;
         r.gains = {1.9, 1.0, 1.05, 1.6};
       },
       [&](const std::vector<float>& flat) {
         for (int j : {0, 100, 298}) {
           for (int i : {0, 250, 398}) {
             EXPECT_FLOAT_EQ(At(plain, flat, i, j), 1.9f * At(plain, base, i, j));
             EXPECT_FLOAT_EQ(At(plain, flat, i + 1, j), 1.0f * At(plain, base, i + 1, j));
             EXPECT_FLOAT_EQ(At(plain, flat, i, j + 1), 1.05f * At(plain, base, i, j + 1));
             EXPECT_FLOAT_EQ(At(plain, flat, i + 1, j + 1), 1.6f * At(plain, base, i + 1, j + 1));
           }
         }
       }},
      {"hot pixels at full scale, as many as asked", [](FlatRecipe& r) { r.hotPixels = 37; },
       [&](const std::vector<float>& flat) {
         int hot = 0;
         int changed = 0;
         for (size_t k = 0; k < flat.size(); ++k) {
           hot += flat[k] == 65535;
           changed += flat[k] != base[k];
         }
         EXPECT_EQ(hot, 37);
         EXPECT_EQ(changed, 37);
       }},
      {"dead column reads the offset alone",
       [](FlatRecipe& r) {
         r.deadColumn = 123;
         r.offset = 300;
       },
       [&](const std::vector<float>& flat) {
         for (int j = 0; j < plain.height; ++j) {
           EXPECT_EQ(At(plain, flat, 123, j), 300) << "row " + std::to_string(j);
           EXPECT_EQ(At(plain, flat, 122, j), At(plain, base, 122, j) + 300)
               << "row " + std::to_string(j);
         }
       }},
      {"values above full scale clipped", [](FlatRecipe& r) { r.peak = 70000; },
       [&](const std::vector<float>& flat) {
         EXPECT_EQ(*std::max_element(flat.begin(), flat.end()), 65535);
         EXPECT_FLOAT_EQ(At(plain, flat, 0, 0), At(plain, base, 0, 0) * 70000 / 30000)
             << "the corners stay below full scale";
       }},
      {"values below zero clipped", [](FlatRecipe& r) { r.offset = -40000; },
       [&](const std::vector<float>& flat) {
         EXPECT_EQ(*std::max_element(flat.begin(), flat.end()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRecipe r = plain;
    c.change(r);
    c.check(MakeFlat(r));
  }
}

// The noise, on a frame without stops (every pixel fully lit), against the
// spread of the counts it imitates.
TEST(FlatMaker, NoiseHasThePhotonAndReadSpreadAndRepeats) {
  struct Case {
    const char* name;
    double peak;
    double electronsPerAdu;
    double readNoise;
    double offset;
    double variance;  // ADU^2
  };
  const Case cases[] = {
      {"photon noise at 30000 ADU, 1 e-/ADU", 30000, 1, 0, 0, 30000},
      {"photon noise at 0.25 e-/ADU: 7500 e-", 30000, 0.25, 0, 0, 30000 / 0.25},
      {"read noise alone on a dark frame with an offset", 0, 1, 5, 1000, 25},
      {"both: 2000 e- and 8 ADU read noise", 2000, 1, 8, 100, 2000 + 64},
      {"12 counts: the exact Poisson draw", 12, 1, 0, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRecipe r;
    r.width = 400;
    r.height = 300;
    r.train = {200, 800, 1, {}};
    r.noise = true;
    r.peak = c.peak;
    r.electronsPerAdu = c.electronsPerAdu;
    r.readNoise = c.readNoise;
    r.offset = c.offset;
    const std::vector<float> flat = MakeFlat(r);
    double sum = 0;
    double squares = 0;
    for (float v : flat) {
      sum += v - (c.peak + c.offset);
      squares += (v - (c.peak + c.offset)) * (v - (c.peak + c.offset));
    }
    const double n = static_cast<double>(flat.size());
    const double mean = sum / n;
    const double variance = squares / n - mean * mean;
    EXPECT_NEAR(mean, 0, 5 * std::sqrt(c.variance / n));
    EXPECT_NEAR(variance / c.variance, 1, 5 * std::sqrt(2 / n));
    if (c.peak == 12) {
      // The normal approximation, rounded, would give about 54 zeros here
      // (z below -3.32); Poisson gives e^-12 of the pixels, one or none.
      const double zeros = static_cast<double>(std::count(flat.begin(), flat.end(), 0.0f));
      EXPECT_LT(zeros, 10);
      // Poisson's third central moment is its mean; the normal's is 0.
      double cubes = 0;
      for (float v : flat) cubes += std::pow(v - c.peak, 3);
      EXPECT_NEAR(cubes / n / c.peak, 1, 0.25);
    }

    EXPECT_TRUE(MakeFlat(r) == flat) << "the same recipe gives the same frame";
    FlatRecipe defects = r;
    defects.hotPixels = 20;
    defects.deadColumn = 7;
    const std::vector<float> withDefects = MakeFlat(defects);
    int changed = 0;
    for (size_t k = 0; k < flat.size(); ++k) changed += withDefects[k] != flat[k];
    EXPECT_LE(changed, 20 + r.height) << "defects leave the other pixels' noise alone";
    r.seed = 2;
    EXPECT_TRUE(MakeFlat(r) != flat) << "another seed, another frame";
  }
}

TEST(FlatMaker, RefusesRecipesNoCameraGives) {
  struct Case {
    const char* name;
    std::function<void(FlatRecipe&)> change;
  };
  const Case cases[] = {
      {"no columns", [](FlatRecipe& r) { r.width = 0; }},
      {"pitch not a number",
       [](FlatRecipe& r) { r.pitchUm = std::numeric_limits<double>::quiet_NaN(); }},
      {"no focal length", [](FlatRecipe& r) { r.train.focalLength = 0; }},
      {"infinite stop displacement",
       [](FlatRecipe& r) { r.train.stops[0].dx = std::numeric_limits<double>::infinity(); }},
      {"dead column past the last one", [](FlatRecipe& r) { r.deadColumn = r.width; }},
      {"more hot pixels than pixels", [](FlatRecipe& r) { r.hotPixels = r.width * r.height + 1; }},
      {"dust taking more than all the light", [](FlatRecipe& r) { r.dust = {{.depth = 1.5}}; }},
      {"grid step of zero", [](FlatRecipe& r) { r.gridStepMm = 0; }},
      {"grid of 365 million samples",
       [](FlatRecipe& r) {
         r.train.stops[0].dx = 0.1;
         r.gridStepMm = 1e-3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRecipe r = Newtonian();
    c.change(r);
    EXPECT_THROW(MakeFlat(r), std::invalid_argument);
  }
}

}  // namespace
}  // namespace ombrelune::testing
