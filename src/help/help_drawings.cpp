#include "help/help_drawings.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "help/drawing_kit.h"

namespace ombrelune {

namespace {

using namespace drawing;

// The context of the drawings' labels in the translations.
struct DrawingLabel {
  Q_DECLARE_TR_FUNCTIONS(DrawingLabel)
};

constexpr int kTop = Qt::AlignTop;
constexpr int kBottom = Qt::AlignBottom;

// The light path, common to the four drawings. Light rises from the primary
// (below the picture), meets the secondary on the tube axis and runs right,
// through the tube wall and the focuser, to the sensor in the camera.
struct Scene {
  double width = 0, height = 0;
  double axisX = 150;  // tube axis, through the secondary's optical centre
  double axisY = 0;    // reflected optical axis
  // The mirror's face runs at 45 degrees; these are the horizontal distances
  // from the optical centre to its two ends. The lower end is the farther:
  // the mirror is offset towards the primary and away from the focuser.
  double mirrorLow = 70, mirrorHigh = 46;
  double mirrorThickness = 9;
  double coneHalf = 40;  // half-width of the light cone level with the optical centre
  double wallX = 400, wallWidth = 14, wallTop = 60;
  double flange = 16;
  double tubeStart = 360, tubeEnd = 0;  // the focuser's drawtube
  double bore = 38, tubeWall = 8;       // inner half-width and wall thickness
  bool hatchedDrawtube = true;
  double focusX = 0;                    // primary focal plane
  double movedFocusX = 0;               // focal plane moved out by the corrector; 0 without one
  double lensX = 0, lensHalf = 30;      // the corrector's first lens; 0 without one
  double filterX = 0, filterHalf = 26;  // 0 without a filter
  double bodyHalf = 60, bodyLength = 180;

  double SensorX() const { return movedFocusX > 0 ? movedFocusX : focusX; }
  double TubeTop() const { return axisY - bore - tubeWall; }
  double TubeBottom() const { return axisY + bore + tubeWall; }
  QPointF MirrorLowEnd() const { return {axisX - mirrorLow, axisY + mirrorLow}; }
  QPointF MirrorHighEnd() const { return {axisX + mirrorHigh, axisY - mirrorHigh}; }
  // Where a vertical line at x meets the back of the mirror.
  double MirrorBackY(double x) const {
    return axisX + axisY - x - mirrorThickness * std::sqrt(2.0);
  }
};

void UseLabelFont(QPainter& painter) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  painter.setFont(font);
}

// Where the line p-q crosses the mirror's face (x + y = axisX + axisY).
QPointF OnMirror(const Scene& s, QPointF p, QPointF q) {
  const double c = s.axisX + s.axisY;
  const double t = (c - p.x() - p.y()) / ((q.x() - p.x()) + (q.y() - p.y()));
  return p + t * (q - p);
}

QPointF AtX(QPointF p, QPointF q, double x) {
  return p + (x - p.x()) / (q.x() - p.x()) * (q - p);
}

void DrawCone(QPainter& painter, const Scene& s) {
  const double throw_ = s.focusX - s.axisX;
  // Unfolded, the cone converges on a point as far above the mirror as the
  // focus lies right of it.
  const QPointF apex(s.axisX, s.axisY - throw_);
  const QPointF focus(s.focusX, s.axisY);
  for (const double side : {-1.0, 1.0}) {
    const double spread = s.coneHalf * (s.height - apex.y()) / throw_;
    const QPointF bottom(s.axisX + side * spread, s.height);
    const QPointF hit = OnMirror(s, bottom, apex);
    DrawLine(painter, bottom, hit, Line::Dashed);
    if (s.lensX > 0) {
      const QPointF atLens = AtX(hit, focus, s.lensX);
      DrawLine(painter, hit, atLens, Line::Dashed);
      DrawLine(painter, atLens, QPointF(s.movedFocusX, s.axisY), Line::Dashed);
    } else {
      DrawLine(painter, hit, focus, Line::Dashed);
    }
  }
}

void DrawMirror(QPainter& painter, const Scene& s) {
  const QPointF back = QPointF(-1, -1) * (s.mirrorThickness / std::sqrt(2.0));
  const QPolygonF band{s.MirrorLowEnd(), s.MirrorHighEnd(), s.MirrorHighEnd() + back,
                       s.MirrorLowEnd() + back};
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Glass());
  painter.drawPolygon(band);
  painter.setBrush(Qt::NoBrush);
}

void DrawTubeAndFocuser(QPainter& painter, const Scene& s) {
  // The tube wall, cut where the focuser passes.
  const double opening = s.bore + s.tubeWall + s.flange;
  DrawHatched(painter, QRectF(QPointF(s.wallX, s.wallTop),
                              QPointF(s.wallX + s.wallWidth, s.axisY - opening)));
  DrawHatched(painter, QRectF(QPointF(s.wallX, s.axisY + opening),
                              QPointF(s.wallX + s.wallWidth, s.height)));
  // The focuser's base on the outside of the wall.
  const double baseRight = s.wallX + s.wallWidth + s.flange;
  DrawFilled(
      painter,
      QRectF(QPointF(s.wallX + s.wallWidth, s.axisY - opening), QPointF(baseRight, s.TubeTop())),
      Qt::white);
  DrawFilled(
      painter,
      QRectF(QPointF(s.wallX + s.wallWidth, s.TubeBottom()), QPointF(baseRight, s.axisY + opening)),
      Qt::white);
  // The drawtube's walls.
  const QRectF top(QPointF(s.tubeStart, s.TubeTop()), QPointF(s.tubeEnd, s.axisY - s.bore));
  const QRectF bottom(QPointF(s.tubeStart, s.axisY + s.bore), QPointF(s.tubeEnd, s.TubeBottom()));
  for (const QRectF& wall : {top, bottom}) {
    if (s.hatchedDrawtube) {
      DrawHatched(painter, wall);
    } else {
      DrawFilled(painter, wall, Qt::white);
    }
  }
}

void DrawCamera(QPainter& painter, const Scene& s) {
  DrawFilled(painter, QRectF(s.tubeEnd, s.axisY - s.bodyHalf, s.bodyLength, 2 * s.bodyHalf),
             CameraBody());
  const double sensorHalf = s.bodyHalf - 18;
  DrawFilled(painter, QRectF(s.SensorX(), s.axisY - sensorHalf, 6, 2 * sensorHalf), Sensor());
}

// A lens element: flat rim, convex faces.
void DrawLensElement(QPainter& painter, double left, double width, double bulge, double centreY,
                     double half) {
  QPainterPath lens;
  lens.moveTo(left, centreY - half);
  lens.lineTo(left + width, centreY - half);
  lens.quadTo(left + width + bulge, centreY, left + width, centreY + half);
  lens.lineTo(left, centreY + half);
  lens.quadTo(left - bulge, centreY, left, centreY - half);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Glass());
  painter.drawPath(lens);
  painter.setBrush(Qt::NoBrush);
}

void DrawOptics(QPainter& painter, const Scene& s) {
  if (s.lensX > 0) {
    DrawLensElement(painter, s.lensX + 3, 6, 4, s.axisY, s.lensHalf);
    DrawLensElement(painter, s.lensX + 18, 4, 3, s.axisY, s.lensHalf - 4);
  }
  if (s.filterX > 0) {
    DrawFilled(painter, QRectF(s.filterX, s.axisY - s.filterHalf, 4, 2 * s.filterHalf), Glass());
  }
}

void DrawAxes(QPainter& painter, const Scene& s) {
  DrawLine(painter, QPointF(s.axisX, 30), QPointF(s.axisX, s.height), Line::DashDot);
  DrawLine(painter, QPointF(s.axisX - 100, s.axisY),
           QPointF(s.tubeEnd + s.bodyLength + 20, s.axisY), Line::DashDot);
}

// Everything but the dimensions and labels that differ from one drawing to
// the next.
void DrawCommon(QPainter& painter, const Scene& s, double planesBottom) {
  UseLabelFont(painter);
  DrawCamera(painter, s);
  DrawTubeAndFocuser(painter, s);
  DrawOptics(painter, s);
  DrawMirror(painter, s);
  DrawAxes(painter, s);
  DrawCone(painter, s);

  // The primary focal plane, dashed where the corrector moves the image off it.
  DrawLine(painter, QPointF(s.focusX, 24), QPointF(s.focusX, planesBottom),
           s.movedFocusX > 0 ? Line::Dashed : Line::Solid);
  if (s.movedFocusX > 0) {
    DrawLine(painter, QPointF(s.movedFocusX, 40), QPointF(s.movedFocusX, planesBottom));
  }

  // Tirage: from the tube axis to the primary focal plane.
  const double tirageY = 52;
  DrawDimension(painter, QPointF(s.axisX, tirageY), QPointF(s.focusX, tirageY));
  DrawLabel(painter, QPointF((s.axisX + s.focusX) / 2, tirageY - 3), Qt::AlignHCenter | kBottom,
            DrawingLabel::tr("Tirage"));

  // The secondary's minor axis, the mirror seen from the primary.
  const double diameterY = s.MirrorHighEnd().y() - 26;
  const QPointF low = s.MirrorLowEnd();
  const QPointF high = s.MirrorHighEnd();
  DrawLine(painter, QPointF(low.x(), s.MirrorBackY(low.x()) - 3), QPointF(low.x(), diameterY - 6));
  DrawLine(painter, QPointF(high.x(), high.y() - 3), QPointF(high.x(), diameterY - 6));
  DrawDimension(painter, QPointF(low.x(), diameterY), QPointF(high.x(), diameterY));
  DrawLabel(painter, QPointF((low.x() + high.x()) / 2, diameterY - 3), Qt::AlignHCenter | kBottom,
            DrawingLabel::tr("Diamètre secondaire"));
}

void DrawPrimaryPlaneLabel(QPainter& painter, const Scene& s) {
  DrawLabel(painter, QPointF(s.focusX, 6), Qt::AlignHCenter | kTop,
            DrawingLabel::tr("Plan focal Primaire"));
}

// The bore of the drawtube, measured where it reaches into the tube, with its
// label under it, clear of the tube wall.
void DrawBoreDimension(QPainter& painter, const Scene& s, double x, double labelY) {
  DrawDimension(painter, QPointF(x, s.axisY - s.bore), QPointF(x, s.axisY + s.bore));
  DrawLine(painter, QPointF(x, s.axisY + s.bore), QPointF(x, labelY));
  DrawLabel(painter, QPointF(s.wallX - 4, labelY), Qt::AlignRight | kTop,
            DrawingLabel::tr("Diamètre interne\nPorte oculaire"));
}

// The diameter of a lens or filter whose edge faces `dimX` at `edgeX`: short
// extension lines from its rim, the dimension, and a leader down to a label
// at `labelY` under the drawtube.
void DrawGlassDiameter(QPainter& painter, const Scene& s, double edgeX, double dimX, double half,
                       double labelY) {
  const double beyond = dimX > edgeX ? 4 : -4;
  for (const double y : {s.axisY - half, s.axisY + half}) {
    DrawLine(painter, QPointF(edgeX, y), QPointF(dimX + beyond, y));
  }
  DrawDimension(painter, QPointF(dimX, s.axisY - half), QPointF(dimX, s.axisY + half));
  DrawLine(painter, QPointF(dimX, s.axisY + half), QPointF(dimX, labelY));
}

// A distance along the axis from `fromX` (something in the drawtube, whose
// top edge is at `fromTop`) to the plane at `toX`, above the focuser; its
// label ends left of `labelRight` so that no other line runs through it.
void DrawAxialDistance(QPainter& painter, double fromX, double fromTop, double toX, double y,
                       double labelRight, const QString& label) {
  DrawLine(painter, QPointF(fromX, fromTop - 2), QPointF(fromX, y - 5));
  DrawDimension(painter, QPointF(fromX, y), QPointF(toX, y));
  DrawLabel(painter, QPointF(labelRight, y - 2), Qt::AlignRight | kBottom, label);
}

// --- The four drawings -----------------------------------------------------

Scene SmallScene() {
  Scene s;
  s.width = 785;
  s.height = 375;
  s.axisY = 175;
  s.tubeEnd = 560;
  s.focusX = 620;
  s.wallTop = 100;
  return s;
}

Scene LargeScene() {
  Scene s;
  s.width = 890;
  s.height = 470;
  s.axisY = 215;
  s.tubeEnd = 600;
  s.focusX = 640;
  s.movedFocusX = 680;
  s.lensX = 470;
  s.wallTop = 110;
  s.bodyHalf = 55;
  return s;
}

void PaintSecondary(QPainter& painter) {
  Scene s = SmallScene();
  s.hatchedDrawtube = false;
  DrawCommon(painter, s, s.axisY + 70);
  DrawPrimaryPlaneLabel(painter, s);

  // The geometric centre (middle of the mirror's face) and the optical centre
  // (on the tube axis), carried down to a short dimension.
  const double geometricX = s.axisX - (s.mirrorLow - s.mirrorHigh) / 2;
  const double dimensionY = s.height - 30;
  DrawLine(painter, QPointF(geometricX, s.axisX + s.axisY - geometricX + 3),
           QPointF(geometricX, dimensionY + 10));
  DrawLine(painter, QPointF(s.axisX, s.axisY + 3), QPointF(s.axisX, dimensionY + 10));
  DrawShortDimension(painter, QPointF(geometricX, dimensionY), QPointF(s.axisX, dimensionY), 20);
  DrawLine(painter, QPointF(s.axisX + 20, dimensionY), QPointF(s.axisX + 75, dimensionY));
  DrawLabel(painter, QPointF(s.axisX + 80, dimensionY), Qt::AlignLeft | Qt::AlignVCenter,
            DrawingLabel::tr("Décalage du centre géométrique\navec le centre optique"));
}

void PaintFocuser(QPainter& painter) {
  const Scene s = SmallScene();
  DrawCommon(painter, s, s.axisY + 70);
  DrawPrimaryPlaneLabel(painter, s);
  DrawBoreDimension(painter, s, (s.tubeStart + s.wallX) / 2, s.TubeBottom() + 24);
  DrawAxialDistance(painter, s.tubeStart, s.TubeTop(), s.focusX, 92, s.focusX - 6,
                    DrawingLabel::tr("Distance entrée tube porte oculaire /\nplan focal"));
}

// The corrector drawing and the filter drawing share everything but the
// filter.
void PaintCorrectorScene(QPainter& painter, const Scene& s) {
  DrawCommon(painter, s, s.axisY + 90);
  DrawLabel(painter, QPointF(s.focusX - 4, 6), Qt::AlignRight | kTop,
            DrawingLabel::tr("Plan focal Primaire\n(Sans correcteur)"));
  DrawLabel(painter, QPointF(s.movedFocusX + 4, 6), Qt::AlignLeft | kTop,
            DrawingLabel::tr("Plan focal décalé par le\ncorrecteur de champ"));

  DrawBoreDimension(painter, s, (s.tubeStart + s.wallX) / 2, s.TubeBottom() + 24);

  // The first lens, measured just in front of it; the label under the tube,
  // right of the wall and below the filter's.
  const double lensLabelY = s.TubeBottom() + 62;
  DrawGlassDiameter(painter, s, s.lensX + 3, s.lensX - 4, s.lensHalf, lensLabelY);
  DrawLabel(painter, QPointF(s.wallX + s.wallWidth + 6, lensLabelY), Qt::AlignLeft | kTop,
            DrawingLabel::tr("Diamètre 1ère lentille"));

  // Distances along the axis, above the focuser, to the moved focal plane;
  // the labels stop short of the primary focal plane.
  const double labelRight = s.focusX - 6;
  DrawAxialDistance(painter, s.tubeStart, s.TubeTop(), s.movedFocusX, 95, labelRight,
                    DrawingLabel::tr("Distance entrée tube porte oculaire /\nplan focal"));
  DrawAxialDistance(painter, s.lensX, s.axisY - s.lensHalf, s.movedFocusX, 122, labelRight,
                    DrawingLabel::tr("Distance 1ère lentille / nouveau plan focal"));
}

void PaintCorrector(QPainter& painter) {
  PaintCorrectorScene(painter, LargeScene());
}

void PaintFilter(QPainter& painter) {
  Scene s = LargeScene();
  s.filterX = 556;
  PaintCorrectorScene(painter, s);

  const double labelRight = s.focusX - 6;
  DrawAxialDistance(painter, s.filterX, s.axisY - s.filterHalf, s.movedFocusX, 147, labelRight,
                    DrawingLabel::tr("Distance filtre / plan focal"));

  // The filter, measured just behind it; the label under the tube.
  const double dimX = s.filterX + 12;
  const double labelY = s.TubeBottom() + 24;
  DrawGlassDiameter(painter, s, s.filterX + 4, dimX, s.filterHalf, labelY);
  DrawLabel(painter, QPointF(dimX, labelY), Qt::AlignHCenter | kTop,
            DrawingLabel::tr("Diamètre interne\nfiltre"));

  DrawLabel(painter, QPointF(s.width - 320, s.height - 8), Qt::AlignLeft | kBottom,
            DrawingLabel::tr("Dans le cas d'un usage sans correcteur de champ,\nil n'y a pas de "
                             "décalage du plan focal.\nLes deux plans focaux représentés sur ce "
                             "dessin\nsont alors confondus."));
}

}  // namespace

const HelpDrawing& SecondaryDrawing() {
  static const HelpDrawing drawing{{SmallScene().width, SmallScene().height}, PaintSecondary};
  return drawing;
}

const HelpDrawing& FocuserDrawing() {
  static const HelpDrawing drawing{{SmallScene().width, SmallScene().height}, PaintFocuser};
  return drawing;
}

const HelpDrawing& CorrectorDrawing() {
  static const HelpDrawing drawing{{LargeScene().width, LargeScene().height}, PaintCorrector};
  return drawing;
}

const HelpDrawing& FilterDrawing() {
  static const HelpDrawing drawing{{LargeScene().width, LargeScene().height}, PaintFilter};
  return drawing;
}

}  // namespace ombrelune
