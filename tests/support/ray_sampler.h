#pragma once

#include <vector>

// Illumination by brute force, for the tests: rays from points spread over the
// primary towards one point of the sensor, kept when they pass inside every
// stop. Nothing here uses the program's circle formulas, so a model checked
// against it is checked against the geometry itself.
//
// The corrector is first-order: a sensor point (x, y) is the image, at the
// corrector's magnification G, of the point (x/G, y/G) of the primary's focal
// plane. Stops in front of the corrector see the primary's cone converging on
// that point; stops behind it see a cone of focal length G x F, from a pupil
// as wide as the primary, converging on (x, y). Without a corrector G is 1 and
// both views are the same cone.
namespace ombrelune::testing {

struct RayStop {
  double diameter = 0;  // mm
  // Distance before the focal plane the stop belongs to: the primary's focal
  // plane for a stop in front of the corrector, the sensor for one behind it.
  // Negative: behind that plane.
  double toFocus = 0;
  double dx = 0;  // sideways displacement of the stop's centre, mm
  double dy = 0;
  bool afterCorrector = false;
};

struct RayTrain {
  double primaryDiameter = 0;
  double focalLength = 0;
  double magnification = 1;
  std::vector<RayStop> stops;
};

// The fraction of `rays` rays that reach sensor point (x, y) mm through every
// stop. The rays start from a sunflower pattern over the primary, which covers
// the disc evenly with no clumps, so the error falls faster than random
// sampling's 1/sqrt(rays).
double SampledIllumination(const RayTrain& train, double x, double y, int rays = 20000);

// The pattern's points, in the unit disc: (u, v) pairs.
struct PupilPoint {
  double u;
  double v;
};
std::vector<PupilPoint> Sunflower(int count);

}  // namespace ombrelune::testing
