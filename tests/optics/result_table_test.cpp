/*
 * Tests ComputeResult on the text list and the table it builds. The tests cover the default list
 * byte for byte, cases that turn stops on or make the field invalid, replaced words, row counts
 * taken from the sensor diagonal, a run that samples nothing, and extreme values. Each test starts
 * from StartupDefaults, changes a few fields, runs ComputeResult and checks listText and the
 * table. Lists end lines with CRLF and write the é as UTF-8.
 */
#include "optics/result_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "optics/physical_model.h"

namespace ombrelune {
namespace {

// Infinity and NaN serve as sensor diagonals in the sampling test and as field values in the
// extreme-value test.
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Builds one list row: offset, a tab and three spaces, illumination, two tabs and three spaces,
// loss, CRLF. Callers pass each value already padded: four characters for the offset, five for the
// others.
std::string Row(const char* offset, const char* illumination, const char* loss) {
  return std::string(offset) + "\t   " + illumination + "\t\t   " + loss + "\r\n";
}

// The list of the default configuration, written out line by line: field
// 30.0329 mm = 57.077', secondary offset 5.16 mm, obstruction 102/402.
TEST(ResultList, DefaultsByteForByte) {
  std::string expected =
      "Champ pleine lumiere\r\n"
      " 30.0 mm\r\n"
      " 57.1 '\r\n"
      "\r\n"
      "D\xC3\xA9"
      "calage secondaire:  5.16 mm\r\n"
      "Obstruction: 25.4 %\r\n"
      "\r\n"
      "Offset\tIllumination\tPerte mag\r\n"
      " (mm)\t     (%)\r\n";
  // From offset 0 to 15 mm the defaults light the field fully, so these rows read 100.0 % and
  // 0.00; the losses start at 16 mm.
  const char* offsets[] = {"   0", "   1", "   2", "   3", "   4", "   5", "   6", "   7",
                           "   8", "   9", "  10", "  11", "  12", "  13", "  14", "  15"};
  for (const char* offset : offsets) expected += Row(offset, "100.0", " 0.00");
  expected += Row("  16", " 99.7", " 0.00") + Row("  17", " 99.0", " 0.01") +
              Row("  18", " 98.3", " 0.02") + Row("  19", " 97.4", " 0.03") +
              Row("  20", " 96.4", " 0.04") + Row("  21", " 95.4", " 0.05") +
              Row("  22", " 94.3", " 0.06");

  const ComputedResult run = ComputeResult(StartupDefaults());
  const ResultTable& table = run.table;
  EXPECT_EQ(run.listText, expected);
  EXPECT_EQ(table.rowCount, 23);
  EXPECT_NEAR(table.fullFieldDiameter, 30.0329, 5e-5);
  EXPECT_NEAR(table.fullFieldArcmin, 57.077, 5e-4);
  // Rows 0 to 22 are sampled. The entry just past them keeps an empty offset text, so no text is
  // written beyond rowCount.
  EXPECT_TRUE(table.rows[23].offsetText.empty());
}

TEST(ResultList, Variants) {
  // Each case changes the defaults through change. The list must start with begins, and when
  // lastRow is empty the list must equal begins exactly.
  struct Case {
    const char* name;
    void (*change)(TelescopeConfig&);
    const char* begins;  // start of the list
    int rows;
    std::string lastRow;  // "" when the list has no rows
  } cases[] = {
      {"corrector on", [](TelescopeConfig& c) { c.correctorEnabled = 1; },
       "Focale: 2080.3 mm\r\n\r\nChamp pleine lumiere\r\n", 23, Row("  22", " 79.1", " 0.25")},
      {"obstruction on", [](TelescopeConfig& c) { c.obstructionEnabled = 1; },
       "Champ pleine lumiere\r\n", 23, Row("  22", " 88.3", " 0.14")},
      {"secondary off: no field, no secondary lines",
       [](TelescopeConfig& c) { c.secondaryEnabled = 0; },
       "\r\nOffset\tIllumination\tPerte mag\r\n (mm)\t     (%)\r\n   0\t   100.0", 23,
       Row("  22", "100.0", " 0.00")},
      {"secondary at the focal length",
       [](TelescopeConfig& c) { c.secondaryToFocus = c.primaryFocalLength; },
       "\r\nChamp pleine lumiere < 0\r\n", 23, ""},
      {"secondary too small: negative field", [](TelescopeConfig& c) { c.secondaryDiameter = 50; },
       "\r\nChamp pleine lumiere < 0\r\n", 23, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TelescopeConfig config = StartupDefaults();
    c.change(config);
    const ComputedResult run = ComputeResult(config);
    const ResultTable& table = run.table;
    const std::string& list = run.listText;
    EXPECT_EQ(list.substr(0, std::string(c.begins).size()), c.begins);
    EXPECT_EQ(table.rowCount, c.rows);
    // An invalid field prints only the "< 0" line and no rows, although rowCount still reports 23.
    if (c.lastRow.empty()) {
      EXPECT_EQ(list, c.begins);  // the invalid list holds nothing else
    } else {
      EXPECT_EQ(list.substr(list.size() - c.lastRow.size()), c.lastRow);
    }
  }
}

// The window lists in its user's language: with other words, a list differs
// from the French one by those words alone, wherever they stand.
TEST(ResultList, OtherWordsReplaceTheFrenchOnesAndNothingElse) {
  const ResultListWords french;
  ResultListWords other;
  // Each pair joins a word of the replacement set with its French default, so the test can map
  // markers back.
  std::vector<std::pair<std::string*, const std::string*>> words = {
      {&other.focalLength, &french.focalLength},
      {&other.fullField, &french.fullField},
      {&other.secondaryOffset, &french.secondaryOffset},
      {&other.obstruction, &french.obstruction},
      {&other.offset, &french.offset},
      {&other.illumination, &french.illumination},
      {&other.magLoss, &french.magLoss},
      {&other.physicalModel, &french.physicalModel},
  };
  // Each word becomes a distinct marker such as "<0>" or "<1>". This lets every place a word
  // appears be found and swapped back.
  for (std::size_t i = 0; i < words.size(); ++i) *words[i].first = "<" + std::to_string(i) + ">";
  struct Case {
    const char* name;
    void (*change)(TelescopeConfig&);
    IlluminationModel model;
  } cases[] = {
      {"defaults", [](TelescopeConfig&) {}, EvaluateIllumination},
      {"corrector on", [](TelescopeConfig& c) { c.correctorEnabled = 1; }, EvaluateIllumination},
      {"physical model", [](TelescopeConfig& c) { c.correctorEnabled = 1; }, PhysicalIllumination},
      {"invalid field", [](TelescopeConfig& c) { c.secondaryDiameter = 50; }, EvaluateIllumination},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TelescopeConfig config = StartupDefaults();
    c.change(config);
    const ComputedResult inFrench = ComputeResult(config, {}, c.model);
    const ComputedResult inOther = ComputeResult(config, {}, c.model, other);
    std::string list = inOther.listText;
    for (const auto& [placeholder, frenchWord] : words) {
      // The search goes on from the start of the inserted French word.
      for (std::size_t at = list.find(*placeholder); at != std::string::npos;
           at = list.find(*placeholder, at)) {
        list.replace(at, placeholder->size(), *frenchWord);
      }
    }
    // Once the markers are swapped back, the list must match the French one. The next check
    // requires at least one marker to have shown up, so the words are really used.
    EXPECT_EQ(list, inFrench.listText);
    EXPECT_NE(inOther.listText, inFrench.listText);
  }
}

TEST(ResultList, NoLightShows99Magnitudes) {
  TelescopeConfig config = StartupDefaults();
  config.secondaryDiameter = 50;
  // A 50 mm secondary leaves the centre unlit. The row shows 0.0 % and a loss capped at 99.00
  // instead of an infinite magnitude.
  const ResultTable table = ComputeResult(config).table;
  EXPECT_EQ(table.rows[0].illuminationText, "  0.0");
  EXPECT_EQ(table.rows[0].magLossText, "99.00");
}

TEST(Sampling, RowCountFollowsTheHalfDiagonalRoundedUp) {
  struct Case {
    double diagonal;
    int rows;
  } cases[] = {{0, 1},  {43.3, 23}, {44, 23},   {45, 24},     {-1, 2},    {-3, 1},
               {-4, 0}, {198, 100}, {200, 100}, {1e300, 100}, {inf, 100}, {nan, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diagonal);
    TelescopeConfig config = StartupDefaults();
    config.sensorDiagonal = c.diagonal;
    const ResultTable table = ComputeResult(config).table;
    EXPECT_EQ(table.rowCount, c.rows);
    // At the 100-row cap the last row is offset 99.
    if (c.rows == 100) {
      EXPECT_EQ(table.rows[99].offsetText, "  99");
    }
  }
}

// A run that samples nothing has no full-field value of its own: it keeps the
// one it was given, judges validity by it, and keeps the arc-minutes too when
// the list does not show the field.
TEST(ResultList, ARunWithoutSamplesKeepsTheFieldItWasGiven) {
  TelescopeConfig config = StartupDefaults();
  // A diagonal of -4 samples no row, so the values of the table given as before are the only
  // full-field values the run has.
  config.sensorDiagonal = -4;
  ResultTable before;
  before.fullFieldDiameter = 12.5;
  before.fullFieldArcmin = 1.25;
  const ComputedResult run = ComputeResult(config, before);
  EXPECT_EQ(run.table.rowCount, 0);
  EXPECT_EQ(run.table.fullFieldDiameter, 12.5);
  // The arc-minutes are not kept at 1.25. They are derived again from the kept 12.5 mm through
  // FieldArcmin with 1809.
  EXPECT_EQ(run.table.fullFieldArcmin, FieldArcmin(12.5, 1809));
  EXPECT_NE(run.listText.find(" 12.5 mm\r\n"), std::string::npos);

  before.fullFieldDiameter = -1;  // an invalid field: the list says so, nothing else changes
  const ComputedResult invalid = ComputeResult(config, before);
  EXPECT_EQ(invalid.listText, "\r\nChamp pleine lumiere < 0\r\n");
  EXPECT_EQ(invalid.table.fullFieldDiameter, -1);
  // An invalid field leaves the arc-minutes given in before untouched.
  EXPECT_EQ(invalid.table.fullFieldArcmin, 1.25);
}

TEST(SecondaryOffset, DefaultMirror) {
  // These arguments give the 5.16 mm offset that the default list prints.
  EXPECT_NEAR(SecondaryOffset(402, 1809, 102, 350), 5.16, 0.005);
}

// Hostile configurations run through the whole computation: under the
// sanitizers this proves no undefined behaviour; the list stays bounded.
TEST(ResultList, HostileConfigurationsStayBounded) {
  // Each value is placed in each of the six fields in turn, with the focuser, corrector, filter
  // and obstruction all on.
  const double values[] = {0, -1, -1e308, 1e308, nan, inf, -inf, 1809};
  for (double v : values) {
    for (int field = 0; field < 6; ++field) {
      SCOPED_TRACE(testing::Message() << "value " << v << " field " << field);
      TelescopeConfig config = StartupDefaults();
      config.focuserEnabled = config.correctorEnabled = config.filterEnabled = 1;
      config.obstructionEnabled = 1;
      double* targets[] = {&config.primaryDiameter,   &config.primaryFocalLength,
                           &config.secondaryDiameter, &config.correctorMagnification,
                           &config.correctorShift,    &config.sensorDiagonal};
      *targets[field] = v;
      // For this one combination the diagonal is set to 1000 instead, a positive value that the
      // row cap must still bound.
      if (field == 5 && v == 1809) config.sensorDiagonal = 1000;
      const ComputedResult run = ComputeResult(config);
      const ResultTable& table = run.table;
      const std::string& list = run.listText;
      // Whatever the input, the row count stays within ResultCapacity, the list under 4000 bytes
      // and every cell under 25 characters.
      EXPECT_LE(table.rowCount, ResultCapacity);
      EXPECT_LT(list.size(), 4000u);
      for (int i = 0; i < table.rowCount; ++i) {
        EXPECT_LE(table.rows[i].illuminationText.size(), 24u);
        EXPECT_LE(table.rows[i].magLossText.size(), 24u);
      }
    }
  }
}

}  // namespace
}  // namespace ombrelune
