#include "ray_sampler.h"

#include <cmath>

namespace ombrelune::testing {

std::vector<PupilPoint> Sunflower(int count) {
  // The golden angle puts each new point in the widest gap left by the others.
  const double goldenAngle = M_PI * (3 - std::sqrt(5.0));
  std::vector<PupilPoint> points;
  points.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    const double radius = std::sqrt((i + 0.5) / count);
    const double angle = i * goldenAngle;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

double SampledIllumination(const RayTrain& train, double x, double y, int rays) {
  const double G = train.magnification;
  const double F = train.focalLength;
  const double halfD = train.primaryDiameter / 2;
  int kept = 0;
  const std::vector<PupilPoint> pupil = Sunflower(rays);
  for (const PupilPoint& p : pupil) {
    const double px = p.u * halfD;
    const double py = p.v * halfD;
    bool passes = true;
    for (const RayStop& s : train.stops) {
      // The cone this stop sees: its apex, and the distance from the apex
      // back to the pupil the rays start from.
      const double apexX = s.afterCorrector ? x : x / G;
      const double apexY = s.afterCorrector ? y : y / G;
      const double pupilDistance = s.afterCorrector ? G * F : F;
      const double t = s.toFocus / pupilDistance;
      const double rayX = apexX + (px - apexX) * t;
      const double rayY = apexY + (py - apexY) * t;
      const double ex = rayX - s.dx;
      const double ey = rayY - s.dy;
      if (ex * ex + ey * ey > s.diameter * s.diameter / 4) {
        passes = false;
        break;
      }
    }
    if (passes) ++kept;
  }
  return rays > 0 ? static_cast<double>(kept) / rays : 0;
}

}  // namespace ombrelune::testing
