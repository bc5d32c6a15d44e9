#pragma once

#include <optional>

#include "display/canvas.h"
#include "display/display_mode.h"
#include "optics/illumination.h"
#include "optics/telescope_config.h"

// The curve of illumination against offset and the grey-level map of the focal
// plane. Both evaluate the model afresh for every point they draw and return
// the full-field value of the last point: the window keeps it, because a save
// writes what the latest evaluation left. Nothing when they evaluate nothing.
// `model` combines the apertures' terms; the window's is EvaluateIllumination.
namespace ombrelune {

// The plot of a drawing frame is drawn exactly as long as the half-diagonal
// stays within this many millimetres (a sensor 8 m across). Beyond it the
// offset ticks and the curve points stop at the count they would have there:
// stepping 0.2 mm towards a huge bound would never end (r + 0.2 == r from
// about 1e15 on), and long before that no frame has pixels to show the ticks.
inline constexpr int CurveMaxOffsetTicks = 4000;
inline constexpr int CurveMaxPoints = 5 * CurveMaxOffsetTicks + 1;

// The pixel of (offset, share) in a curve frame of width x height whose axis
// runs to the half-diagonal `halfDiagonal`: where the curve and everything
// drawn over it place their points.
PixelPos CurvePixel(int width, int height, double halfDiagonal, double offsetMm, double share);

// Axes, ticks and curve in black over whatever the canvas holds; the size of
// the canvas is the frame's size. No fill and no validity test. Returns the
// full-field value at the last point of the curve.
std::optional<double> DrawIlluminationCurve(Canvas& canvas, const TelescopeConfig& config,
                                            IlluminationModel model = EvaluateIllumination);

// The grey of a map pixel: trunc(255 * illumination), kept to its low 8 bits.
// The illumination stays within 0..1 or is NaN for a degenerate geometry; NaN
// gives 0 (black), and an infinite product saturates (+inf 255, -inf 0) instead
// of being undefined.
int MapGreyLevel(double illumination);

// Sets every pixel to the grey of the illumination there, then draws the
// sensor outline when the diagonal is not 0. Returns the full-field value at
// the last pixel (last column, last row).
std::optional<double> DrawIlluminationMap(Canvas& canvas, const TelescopeConfig& config,
                                          IlluminationModel model = EvaluateIllumination);

struct RenderedDisplay {
  Canvas canvas;
  // The full-field value of the last point drawn; nothing when nothing was.
  std::optional<double> fullFieldDiameter;
};

// The content of the drawing frame for a repaint, width x height pixels.
// Curve: white, with the curve when the result is valid. Map: black, covered by
// the map when the result is valid. List (or any other value): an empty canvas,
// nothing is drawn. Validity is tested with the fullFieldDiameter held at that
// moment.
RenderedDisplay RenderResultDisplay(DisplayMode mode, int width, int height,
                                    const TelescopeConfig& config, double fullFieldDiameter,
                                    IlluminationModel model = EvaluateIllumination);

}  // namespace ombrelune
