#include "chart/comparison_chart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "chart/legend.h"

namespace ombrelune {

namespace {

const QColor kGrid(225, 225, 225);
// The axis runs a little past 100 %, so that a fully lit stretch of a curve
// stays visible above the grid line rather than on the frame.
constexpr double kTopPercent = 105;

// A tick step of 1, 2 or 5 times a power of ten giving at most about ten ticks.
double TickStep(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const double raw = range / 10;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

QString Number(double value, double step) {
  // As many decimals as the step needs, with a full stop whatever the locale.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  return QString::number(value, 'f', decimals);
}

}  // namespace

QColor ChartColour(Rgb rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

void PaintComparisonChart(QPainter& painter, const QSizeF& size,
                          const std::vector<ChartCurve>& curves) {
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  double largest = 0;
  for (const ChartCurve& c : curves) {
    for (const CurvePoint& p : c.points) {
      if (std::isfinite(p.offsetMm)) largest = std::max(largest, p.offsetMm);
    }
  }
  const double xStep = TickStep(largest);
  const double xMax = largest > 0 ? std::ceil(largest / xStep - 1e-9) * xStep : 1;

  const QFontMetricsF metrics(painter.font());
  const qreal line = metrics.height();
  const qreal left = metrics.horizontalAdvance(QStringLiteral("100")) + 2.5 * line;
  const qreal bottom = 2.8 * line;
  const QRectF plot(left, line, size.width() - left - line, size.height() - line - bottom);
  if (plot.width() <= 0 || plot.height() <= 0) return;
  auto at = [&](double mm, double percent) {
    return QPointF(plot.left() + plot.width() * mm / xMax,
                   plot.bottom() - plot.height() * percent / kTopPercent);
  };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int k = 0; k <= 10; ++k) {
    const double percent = 10.0 * k;
    painter.setPen(kGrid);
    painter.drawLine(at(0, percent), at(xMax, percent));
    painter.setPen(Qt::black);
    const QPointF p = at(0, percent);
    painter.drawText(QRectF(0, p.y() - line / 2, left - line / 2, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(10 * k));
  }
  const int xTicks = static_cast<int>(std::lround(xMax / xStep));
  for (int k = 0; k <= xTicks; ++k) {
    const double mm = k * xStep;
    painter.setPen(kGrid);
    painter.drawLine(at(mm, 0), at(mm, kTopPercent));
    painter.setPen(Qt::black);
    const QPointF p = at(mm, 0);
    painter.drawText(QRectF(p.x() - 3 * line, plot.bottom() + line / 4, 6 * line, line),
                     Qt::AlignHCenter | Qt::AlignTop, Number(mm, xStep));
  }
  painter.setPen(Qt::black);
  painter.drawRect(plot);
  painter.drawText(QRectF(plot.left(), size.height() - 1.4 * line, plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("Offset (mm)"));
  painter.translate(0.3 * line, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignHCenter,
                   QStringLiteral("Illumination (%)"));
  painter.restore();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
  for (const ChartCurve& c : curves) {
    QPainterPath path;
    bool started = false;
    for (const CurvePoint& p : c.points) {
      if (!std::isfinite(p.offsetMm) || !std::isfinite(p.share)) continue;
      const QPointF q = at(p.offsetMm, 100 * p.share);
      if (started) {
        path.lineTo(q);
      } else {
        path.moveTo(q);
        started = true;
      }
    }
    painter.setPen(QPen(c.colour, std::max<qreal>(1.5, line / 8)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.restore();

  std::vector<LegendEntry> entries;
  entries.reserve(curves.size());
  for (const ChartCurve& c : curves) entries.push_back({c.name, c.colour});
  PaintLegend(painter, plot, entries);
}

bool WriteChart(const std::string& path, int width, int height,
                const std::vector<ChartCurve>& curves) {
  const QString file = QString::fromStdString(path);
  if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(QStringLiteral("Illumination against offset"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    PaintComparisonChart(painter, QSizeF(width, height), curves);
    return painter.end();
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintComparisonChart(painter, QSizeF(width, height), curves);
  }
  return image.save(file, "PNG");
}

}  // namespace ombrelune
