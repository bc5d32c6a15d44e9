#include "display/result_display.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "optics/illumination.h"
#include "optics/result_table.h"
#include "optics/rounding.h"

namespace ombrelune {

namespace {

using std::int64_t;

void Segment(Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

}  // namespace

int MapGreyLevel(double illumination) {
  return static_cast<int>(static_cast<unsigned>(TruncToInt(255 * illumination)) & 0xFFu);
}

PixelPos CurvePixel(int width, int height, double halfDiagonal, double offsetMm, double share) {
  const double plotWidth = width - 40.0;
  const double plotHeight = height - 40.0;
  return {std::int64_t{TruncToInt(plotWidth * offsetMm / halfDiagonal)} + 20,
          std::int64_t{height} - TruncToInt(share * plotHeight) - 20};
}

std::optional<double> DrawIlluminationCurve(Canvas& canvas, const TelescopeConfig& config,
                                            IlluminationModel model) {
  const int64_t W = canvas.Width();
  const int64_t H = canvas.Height();
  const double plotWidth = static_cast<double>(W - 40);
  const double plotHeight = static_cast<double>(H - 40);

  // Two polylines one pixel apart make each axis two pixels thick.
  canvas.MoveTo(20, 15);
  canvas.LineTo(20, H - 20);
  canvas.LineTo(W - 20, H - 20);
  canvas.MoveTo(19, 15);
  canvas.LineTo(19, H - 19);
  canvas.LineTo(W - 20, H - 19);

  // One tick per 10 % of illumination; 0, 50 and 100 % are two pixels thick.
  for (int k = 0; k <= 10; ++k) {
    const int64_t y = H - TruncToInt(k * 0.1 * plotHeight) - 20;
    Segment(canvas, 20, y, 12, y);
    if (k == 0 || k == 5 || k == 10) Segment(canvas, 20, y + 1, 12, y + 1);
  }

  const double R = config.sensorDiagonal * 0.5;
  if (!(R > 0)) return std::nullopt;

  // One tick per millimetre of offset, every fifth one two pixels thick.
  for (double j = 0; j < R && j < CurveMaxOffsetTicks; j += 1) {
    const int64_t x = TruncToInt(plotWidth * j / R);
    Segment(canvas, x + 20, H - 20, x + 20, H - 12);
    if (TruncToInt(j) % 5 == 0) Segment(canvas, x + 19, H - 20, x + 19, H - 12);
  }

  // The offset grows by repeated addition, so its drift decides whether the
  // last point lands just below R or is left out.
  std::optional<double> fullFieldDiameter;
  double r = 0;
  for (int n = 0; r <= R && n < CurveMaxPoints; ++n, r += 0.2) {
    const Illumination at = model(config, r);
    fullFieldDiameter = at.fullFieldDiameter;
    const PixelPos p = CurvePixel(canvas.Width(), canvas.Height(), R, r, at.best * at.obstruction);
    if (n == 0) {
      canvas.MoveTo(p.x, p.y);
    } else {
      canvas.LineTo(p.x, p.y);
    }
  }
  return fullFieldDiameter;
}

std::optional<double> DrawIlluminationMap(Canvas& canvas, const TelescopeConfig& config,
                                          IlluminationModel model) {
  const int W = canvas.Width();
  const int H = canvas.Height();
  const double w = W;
  const double h = H;
  const double D = config.sensorDiagonal;

  std::optional<double> fullFieldDiameter;
  if (W > 0 && H > 0) {
    // Column i stands at (i - W/2) / W of the diagonal and column W - i at the
    // exact negative of that (both differences are exact for a whole W), so
    // the two squares, the offset and the grey are bit for bit the same; rows
    // likewise. Only columns 0..W/2 and rows 0..H/2 are evaluated, the rest
    // are copies.
    const int lastColumn = W / 2;
    const int lastRow = H / 2;
    // The last pixel, column W - 1 and row H - 1, is a copy of column 1 and
    // row 1 when it lies beyond the evaluated half: its full-field value is
    // the one found there.
    const int fieldColumn = W - 1 > lastColumn ? 1 : W - 1;
    const int fieldRow = H - 1 > lastRow ? 1 : H - 1;
    std::vector<double> uSquared(static_cast<std::size_t>(lastColumn) + 1);
    for (int i = 0; i <= lastColumn; ++i) {
      const double u = (i - w * 0.5) / w;
      uSquared[static_cast<std::size_t>(i)] = (u * D) * (u * D);
    }
    const auto stride = static_cast<std::size_t>(W);
    Rgb* pixels = canvas.Data();
    for (int j = 0; j <= lastRow; ++j) {
      const double v = (j - h * 0.5) / h;
      const double vSquared = (v * D) * (v * D);
      Rgb* row = pixels + static_cast<std::size_t>(j) * stride;
      for (int i = 0; i <= lastColumn; ++i) {
        const double r = std::sqrt(vSquared + uSquared[static_cast<std::size_t>(i)]);
        const Illumination at = model(config, r);
        if (i == fieldColumn && j == fieldRow) fullFieldDiameter = at.fullFieldDiameter;
        const Rgb grey = MakeGrey(MapGreyLevel(at.best * at.obstruction));
        row[i] = grey;
        if (i > 0 && W - i > lastColumn) row[W - i] = grey;
      }
      if (j > 0 && H - j > lastRow) {
        std::copy(row, row + stride, pixels + static_cast<std::size_t>(H - j) * stride);
      }
    }
  }

  if (D != 0) {
    const double a = w * config.sensorWidth / D * 0.5;
    const double b = h * config.sensorHeight / D * 0.5;
    const int64_t x0 = TruncToInt(w * 0.5 - a);
    const int64_t x1 = TruncToInt(w * 0.5 + a);
    const int64_t y0 = TruncToInt(h * 0.5 - b);
    const int64_t y1 = TruncToInt(h * 0.5 + b);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y0);
    canvas.LineTo(x1, y1);
    canvas.LineTo(x0, y1);
    canvas.LineTo(x0, y0);
  }
  return fullFieldDiameter;
}

RenderedDisplay RenderResultDisplay(DisplayMode mode, int width, int height,
                                    const TelescopeConfig& config, double fullFieldDiameter,
                                    IlluminationModel model) {
  switch (mode) {
    case DisplayMode::Curve: {
      RenderedDisplay shown{Canvas(width, height, White), std::nullopt};
      if (ResultIsValid(config, fullFieldDiameter)) {
        shown.fullFieldDiameter = DrawIlluminationCurve(shown.canvas, config, model);
      }
      return shown;
    }
    case DisplayMode::Map: {
      // A map that is not drawn shows black rather than whatever memory held.
      RenderedDisplay shown{Canvas(width, height, Black), std::nullopt};
      if (ResultIsValid(config, fullFieldDiameter)) {
        shown.fullFieldDiameter = DrawIlluminationMap(shown.canvas, config, model);
      }
      return shown;
    }
    case DisplayMode::List:
      break;
  }
  return {};
}

}  // namespace ombrelune
