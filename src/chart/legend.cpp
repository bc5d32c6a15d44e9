#include "chart/legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace ombrelune {

QRectF PaintLegend(QPainter& painter, const QRectF& plot, const std::vector<LegendEntry>& entries) {
  if (entries.empty()) return {};
  const QFontMetricsF metrics(painter.font());
  const qreal line = metrics.height();
  const qreal pad = std::max<qreal>(2, line / 4);
  const qreal sample = line * 1.2;
  qreal textWidth = 0;
  for (const LegendEntry& e : entries)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(e.text));
  // Never wider than the plot: a long file name is cut with an ellipsis.
  const qreal maxText = std::max<qreal>(0, plot.width() - sample - 4 * pad);
  textWidth = std::min(textWidth, maxText);
  const QRectF box(plot.left() + pad, plot.bottom() - pad - 2 * pad - line * entries.size(),
                   sample + textWidth + 3 * pad, line * entries.size() + 2 * pad);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(160, 160, 160));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const qreal y = box.top() + pad + line * static_cast<qreal>(k);
    const qreal middle = y + line / 2;
    painter.setPen(QPen(entries[k].colour, std::max<qreal>(1, line / 8)));
    painter.drawLine(QPointF(box.left() + pad, middle), QPointF(box.left() + pad + sample, middle));
    painter.setPen(Qt::black);
    const QRectF textRect(box.left() + 2 * pad + sample, y, textWidth, line);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(entries[k].text, Qt::ElideMiddle, textWidth));
  }
  painter.restore();
  return box;
}

}  // namespace ombrelune
