#include "help/drawing_kit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QtMath>
#include <algorithm>

namespace ombrelune::drawing {

namespace {

constexpr double kArrowLength = 9;
constexpr double kArrowHalfWidth = 3;
constexpr double kHatchStep = 6;
constexpr double kLabelPadding = 2;

QPen PenFor(Line style) {
  QPen pen(Qt::black, 1);
  pen.setCapStyle(Qt::FlatCap);
  switch (style) {
    case Line::Solid:
      break;
    case Line::Dashed:
      pen.setDashPattern({6, 4});
      break;
    case Line::DashDot:
      pen.setDashPattern({14, 3, 2, 3});
      break;
  }
  return pen;
}

}  // namespace

QColor Glass() {
  return QColor(0, 255, 255);
}
QColor CameraBody() {
  return QColor(192, 192, 192);
}
QColor Sensor() {
  return QColor(128, 128, 128);
}

void DrawLine(QPainter& painter, QPointF from, QPointF to, Line style) {
  painter.setPen(PenFor(style));
  painter.drawLine(from, to);
}

void DrawArrowhead(QPainter& painter, QPointF tip, QPointF from) {
  const QPointF along = tip - from;
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0) return;
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip - unit * kArrowLength;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(base + normal * kArrowHalfWidth);
  head.lineTo(base - normal * kArrowHalfWidth);
  head.closeSubpath();
  painter.fillPath(head, Qt::black);
}

void DrawDimension(QPainter& painter, QPointF a, QPointF b) {
  DrawLine(painter, a, b);
  DrawArrowhead(painter, a, b);
  DrawArrowhead(painter, b, a);
}

void DrawShortDimension(QPainter& painter, QPointF a, QPointF b, double tail) {
  const QPointF along = b - a;
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0) return;
  const QPointF unit = along / length;
  DrawLine(painter, a - unit * tail, b + unit * tail);
  DrawArrowhead(painter, a, a - unit * tail);
  DrawArrowhead(painter, b, b + unit * tail);
}

void DrawHatched(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.fillRect(rect, Qt::white);
  painter.setClipRect(rect);
  painter.setPen(QPen(Qt::black, 0.8));
  const double first = rect.left() - rect.height();
  for (int i = 0; first + i * kHatchStep < rect.right(); ++i) {
    const double x = first + i * kHatchStep;
    painter.drawLine(QPointF(x, rect.bottom()), QPointF(x + rect.height(), rect.top()));
  }
  painter.restore();
  painter.setPen(PenFor(Line::Solid));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
}

void DrawFilled(QPainter& painter, const QRectF& rect, const QColor& fill) {
  painter.setPen(PenFor(Line::Solid));
  painter.setBrush(fill);
  painter.drawRect(rect);
  painter.setBrush(Qt::NoBrush);
}

void DrawLabel(QPainter& painter, QPointF at, int align, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  const QStringList lines = text.split(QLatin1Char('\n'));
  double width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const double height = metrics.height() * static_cast<double>(lines.size());

  double left = at.x();
  if (align & Qt::AlignHCenter) left -= width / 2;
  if (align & Qt::AlignRight) left -= width;
  double top = at.y();
  if (align & Qt::AlignVCenter) top -= height / 2;
  if (align & Qt::AlignBottom) top -= height;

  const QRectF box(left, top, width, height);
  painter.fillRect(box.adjusted(-kLabelPadding, 0, kLabelPadding, 0), Qt::white);
  painter.setPen(Qt::black);
  const int horizontal = align & Qt::AlignHorizontal_Mask;
  painter.drawText(box, (horizontal != 0 ? horizontal : Qt::AlignLeft) | Qt::AlignTop, text);
}

}  // namespace ombrelune::drawing
