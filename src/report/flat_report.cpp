#include "report/flat_report.h"

#include <cmath>

#include "flat/synthetic_flat.h"
#include "optics/number_text.h"

namespace ombrelune::report {

namespace {

std::string DataKind(int bitpix) {
  if (bitpix < 0) return std::to_string(-bitpix) + "-bit float";
  return std::to_string(bitpix) + "-bit integer";
}

std::string Planes(const FlatImageInfo& image) {
  if (image.planes == 1) return "1 plane";
  if (image.planes == 3) return "3 planes";
  return "first of " + std::to_string(image.planes) + " planes";
}

std::string Diameter(double mm, bool atLeast) {
  return (atLeast ? "at least " : "") + FormatFixed(mm, 1) + " mm";
}

constexpr const char* kCauses =
    "1. the light source: turn the panel 180 degrees and take another flat; if the\n"
    "   centre moves to the other side, the panel is uneven, not the telescope\n"
    "2. the camera: turn it 180 degrees in the focuser; if the centre turns with it,\n"
    "   the sensor sits off the axis in the camera or its adapter\n"
    "3. the drawtube or the corrector: off axis or tilted; if neither test above\n"
    "   moves the centre, turn the corrector in the drawtube, and check with a sight\n"
    "   tube that the drawtube points at the secondary's centre\n"
    "4. the secondary's position: if nothing above moves the centre, the secondary\n"
    "   is offset along or across the tube: centre it under the drawtube again\n";

}  // namespace

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* StopName(Stop stop) {
  switch (stop) {
    case Stop::Secondary:
      return "secondary";
    case Stop::Focuser:
      return "focuser";
    case Stop::Corrector:
      return "corrector";
    case Stop::Filter:
      return "filter";
    case Stop::None:
      break;
  }
  return "none";
}

std::string FlatReportText(const std::string& flatPath, const FlatMeasurement& flat,
                           const FlatComparison& comparison) {
  const FlatImageInfo& image = flat.image;
  const ProfileFit& fit = flat.fit;
  std::string text;
  text += "flat: " + BaseName(flatPath) + "\n";
  text += "image: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
          " pixels, " + FormatFixed(flat.pitch.um, 2) + " um (" + PitchRuleName(flat.pitch.rule) +
          "), " + DataKind(image.bitpix) + ", " + Planes(image) + "\n";
  if (comparison.centreSeparable) {
    text +=
        "centre: " + FormatSigned(fit.centreX, 2) + " " + FormatSigned(fit.centreY, 2) + " mm\n";
    text += "centre separable: yes\n";
  } else {
    text += "centre: not separable from a gradient of the light source\n";
    text += "centre separable: no\n";
  }
  const double gradient = 1000 * std::hypot(fit.gradientX, fit.gradientY);
  text += "gradient: " + FormatFixed(gradient, 2) + " % per 10 mm\n";
  text += "fully illuminated diameter: " +
          Diameter(comparison.measuredFieldMm, comparison.measuredFieldAtLeast) + " measured, " +
          Diameter(comparison.predictedFieldMm, comparison.predictedFieldAtLeast) + " predicted\n";
  text += std::string("limiting stop: ") + StopName(comparison.limitingStop) + "\n";
  text += "\noffset(mm)  measured(%)  predicted(%)\n";
  for (const ComparisonRow& row : comparison.rows) {
    text += FormatFixed(row.offsetMm, 0, 4) + "        " + FormatFixed(100 * row.measured, 1, 5) +
            "        " + FormatFixed(100 * row.predicted, 1, 5) + "\n";
  }
  if (comparison.centreWorthChecking) {
    text += "\nthe centre is " + FormatFixed(comparison.centreOffsetMm, 2) +
            " mm off the image's centre; check, in this order:\n";
    text += kCauses;
  }
  return text;
}

std::string FlatErrorText(const FlatFailure& failure, const std::string& path) {
  const std::string name = "'" + path + "'";
  const std::string detail = failure.detail.empty() ? "" : ": " + failure.detail;
  switch (failure.fault) {
    case FlatFault::CannotOpen:
      return "cannot open " + name + detail;
    case FlatFault::NotFits:
      return name + " is not a FITS file" + detail;
    case FlatFault::Truncated:
      if (failure.first > 0) {
        return name + " is truncated: its header announces " + std::to_string(failure.first) +
               " bytes, the file holds " + std::to_string(failure.second);
      }
      return name + " is truncated" + detail;
    case FlatFault::NoImage:
      return name + " holds no image with two axes";
    case FlatFault::TooSmall:
      return name + " is too small to measure: " + std::to_string(failure.first) + " x " +
             std::to_string(failure.second) + " pixels, at least " + std::to_string(MinFlatSide) +
             " x " + std::to_string(MinFlatSide) + " needed";
    case FlatFault::TooManyPixels:
      return name + " has too many pixels: " + std::to_string(failure.first) + " x " +
             std::to_string(failure.second);
    case FlatFault::ExpandsTooFar:
      return name + " would expand beyond 1 GiB";
    case FlatFault::CompressedOther:
      return name + " is compressed with something other than gzip: expand it first";
    case FlatFault::NoLight:
      return name + " shows no light: every block is at or below the offset";
    case FlatFault::UnknownPitch:
      return "the pixel size of " + name + " is unknown: give --pixel-size";
    case FlatFault::ReadFailed:
      return "cannot read " + name + detail;
    case FlatFault::CannotWrite:
      return "cannot write " + name + detail;
    case FlatFault::Cancelled:
      return "reading " + name + " was cancelled";
  }
  return "cannot read " + name;
}

std::string SyntheticFlatErrorText(const FlatFailure& failure, const std::string& path) {
  switch (failure.fault) {
    case FlatFault::UnknownPitch:
      return "--pixel-size must be above 0";
    case FlatFault::TooSmall:
      return "the sensor at this pixel size makes no pixel: " + std::to_string(failure.first) +
             " x " + std::to_string(failure.second);
    case FlatFault::TooManyPixels:
      return "the sensor at this pixel size makes " + std::to_string(failure.first) + " x " +
             std::to_string(failure.second) + " pixels, more than " +
             std::to_string(MaxSyntheticPixels) + " in all";
    case FlatFault::NoLight:
      return "the configuration lets no light reach the centre of the sensor";
    default:
      break;
  }
  return "cannot write '" + path + "'" + (failure.detail.empty() ? "" : ": " + failure.detail);
}

}  // namespace ombrelune::report
