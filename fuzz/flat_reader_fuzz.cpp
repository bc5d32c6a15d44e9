// The flat reader and the measurement on any bytes: cfitsio's parsing of a
// hostile header, the limits that keep memory and time bounded, and the fit
// on whatever image comes out. No crash, no undefined behaviour, and a result
// that holds together.
#include <cmath>
#include <cstdint>

#include "flat/flat_compare.h"
#include "flat/flat_measure.h"
#include "fuzz_check.h"
#include "optics/physical_model.h"

using namespace ombrelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FlatOptions options;
  options.pixelSizeUm = 20;
  // Small limits, so that every input is read in milliseconds.
  options.limits.maxPixels = 1 << 16;
  options.limits.maxExpandedBytes = 1 << 22;
  options.limits.maxTilePixels = 1 << 16;
  FlatMeasurement flat;
  FlatFailure failure;
  if (!MeasureFlatMemory(data, size, options, flat, failure)) {
    FUZZ_CHECK(failure.fault != FlatFault::Cancelled);
    return 0;
  }
  const ProfileFit& fit = flat.fit;
  FUZZ_CHECK(flat.image.width >= MinFlatSide && flat.image.height >= MinFlatSide);
  FUZZ_CHECK(!fit.profile.empty());
  FUZZ_CHECK(std::isfinite(fit.centreX) && std::isfinite(fit.centreY));
  for (const ProfileNode& node : fit.profile) {
    FUZZ_CHECK(node.level >= 0 && std::isfinite(node.level));
    FUZZ_CHECK(node.radiusMm >= 0 && node.radiusMm <= fit.largestRadiusMm + 1e-9);
  }
  const FlatComparison comparison = CompareFlat(flat, StartupDefaults(), PhysicalIllumination);
  FUZZ_CHECK(!comparison.rows.empty());
  FUZZ_CHECK(comparison.measuredFieldMm >= 0 && std::isfinite(comparison.measuredFieldMm));
  return 0;
}
