#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "display/comparison_overlay.h"

class QPainter;

// The comparison as a chart to post or print: unlike the window's bare frame,
// labelled axes with numbered ticks, a light grid, and a legend naming each
// curve.
namespace ombrelune {

struct ChartCurve {
  QString name;
  std::vector<CurvePoint> points;  // offsets in mm, shares 0..1
  QColor colour;
};

// The colours of the window: a configuration's curves in the kept curves'
// colours, in turn; the flat in red.
QColor ChartColour(Rgb rgb);

// Paints the chart over `size` (white background included).
void PaintComparisonChart(QPainter& painter, const QSizeF& size,
                          const std::vector<ChartCurve>& curves);

// Writes the chart to a PNG or, for a name ending in ".svg", an SVG file.
// Needs a QGuiApplication (fonts). Returns false when it cannot be written.
bool WriteChart(const std::string& path, int width, int height,
                const std::vector<ChartCurve>& curves);

}  // namespace ombrelune
