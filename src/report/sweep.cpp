#include "report/sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/number_text.h"

namespace ombrelune::report {

namespace {

std::string Cell(double value) {
  return std::isfinite(value) ? FormatFixed(value, 6) : std::string();
}

}  // namespace

std::string SweepCsv(const Study& study, const SweepRange& range) {
  std::string csv = std::string(range.field->name) +
                    ",fullFieldDiameter_mm,fullFieldDiameter_arcmin,illumination_percent,"
                    "magnitudeLoss,valid,trainFullField_mm\r\n";
  csv.reserve(csv.size() + static_cast<size_t>(range.count) * 72);
  for (int i = 0; i < range.count; ++i) {
    const double value = range.from + i * range.step;
    const TelescopeConfig config = Typed(study, *range.field, value);
    const Figures f = RunFigures(config, study.model);
    // The text typed into the edit.
    csv += FormatFieldValue(value);
    csv += ',';
    if (f.fieldLimited) {
      csv += Cell(f.fullField);
      csv += ',';
      csv += Cell(f.fullFieldArcmin);
    } else {
      csv += ',';
    }
    csv += ',';
    if (f.rowCount > 0) {
      csv += Cell(f.lastPercent);
      csv += ',';
      csv += Cell(f.lastMagLoss);
    } else {
      csv += ',';
    }
    csv += f.valid ? ",1," : ",0,";
    // The train's field whatever the sensor's size; nothing when no stop
    // limits it, 0 when none of the field is fully lit (down to a stop at
    // its pupil narrower than the beam, whose field is minus infinity).
    if (f.train.limiting != Stop::None && !std::isnan(f.train.diameter) &&
        f.train.diameter != std::numeric_limits<double>::infinity()) {
      csv += Cell(std::max(0.0, f.train.diameter));
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace ombrelune::report
