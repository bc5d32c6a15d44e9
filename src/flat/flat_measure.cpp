/*
 * Measures a flat frame from an open image: each row is read, the camera offset is taken off,
 * saturated and blank pixels become NaN, and the three colour planes, when there are three, are
 * summed before the row goes to the block grid builder. Once every row is in, the finished grid is
 * fitted for its profile. MeasureFlat and MeasureFlatMemory only open the image and hand it on, so
 * a file is read once whichever way it comes in. Progress is reported every 64 rows and can cancel
 * the work.
 */
#include "flat/flat_measure.h"

#include <cmath>
#include <limits>
#include <vector>

#include "flat/block_grid.h"

namespace ombrelune {

namespace {

// Progress is told every this many rows: often enough for a progress bar,
// rarely enough to cost nothing.
constexpr long long kRowsPerProgress = 64;

}  // namespace

bool MeasureFlatImage(FitsImage& fits, const FlatOptions& options, FlatMeasurement& result,
                      FlatFailure& failure, const FlatProgress& progress) {
  const FlatImageInfo& info = fits.Info();
  const std::optional<PixelPitch> pitch =
      DecidePitch(info, options.pixelSizeUm, options.sensorWidthMm);
  if (!pitch) {
    failure = {FlatFault::UnknownPitch, {}, 0, 0};
    return false;
  }
  // Compared with the raw value, before the offset comes off: 16-bit data with a full scale of
  // 65535 saturates at 64224.3. Floating-point data has an infinite full scale, so none of it
  // saturates.
  const double saturation = SaturationShare * info.fullScale;
  const auto offset = static_cast<float>(options.offsetAdu);
  // The image's width is known to be backed by data in the file by now.
  std::vector<float> row(static_cast<std::size_t>(info.width));
  // A second buffer is needed only when planes are summed; otherwise it stays empty.
  std::vector<float> plane(info.PlanesRead() > 1 ? row.size() : 0);
  BlockGridBuilder builder(info.width, info.height, pitch->um);
  auto prepare = [&](std::vector<float>& values) {
    for (float& v : values) {
      // Saturated pixels, and NaN (blank) ones, leave their 2 x 2 sum out.
      v = v < saturation ? v - offset : std::numeric_limits<float>::quiet_NaN();
    }
  };
  for (long long y = 0; y < info.height; ++y) {
    // Asked at rows 0, 64, 128 and so on, with the share y / height, so cancelling takes effect
    // within 64 rows.
    if (progress && y % kRowsPerProgress == 0 &&
        !progress(static_cast<double>(y) / static_cast<double>(info.height))) {
      failure = {FlatFault::Cancelled, {}, 0, 0};
      return false;
    }
    if (!fits.ReadRow(y, 0, row.data(), failure)) return false;
    prepare(row);
    // Each plane is prepared before it is added, so a NaN in any one plane makes the summed pixel
    // NaN.
    for (int p = 1; p < info.PlanesRead(); ++p) {
      if (!fits.ReadRow(y, p, plane.data(), failure)) return false;
      prepare(plane);
      for (std::size_t i = 0; i < row.size(); ++i) row[i] += plane[i];
    }
    builder.AddRow(row.data());
  }
  const BlockGrid grid = builder.Finish();
  const std::optional<ProfileFit> fit = FitProfile(grid);
  if (!fit) {
    failure = {FlatFault::NoLight, {}, 0, 0};
    return false;
  }
  // The result is written only on success; on any failure it keeps what it held before.
  result.image = info;
  result.pitch = *pitch;
  result.fit = *fit;
  if (progress) progress(1);
  return true;
}

bool MeasureFlat(const std::string& path, const FlatOptions& options, FlatMeasurement& result,
                 FlatFailure& failure, const FlatProgress& progress) {
  FitsImage fits;
  // If Open fails, measuring never starts and Open's failure is what the caller sees.
  return fits.Open(path, options.limits, failure, progress) &&
         MeasureFlatImage(fits, options, result, failure, progress);
}

bool MeasureFlatMemory(const void* data, std::size_t size, const FlatOptions& options,
                       FlatMeasurement& result, FlatFailure& failure,
                       const FlatProgress& progress) {
  FitsImage fits;
  return fits.OpenMemory(data, size, options.limits, failure) &&
         MeasureFlatImage(fits, options, result, failure, progress);
}

}  // namespace ombrelune
