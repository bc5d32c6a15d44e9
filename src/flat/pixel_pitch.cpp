/*
 * Picks the pixel pitch by trying rules in order: the user's value, then PIXSIZE1 times XBINNING,
 * then XPIXSZ, then sensor width over NAXIS1. Any rule whose result falls outside (0, 1000) um is
 * passed over for the next. A user value that is out of range gives no pitch at all; the file is
 * not consulted.
 */
#include "flat/pixel_pitch.h"

#include <cmath>

namespace ombrelune {

namespace {

// A pixel of a real sensor lies well inside this, binned or not; beyond it a
// keyword is damaged, and the next rule is tried.
constexpr double kLargestPitchUm = 1000;

bool Plausible(double um) {
  return um > 0 && um < kLargestPitchUm;
}

bool MatchesWidth(double um, long long columns, double sensorWidthMm) {
  if (!(sensorWidthMm > 0)) return false;
  const double width = static_cast<double>(columns) * um / 1000;
  return std::fabs(width - sensorWidthMm) <= PitchWidthTolerance * sensorWidthMm;
}

}  // namespace

std::optional<PixelPitch> DecidePitch(const FlatImageInfo& image, std::optional<double> givenUm,
                                      double sensorWidthMm) {
  if (givenUm) {
    if (!Plausible(*givenUm)) return std::nullopt;
    return PixelPitch{*givenUm, PitchRule::Given};
  }
  // A missing binning, or one below 1, counts as 1.
  const double binning = image.xbinning && *image.xbinning >= 1 ? *image.xbinning : 1;
  if (image.pixsize1 && Plausible(*image.pixsize1 * binning)) {
    return PixelPitch{*image.pixsize1 * binning, PitchRule::PixSize};
  }
  if (image.xpixsz && Plausible(*image.xpixsz)) {
    const double binned = *image.xpixsz;
    const double unbinned = *image.xpixsz * binning;
    // XPIXSZ 3.76, XBINNING 2, 3000 columns and a 22.56 mm sensor: 3.76 gives 11.28 mm and does
    // not match, while 7.52 gives 22.56 mm and does, so the unbinned reading is chosen.
    if (binning != 1 && !MatchesWidth(binned, image.width, sensorWidthMm) &&
        MatchesWidth(unbinned, image.width, sensorWidthMm) && Plausible(unbinned)) {
      return PixelPitch{unbinned, PitchRule::XPixSzUnbinned};
    }
    return PixelPitch{binned, PitchRule::XPixSzBinned};
  }
  if (sensorWidthMm > 0 && image.width > 0) {
    // For example, a 23.5 mm sensor 6000 columns wide gives 3.917 um.
    const double um = sensorWidthMm * 1000 / static_cast<double>(image.width);
    if (Plausible(um)) return PixelPitch{um, PitchRule::SensorWidth};
  }
  return std::nullopt;
}

const char* PitchRuleName(PitchRule rule) {
  switch (rule) {
    case PitchRule::Given:
      return "--pixel-size";
    case PitchRule::PixSize:
      return "PIXSIZE1 x XBINNING";
    case PitchRule::XPixSzBinned:
      return "XPIXSZ";
    case PitchRule::XPixSzUnbinned:
      return "XPIXSZ x XBINNING";
    case PitchRule::SensorWidth:
      return "sensor width / NAXIS1";
  }
  // Reached only for a value that is none of the named rules.
  return "";
}

}  // namespace ombrelune
