#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The legend of a comparison, the same in the window's frame and in the
// charts of ombrelune-report: a small white box with a sample of each curve
// and its name.
namespace ombrelune {

struct LegendEntry {
  QString text;
  QColor colour;
};

// Draws the legend in the bottom-left corner of `plot` (where an illumination
// curve, high on the left, leaves room), with the painter's font; returns the
// box drawn. Nothing for no entry.
QRectF PaintLegend(QPainter& painter, const QRectF& plot, const std::vector<LegendEntry>& entries);

}  // namespace ombrelune
