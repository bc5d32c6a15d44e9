#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "flat/fits_image.h"
#include "flat/flat_fault.h"
#include "flat/pixel_pitch.h"
#include "flat/profile_fit.h"

// A flat frame read and measured: its image, the pixel size used, and the fit
// of its vignetting pattern. Only what a flat can show: the relative profile,
// its centre and the source's gradient; never the central obstruction, the
// primary's collimation or a tilt of the sensor.
namespace ombrelune {

struct FlatOptions {
  std::optional<double> pixelSizeUm;  // the user's; otherwise the file's or the sensor's
  // Taken off every pixel first: a raw frame carries the camera's offset, and
  // left in it flattens the profile by percent. A master flat has none.
  double offsetAdu = 0;
  double sensorWidthMm = 0;  // the configured sensor, for the pixel size rule
  FlatLimits limits;
};

// Pixels at or above this share of the data's full scale are saturated.
inline constexpr double SaturationShare = 0.98;

struct FlatMeasurement {
  FlatImageInfo image;
  PixelPitch pitch;
  ProfileFit fit;
};

bool MeasureFlat(const std::string& path, const FlatOptions& options, FlatMeasurement& result,
                 FlatFailure& failure, const FlatProgress& progress = {});
bool MeasureFlatMemory(const void* data, std::size_t size, const FlatOptions& options,
                       FlatMeasurement& result, FlatFailure& failure,
                       const FlatProgress& progress = {});
// An image already open: the window opens it first, to offer the pixel size
// and the offset its header gives, and then measures it without reading (or
// expanding) the file again.
bool MeasureFlatImage(FitsImage& fits, const FlatOptions& options, FlatMeasurement& result,
                      FlatFailure& failure, const FlatProgress& progress = {});

}  // namespace ombrelune
