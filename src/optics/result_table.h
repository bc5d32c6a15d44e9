#pragma once

#include <array>
#include <string>

#include "illumination.h"
#include "result_summary.h"
#include "telescope_config.h"

namespace ombrelune {

// A result cell held 24 characters and its NUL; the texts are cut to that, so
// a huge or non-finite value can never overflow a row.
inline constexpr int ResultCellChars = 24;
inline constexpr int ResultCapacity = 100;

struct ResultRow {
  std::string offsetText;        // "%4.0f"
  std::string illuminationText;  // "%5.1f"
  std::string magLossText;       // "%5.2f"
};

struct ResultTable {
  std::array<ResultRow, ResultCapacity> rows;
  int rowCount = 0;
  // The window keeps here the value of the latest evaluation of the model,
  // wherever it came from (the run, the curve, the map, the pointer read-out):
  // that is what a save writes. NoFieldLimit when nothing limits the field.
  double fullFieldDiameter = 0;
  // The field in arc-minutes as the list or a save last printed it.
  double fullFieldArcmin = 0;
  // The physical model made the rows: the list and a saved file say so.
  bool physicalModel = false;
};

bool ResultIsValid(const TelescopeConfig& config, double fullFieldDiameter);

// The largest offset sampled: half the diagonal, rounded up to a whole mm.
double SampleLimit(double sensorDiagonal);

struct ComputedResult {
  // The new table: its rows, and the full-field value of the run's last
  // evaluation (the largest offset sampled).
  ResultTable table;
  // The result list, the same text for both result edits: CR LF line ends,
  // encoded in UTF-8.
  std::string listText;
};

// The words of the result list. Their defaults are the program's own French,
// which the report tool prints and scripts read; the window gives the words of
// its user's language. The figures and the layout are the same whatever the
// words.
struct ResultListWords {
  std::string focalLength = "Focale";
  std::string fullField = "Champ pleine lumiere";
  std::string secondaryOffset =
      "D\xC3\xA9"
      "calage secondaire";
  std::string obstruction = "Obstruction";
  std::string offset = "Offset";
  std::string illumination = "Illumination";
  std::string magLoss = "Perte mag";
  std::string physicalModel = PhysicalModelTitle;
};

// Samples r = 0, 1, ... up to SampleLimit (at most ResultCapacity rows; when the
// limit is larger the run stops at r = 99 and the field lines come from there)
// and writes the result list. A run keeps two values of the table it replaces,
// `before`: its full-field value when it samples nothing (a negative or
// undefined diagonal), which then also decides validity, and its arc-minutes
// when the list does not show the field. `model` combines the apertures' terms;
// the window's is EvaluateIllumination. `words` name the lines and columns.
ComputedResult ComputeResult(const TelescopeConfig& config, const ResultTable& before = {},
                             IlluminationModel model = EvaluateIllumination,
                             const ResultListWords& words = {});

}  // namespace ombrelune
