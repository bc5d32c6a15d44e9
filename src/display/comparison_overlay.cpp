#include "display/comparison_overlay.h"

#include <cmath>

#include "display/result_display.h"
#include "optics/rounding.h"

namespace ombrelune {

namespace {

constexpr int kCircleSegments = 180;
constexpr double kCurveStepMm = 0.2;

// A pen of `width` x `width` pixels: enough width to see a line of its own
// colour beside or over a 1-pixel one on a high-density screen.
void Dot(Canvas& canvas, PixelPos p, Rgb colour, int width) {
  for (int dy = 0; dy < width; ++dy) {
    for (int dx = 0; dx < width; ++dx) canvas.SetPixel(p.x + dx, p.y + dy, colour);
  }
}

void Line(Canvas& canvas, PixelPos a, PixelPos b, Rgb colour, int width) {
  // The clip leaves room for the pen's width, so a wide line still reaches
  // the image's edge.
  const ClipRect clip{-width, -width, canvas.Width(), canvas.Height()};
  for (const PixelPos& p : LinePixels(a.x, a.y, b.x, b.y, clip)) Dot(canvas, p, colour, width);
}

// The map's pixel for (x, y) mm, as the map places its pixels: column i
// stands at (i - W/2) / W of the diagonal.
PixelPos MapPixel(const Canvas& canvas, double diagonal, double x, double y) {
  const double w = canvas.Width();
  const double h = canvas.Height();
  return {TruncToInt(std::floor(w / 2 + x * w / diagonal)),
          TruncToInt(std::floor(h / 2 + y * h / diagonal))};
}

}  // namespace

void DrawCurveLine(Canvas& canvas, double halfDiagonal, const std::vector<CurvePoint>& points,
                   Rgb colour, int width) {
  if (!(halfDiagonal > 0) || points.empty()) return;
  PixelPos previous{};
  for (std::size_t k = 0; k < points.size(); ++k) {
    const PixelPos p = CurvePixel(canvas.Width(), canvas.Height(), halfDiagonal, points[k].offsetMm,
                                  points[k].share);
    if (k == 0) {
      Dot(canvas, p, colour, width);
    } else {
      Line(canvas, previous, p, colour, width);
    }
    previous = p;
  }
  // The pen leaves a line's last pixel out; the curve's end is drawn.
  Dot(canvas, previous, colour, width);
}

std::vector<CurvePoint> SampleCurve(const TelescopeConfig& config, double halfDiagonal,
                                    IlluminationModel model) {
  std::vector<CurvePoint> points;
  if (!(halfDiagonal > 0)) return points;
  // Stepped by repeated addition and bounded by a count, as the predicted
  // curve is, so that its last point is the predicted curve's last point.
  double r = 0;
  for (int n = 0; r <= halfDiagonal && n < CurveMaxPoints; ++n, r += kCurveStepMm) {
    const Illumination at = model(config, r);
    points.push_back({r, at.best * at.obstruction});
  }
  return points;
}

double CurveCentreLevel(const TelescopeConfig& config, IlluminationModel model) {
  const Illumination centre = model(config, 0);
  return centre.best * centre.obstruction;
}

void DrawMapMarks(Canvas& canvas, double diagonal, double xMm, double yMm, double diameterMm,
                  int size, Rgb colour, int width) {
  if (!(diagonal > 0) || canvas.Width() <= 0 || canvas.Height() <= 0) return;
  const PixelPos c = MapPixel(canvas, diagonal, xMm, yMm);
  Line(canvas, {c.x - size, c.y}, {c.x + size + 1, c.y}, colour, width);
  Line(canvas, {c.x, c.y - size}, {c.x, c.y + size + 1}, colour, width);
  if (!(diameterMm > 0)) return;
  const double radius = diameterMm / 2;
  PixelPos previous = MapPixel(canvas, diagonal, xMm + radius, yMm);
  for (int k = 1; k <= kCircleSegments; ++k) {
    const double angle = 2 * M_PI * k / kCircleSegments;
    const PixelPos p =
        MapPixel(canvas, diagonal, xMm + radius * std::cos(angle), yMm + radius * std::sin(angle));
    Line(canvas, previous, p, colour, width);
    previous = p;
  }
}

}  // namespace ombrelune
