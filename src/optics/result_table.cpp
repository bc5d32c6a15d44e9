/*
 * Samples a model at whole-millimetre offsets up to half the sensor diagonal, keeps each row's
 * texts in the table, then writes the result list from them. The full-field value of the last
 * evaluation decides validity; only a valid result gets the summary figures, the column header and
 * the rows, and an invalid one ends after a single warning line.
 */
#include "result_table.h"

#include "number_text.h"
#include "physical_model.h"
#include "rounding.h"

namespace ombrelune {

bool ResultIsValid(const TelescopeConfig& c, double fullFieldDiameter) {
  // Written so that a zero, negative or NaN field is refused.
  if (!(fullFieldDiameter > 0)) return false;
  const double F = c.primaryFocalLength;
  if (c.secondaryEnabled != 0 && c.secondaryToFocus >= F) return false;
  if (c.focuserEnabled != 0 && c.focuserToFocus >= F) return false;
  if (c.correctorEnabled != 0 && c.correctorToFocus >= F) return false;
  if (c.filterEnabled != 0 && c.filterToFocus >= F) return false;
  return true;
}

double SampleLimit(double sensorDiagonal) {
  const double half = sensorDiagonal * 0.5;
  // With a half diagonal of 21.65 the limit becomes 22; a half of exactly 22 stays 22.
  const double whole = TruncTowardZero(half);
  return whole == half ? half : whole + 1;
}

namespace {

std::string Cell(double value, int precision, int width) {
  std::string text = FormatFixed(value, precision, width);
  // Cutting keeps the leading characters, so an over-long number loses its tail, never its sign.
  if (text.size() > static_cast<size_t>(ResultCellChars)) text.resize(ResultCellChars);
  return text;
}

void AppendLine(std::string& list, std::string_view line) {
  list += line;
  list += "\r\n";
}

// The lines above the rows' header: what the list says about the run as a
// whole. The saved file words the same figures its own way.
void AppendSummary(std::string& list, const ResultSummary& summary, const ResultListWords& words) {
  if (summary.focalLengthMm) {
    AppendLine(list, words.focalLength + ": " + FormatFixed(*summary.focalLengthMm, 1, 5) + " mm");
    AppendLine(list, "");
  }
  if (summary.field) {
    AppendLine(list, words.fullField);
    AppendLine(list, FormatFixed(summary.field->diameterMm, 1, 5) + " mm");
    AppendLine(list, FormatFixed(summary.field->arcmin, 1, 5) + " '");
  }
  if (summary.secondary) {
    AppendLine(list, "");
    AppendLine(list, words.secondaryOffset + ": " + FormatFixed(summary.secondary->offsetMm, 2, 5) +
                         " mm");
    AppendLine(list, words.obstruction + ": " +
                         FormatFixed(summary.secondary->obstructionPercent, 1, 4) + " %");
  }
}

}  // namespace

ComputedResult ComputeResult(const TelescopeConfig& c, const ResultTable& before,
                             IlluminationModel model, const ResultListWords& words) {
  ComputedResult result;
  ResultTable& table = result.table;
  // Copied before sampling so that a run with no rows keeps the previous field value and
  // arc-minutes.
  table.fullFieldDiameter = before.fullFieldDiameter;
  table.fullFieldArcmin = before.fullFieldArcmin;
  table.physicalModel = model == PhysicalIllumination;
  const double rMax = SampleLimit(c.sensorDiagonal);
  // The table holds 100 rows: a larger, infinite or undefined limit stops the
  // sampling at r = 99 (a NaN limit samples nothing), so the loop always ends.
  for (double r = 0; r <= rMax && table.rowCount < ResultCapacity; r += 1) {
    const Illumination i = model(c, r);
    table.fullFieldDiameter = i.fullFieldDiameter;
    // A percent; p * 0.01 turns it back into a fraction, and for p = 100 that is exactly 1, so the
    // loss shows 0.
    const double p = i.best * (100 * i.obstruction);
    ResultRow& row = table.rows[table.rowCount];
    row.offsetText = Cell(r, 0, 4);
    row.illuminationText = Cell(p, 1, 5);
    row.magLossText = Cell(MagnitudeLoss(p * 0.01), 2, 5);
    ++table.rowCount;
  }

  std::string& list = result.listText;
  list.reserve(128 + 32 * table.rowCount);
  if (table.physicalModel) {
    AppendLine(list, words.physicalModel);
    AppendLine(list, "");
  }
  // Checked after the title, so an invalid physical result still names its model.
  if (!ResultIsValid(c, table.fullFieldDiameter)) {
    AppendLine(list, "");
    AppendLine(list, words.fullField + " < 0");
    return result;
  }
  const ResultSummary summary = SummarizeResult(c, table.fullFieldDiameter, table.physicalModel);
  AppendSummary(list, summary, words);
  // Only a field the list shows replaces the arc-minutes kept from before.
  if (summary.field) table.fullFieldArcmin = summary.field->arcmin;
  AppendLine(list, "");
  AppendLine(list, words.offset + "\t" + words.illumination + "\t" + words.magLoss);
  AppendLine(list, " (mm)\t     (%)");
  // The rows are printed from the texts already cut to the cell width, not formatted again.
  for (int i = 0; i < table.rowCount; ++i) {
    const ResultRow& row = table.rows[i];
    AppendLine(list, row.offsetText + "\t   " + row.illuminationText + "\t\t   " + row.magLossText);
  }
  return result;
}

}  // namespace ombrelune
