#pragma once

#include <vector>

#include "display/canvas.h"
#include "display/result_display.h"
#include "optics/illumination.h"
#include "optics/telescope_config.h"

// What the drawing frame shows over the predicted curve or map when the user
// compares: a measured flat's profile, its centre and fully lit circle, and
// curves kept from earlier configurations. Drawn after the frame's own
// drawing, which they never change: with nothing to compare, the frame is
// what it has always been.
namespace ombrelune {

// The measured profile, and the outline of the measured centre and field.
inline constexpr Rgb MeasuredColour = MakeRgb(220, 0, 0);
// Kept curves, oldest first: distinct from each other, from the black of the
// prediction and from the red of a flat, and dark enough to read on white.
inline constexpr Rgb KeptCurveColours[] = {
    MakeRgb(0, 90, 200),    // blue
    MakeRgb(0, 140, 60),    // green
    MakeRgb(230, 130, 0),   // orange
    MakeRgb(140, 60, 170),  // purple
};
inline constexpr int MaxKeptCurves = 4;

// A point of a curve: offset (mm) and illumination (a fraction).
struct CurvePoint {
  double offsetMm;
  double share;
};

// A polyline through `points` in `colour`, on the predicted curve's axes,
// `width` pixels wide (the pen's pixel and the ones right of and below it).
void DrawCurveLine(Canvas& canvas, double halfDiagonal, const std::vector<CurvePoint>& points,
                   Rgb colour, int width = 1);

// The curve of another configuration (obstruction included, as the predicted
// curve), sampled like the predicted curve, up to the frame's half-diagonal:
// the same configuration gives the same points.
std::vector<CurvePoint> SampleCurve(const TelescopeConfig& config, double halfDiagonal,
                                    IlluminationModel model);

// The level at the centre of the predicted curve (the model's centre value,
// obstruction included): a measured profile, 1 at its peak, is drawn and read
// on the curve's scale times this.
double CurveCentreLevel(const TelescopeConfig& config, IlluminationModel model);

// A cross `size` pixels from its centre to each end, `width` pixels wide, at (x, y) mm of the
// focal plane, and the circle of diameter `diameterMm` around it, on a map of
// the sensor's diagonal `diagonal` (the map's scale: its width and its height
// both span the diagonal). No circle for a diameter of 0 or less.
void DrawMapMarks(Canvas& canvas, double diagonal, double xMm, double yMm, double diameterMm,
                  int size, Rgb colour, int width = 1);

}  // namespace ombrelune
