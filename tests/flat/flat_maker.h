#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ray_sampler.h"

// Synthetic flat frames for the tests of the flat-frame measurement: what a
// camera behind a given optical train records when it looks at an evenly lit
// panel. The light comes from the ray geometry of ray_sampler.h (rays from the
// primary to each sensor point, kept when they pass inside every stop), never
// from the program's own circle formulas, so a measurement checked against
// these flats is checked against the geometry itself.
//
// Lengths are in millimetres on the sensor (the pixel pitch alone is in
// micrometres, as cameras state it); values are in ADU.
namespace ombrelune::testing {

// The shadow of a dust grain on a filter or window in front of the sensor: the
// image of the annular pupil, a ring from 0.45 radiusMm (the secondary's
// shadow, where no light came from anyway) to radiusMm, darker by `depth`
// (0.02: 2 % of the light), with edges softened over a tenth of the radius as
// real ones are.
struct Dust {
  double x = 0;  // centre on the sensor, mm
  double y = 0;
  double radiusMm = 1;
  double depth = 0.02;
};

struct FlatRecipe {
  int width = 1200;  // pixels: NAXIS1, the columns
  int height = 800;  // NAXIS2, the rows in file order
  double pitchUm = 19.5;
  RayTrain train;
  double peak = 30000;  // ADU at full light, before the gains and the gradient
  double offset = 0;    // camera offset (bias) added to every pixel, ADU
  // The light panel's gradient: the light is multiplied by 1 + gradientX x + gradientY y.
  double gradientX = 0;  // per mm
  double gradientY = 0;
  // An RGGB colour sensor: the gains of R (even column, even row), G1 (odd
  // column, even row), G2 (even column, odd row) and B, rows in file order.
  bool bayer = false;
  std::array<double, 4> gains{1, 1, 1, 1};
  std::vector<Dust> dust;
  int hotPixels = 0;           // pixels stuck at fullScale, at places drawn from `seed`
  int deadColumn = -1;         // a column reading only the offset; -1: none
  bool noise = false;          // photon noise and read noise; off: the expected values exactly
  double electronsPerAdu = 1;  // the camera gain, for the photon noise
  double readNoise = 0;        // ADU rms
  std::uint64_t seed = 1;
  double fullScale = 65535;  // every value ends in [0, fullScale]
  // The spacing at which the light is sampled before being interpolated to the
  // pixels: a grid of this step when a stop is displaced sideways, else a table
  // against the radius twenty times finer.
  double gridStepMm = 0.1;
};

// The frame, row by row in file order: `height` rows of `width` values.
// Pixel (i, j), column i and row j, has its centre at
//   x = (i + 0.5 - width / 2) * pitch,  y = (j + 0.5 - height / 2) * pitch  (mm),
// the origin being the optical axis. The effects come in the order in which
// light and camera produce them: the optics, the panel's gradient, the dust,
// the colour gains, photon noise, read noise, the offset, hot pixels, the dead
// column, then clipping to [0, fullScale]. The same recipe always gives the
// same frame, and the noise of a pixel does not change when defects are added.
// Throws std::invalid_argument for a recipe no camera could produce (no
// pixels, a pitch or a value that is not a finite number, a dead column
// outside the frame, more hot pixels than pixels...).
std::vector<float> MakeFlat(const FlatRecipe& recipe);

// The fraction (0..1) of the primary's light that reaches sensor point (x, y)
// mm through every stop of recipe.train: what a measured profile is compared
// with. Its own error is below 1e-6. MakeFlat interpolates it, with an error
// that grows as (step / the beam's radius where it meets a stop)^1.5. Measured
// at the default gridStepMm: with centred stops (the table against the
// radius), 1e-6 for the beam of a 200 mm f/4 secondary (19 mm in radius) and
// 1e-5 for a filter 20 mm before focus (2.5 mm); with a displaced stop (the
// grid), 7e-5 for the secondary and 1e-3 for that filter, which then needs a
// finer gridStepMm.
double RecipeIllumination(const FlatRecipe& recipe, double x, double y);

}  // namespace ombrelune::testing
