#pragma once

#include <optional>

#include "flat/fits_image.h"

// The size of a pixel of the flat on the sensor, in micrometres, and where it
// came from: the report and the window say which, since writers disagree on
// whether XPIXSZ counts binning.
namespace ombrelune {

enum class PitchRule {
  Given,           // the user's own value
  PixSize,         // PIXSIZE1 x XBINNING
  XPixSzBinned,    // XPIXSZ as written
  XPixSzUnbinned,  // XPIXSZ x XBINNING
  SensorWidth,     // the configured sensor width / NAXIS1
};

struct PixelPitch {
  double um = 0;
  PitchRule rule = PitchRule::Given;
};

// How close NAXIS1 x pitch must come to the configured sensor width for an
// XPIXSZ reading to be believed.
inline constexpr double PitchWidthTolerance = 0.03;

// The user's value when given; else PIXSIZE1 x XBINNING; else XPIXSZ, binned or
// unbinned, whichever makes NAXIS1 x pitch within 3 % of the configured sensor
// width (binned, as most writers mean it, when neither does); else the sensor
// width / NAXIS1. Nothing when no rule gives a finite positive size.
std::optional<PixelPitch> DecidePitch(const FlatImageInfo& image, std::optional<double> givenUm,
                                      double sensorWidthMm);

// "--pixel-size", "PIXSIZE1 x XBINNING", "XPIXSZ", "XPIXSZ x XBINNING",
// "sensor width / NAXIS1": the rule's name as the outputs print it.
const char* PitchRuleName(PitchRule rule);

}  // namespace ombrelune
