#pragma once

#include <string>

#include "flat/flat_fault.h"
#include "flat/flat_measure.h"
#include "optics/illumination.h"
#include "optics/telescope_config.h"
#include "storage/file_api.h"

// The flat a configuration predicts: what a user's camera would record on a
// perfectly even light source, to compare with their own in any program that
// reads FITS, or to check the measurement against.
namespace ombrelune {

struct SyntheticFlatRequest {
  double pitchUm = 0;
  std::string creator;       // the program and its version, for CREATOR
  double focalLengthMm = 0;  // FOCALLEN: the focal length the sensor sees
};

// What this program writes for `config` at `pitchUm`: itself as CREATOR, and
// the focal length the corrector gives.
SyntheticFlatRequest ProgramFlatRequest(const TelescopeConfig& config, double pitchUm);

// The size of the image for the configured sensor at `pitchUm`: width and
// height over the pitch, rounded. Nothing for a sensor or a pitch that gives
// no pixel or more than MaxSyntheticPixels.
struct PixelSize {
  long long width = 0;
  long long height = 0;
};
inline constexpr long long MaxSyntheticPixels = 1LL << 28;
bool SyntheticFlatSize(const TelescopeConfig& config, double pitchUm, PixelSize& size,
                       FlatFailure& failure);

// Writes a 32-bit float FITS image, each pixel the model's illumination at
// its centre, 1 at the centre of the field, with the keywords capture
// programs write (IMAGETYP = 'FLAT', XPIXSZ, YPIXSZ, binning 1, FOCALLEN),
// CREATOR, the configuration as HISTORY lines, DATE and CHECKSUM. The file is
// written under a temporary name beside `path` and renamed over it only when
// complete, so a failure leaves any earlier file as it was.
bool WriteSyntheticFlat(const std::string& path, const TelescopeConfig& config,
                        const SyntheticFlatRequest& request, IlluminationModel model,
                        FlatFailure& failure, const FlatProgress& progress = {},
                        FileApi& files = PosixFileApi());

}  // namespace ombrelune
