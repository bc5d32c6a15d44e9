// ombrelune-report through its main function: the outputs against the window's
// own texts and drawings, sweeps and solves against single runs, and every
// error with its message and status. One test runs the built program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "../storage/test_files.h"
#include "display/result_display.h"
#include "optics/exact_model.h"
#include "optics/number_text.h"
#include "optics/rounding.h"
#include "report/report.h"
#include "run_report.h"
#include "storage/config_text_file.h"
#include "storage/held_config.h"

namespace ombrelune::report {
namespace {

using ::testing::HasSubstr;

// The list the window shows for the built-in configuration: the report lines
// of the example, then the rows of the independently computed saved file
// ("%s        %s        %s" there, "%s\t   %s\t\t   %s" in the list).
std::string DefaultListLf() {
  std::string list =
      "Champ pleine lumiere\n 30.0 mm\n 57.1 '\n\nD\xC3\xA9"
      "calage secondaire:  5.16 mm\nObstruction: 25.4 %\n\nOffset\tIllumination\tPerte mag\n"
      " (mm)\t     (%)\n";
  const std::vector<std::string> file = Lines(test::ReadBytes(kDefaultsFile));
  for (size_t i = 26; i < file.size() && file[i].size() > 1; ++i) {
    std::string row = file[i];
    if (row.back() == '\r') row.pop_back();
    list += row.substr(0, 4) + "\t   " + row.substr(12, 5) + "\t\t   " + row.substr(25, 5) + "\n";
  }
  return list;
}

TEST(Report, DefaultListAndSaveTextByteForByte) {
  const Outcome list = Report({kDefaultsFile});
  ASSERT_EQ(list.status, Done) << list.err;
  EXPECT_EQ(list.out, DefaultListLf());
  EXPECT_THAT(list.out, HasSubstr("  22\t    94.3\t\t    0.06\n"));
  EXPECT_EQ(list.err, "");

  const Outcome raw = Report({"--raw", kDefaultsFile});
  std::string windows = test::Crlf(DefaultListLf());
  windows.replace(windows.find("\xC3\xA9"), 2, "\xE9");
  EXPECT_EQ(raw.out, windows);

  const Outcome save = Report({kDefaultsFile, "--save-text"});
  EXPECT_EQ(save.out, test::ReadBytes(kDefaultsFile));
}

// What the window holds after loading a file is not the file's text: values
// pass through the edits (15 significant digits) and flags through the check
// boxes (a 5 is an unticked box, a 2 a ticked one).
TEST(Report, LoadsAsTheWindowHoldsTheFile) {
  test::TempDir dir;
  // Focuser on with a flag of 5: shown unticked, so off.
  const std::string five = WriteConfig(dir, "five.txt", {{7, "5            # focuser"}});
  EXPECT_THAT(Report({five}).out, HasSubstr("  22\t    94.3\t\t    0.06\n"));
  const std::string two = WriteConfig(dir, "two.txt", {{7, "2            # focuser"}});
  EXPECT_THAT(Report({two}).out, HasSubstr("  22\t    71.4\t"));
  // 17 digits are cut to 15 by the edit, so the saved file shows the edit's value.
  const std::string digits = WriteConfig(dir, "digits.txt", {{4, "102.00000000000001   # d"}});
  HeldConfig held = StartupHeldConfig();
  ASSERT_TRUE(LoadHeldConfig(digits, held));
  EXPECT_EQ(held.config.secondaryDiameter, 102);
  const Outcome save = Report({two, "--save-text"});
  EXPECT_THAT(save.out, HasSubstr("\r\n1            # calcul ombrelune du porte oculaire\r\n"));
}

// The frame's image, decoded from the PNG, against the window's drawing of a
// frame of that size in the state the run leaves.
TEST(Report, ImagesArePixelForPixelTheWindowsDrawing) {
  test::TempDir dir;
  const std::string corrector = WriteConfig(dir, "c.txt", {{7, "1"}, {10, "1"}});
  HeldConfig held = StartupHeldConfig();
  ASSERT_TRUE(LoadHeldConfig(corrector, held));
  const ResultTable table = ComputeResult(held.config).table;
  for (const auto& [mode, option] :
       {std::pair{DisplayMode::Curve, "--curve"}, std::pair{DisplayMode::Map, "--map"}}) {
    for (const auto& [w, h] : {std::pair{61, 47}, std::pair{7, 90}, std::pair{1, 1}}) {
      SCOPED_TRACE(std::string(option) + " " + std::to_string(w) + "x" + std::to_string(h));
      const std::string png = dir.File("frame.png");
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      const Outcome o = Report({corrector, option, png, "--size", size});
      ASSERT_EQ(o.status, Done) << o.err;
      EXPECT_EQ(o.err, "");
      const Canvas expected =
          RenderResultDisplay(mode, w, h, held.config, table.fullFieldDiameter).canvas;
      const QImage image(QString::fromStdString(png), "PNG");
      ASSERT_EQ(image.width(), w);
      ASSERT_EQ(image.height(), h);
      int differing = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) differing += (image.pixel(x, y) != expected.Pixel(x, y));
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(Report, InvalidResultWarnsAndLeavesTheImageUndrawn) {
  test::TempDir dir;
  const std::string invalid = WriteConfig(dir, "bad.txt", {{5, "1809.000000   # tirage"}});
  const std::string png = dir.File("map.png");
  const Outcome o = Report({invalid, "--map", png, "--size", "20x10"});
  EXPECT_EQ(o.status, Done);
  EXPECT_THAT(o.err, HasSubstr("warning: the result is not valid"));
  EXPECT_EQ(o.out, "");  // an image export prints nothing unless asked
  const QImage image(QString::fromStdString(png), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(10, 5), 0xFF000000u);
}

// The map's last pixel, in the sensor's corner, is evaluated after the run; the
// save text must still show the run's state. Focuser alone on a 24 mm diagonal:
// the run ends at 12 mm with no field limit, the corner lies beyond 16 mm where
// the focuser limits the field.
TEST(Report, OutputsStartFromTheRunNotFromEachOther) {
  test::TempDir dir;
  const std::string focuser = WriteConfig(dir, "f.txt", {{3, "0"}, {7, "1"}, {19, "24"}});
  const Outcome o = Report({focuser, "--map", dir.File("m.png"), "--size", "50x50", "--save-text"});
  ASSERT_EQ(o.status, Done) << o.err;
  EXPECT_THAT(o.out, ::testing::EndsWith("  12        100.0         0.00\r\n"));
}

// An image export prints nothing of its own; --list adds the list, and the
// outputs that fill standard output (--save-text, --sweep, --solve) print as
// without an image.
TEST(Report, ImageExportPrintsOnlyWhatIsAskedFor) {
  test::TempDir dir;
  const std::string png = dir.File("c.png");
  const std::vector<std::string> image = {"--curve", png, "--size", "20x10"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), image.begin(), image.end());
    return Report(args);
  };
  const Outcome alone = with({kDefaultsFile});
  ASSERT_EQ(alone.status, Done) << alone.err;
  EXPECT_EQ(alone.out, "");
  EXPECT_EQ(alone.err, "");
  EXPECT_TRUE(test::Exists(png));
  EXPECT_EQ(with({kDefaultsFile, "--list"}).out, DefaultListLf());
  EXPECT_EQ(with({kDefaultsFile, "--list", "--raw"}).out, Report({"--raw", kDefaultsFile}).out);
  EXPECT_EQ(with({kDefaultsFile, "--map", dir.File("m.png"), "--list"}).out, DefaultListLf());
  EXPECT_EQ(with({kDefaultsFile, "--save-text"}).out, test::ReadBytes(kDefaultsFile));
  const std::vector<std::string> sweep = {kDefaultsFile, "--sweep", "primaryDiameter=400:410:5"};
  EXPECT_EQ(with(sweep).out, Report(sweep).out);
  const std::vector<std::string> solve = {kDefaultsFile, "--solve", "secondaryDiameter",
                                          "--full-field", "40"};
  EXPECT_EQ(with(solve).out, Report(solve).out);
  // Without an image --list changes nothing.
  EXPECT_EQ(Report({kDefaultsFile, "--list"}).out, DefaultListLf());
}

// --version names the program and the project's version; "--" ends the
// options, so that a file whose name starts with "-" can be given.
TEST(Report, VersionAndEndOfOptions) {
  const Outcome version = Report({"--version"});
  EXPECT_EQ(version.status, Done);
  EXPECT_EQ(version.out, "ombrelune-report " OMBRELUNE_PACKAGE_VERSION "\n");
  EXPECT_EQ(version.err, "");

  test::TempDir dir;
  test::WriteBytes(dir.File("-x.txt"), test::ReadBytes(kDefaultsFile));
  const std::string dashed = "-x.txt";
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.path());
  const Outcome refused = Report({dashed});
  const Outcome ended = Report({"--", dashed});
  const Outcome after = Report({"--save-text", "--", dashed});
  const Outcome twice = Report({"--", "--", dashed});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(refused.status, Usage);
  EXPECT_EQ(refused.err, "ombrelune-report: unknown option '-x.txt'\n");
  ASSERT_EQ(ended.status, Done) << ended.err;
  EXPECT_EQ(ended.out, DefaultListLf());
  EXPECT_EQ(after.out, test::ReadBytes(kDefaultsFile));
  // After "--" even "--" is a file name.
  EXPECT_EQ(twice.status, Usage);
  EXPECT_EQ(twice.err, "ombrelune-report: one configuration file only, not also '-x.txt'\n");
}

double Cell(const std::string& row, int column) {
  std::istringstream in(row);
  std::string cell;
  for (int i = 0; i <= column; ++i) std::getline(in, cell, ',');
  // ParseLeadingNumber, not std::stod: the tests also run under a
  // decimal-comma locale, and the tool's numbers always have a full stop.
  return cell.empty() ? -1 : ParseLeadingNumber(cell);
}

// The field line and the last row's percentage that a single run lists.
std::pair<std::string, std::string> ListFigures(const std::string& list) {
  const std::vector<std::string> lines = Lines(list);
  std::string field;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == "Champ pleine lumiere") field = lines[i + 1];
  }
  return {field, lines.back().substr(8, 5)};
}

TEST(Report, SweepRowsAgreeWithSingleRuns) {
  test::TempDir dir;
  // Focal length with the corrector and the focuser on: the built-in
  // corrector's shift follows the focal length as in the window.
  const std::string base = WriteConfig(dir, "base.txt", {{7, "1"}, {10, "1"}});
  const Outcome sweep = Report({base, "--sweep", "primaryFocalLength=1500:2100:150"});
  ASSERT_EQ(sweep.status, Done) << sweep.err;
  const std::vector<std::string> rows = Lines(sweep.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0],
            "primaryFocalLength,fullFieldDiameter_mm,fullFieldDiameter_arcmin,"
            "illumination_percent,magnitudeLoss,valid,trainFullField_mm");
  for (int i = 0; i < 5; ++i) {
    const double focal = 1500 + 150 * i;
    SCOPED_TRACE(focal);
    const std::string one =
        WriteConfig(dir, "one.txt",
                    {{7, "1"},
                     {10, "1"},
                     {2, FormatFixed(focal, 6)},
                     {15, FormatFixed(RoundHalfTowardZero(0.01666 * focal), 6)}});
    const auto [field, last] = ListFigures(Report({one}).out);
    EXPECT_EQ(Cell(rows[i + 1], 0), focal);
    EXPECT_EQ(FormatFixed(Cell(rows[i + 1], 1), 1, 5) + " mm", field);
    EXPECT_EQ(FormatFixed(Cell(rows[i + 1], 3), 1, 5), last);
    EXPECT_EQ(Cell(rows[i + 1], 5), 1);
  }

  // Values FROM + i x STEP, TO kept despite rounding; a sensor value derives
  // the others (a diagonal above 100 is capped: the last sampled row is 50).
  const Outcome tenths = Report({base, "--sweep", "sensorDiagonal=0.1:0.3:0.1"});
  EXPECT_EQ(Lines(tenths.out).size(), 4u);
  EXPECT_THAT(Lines(tenths.out)[3], ::testing::StartsWith("0.3,"));
  const Outcome capped = Report({base, "--sweep", "sensorDiagonal=150:150:1"});
  const Outcome hundred = Report({base, "--sweep", "sensorDiagonal=100:100:1"});
  EXPECT_EQ(Lines(capped.out)[1].substr(4), Lines(hundred.out)[1].substr(4));

  // No limit and invalid results leave the field cells empty, never 9999.
  const std::string open = WriteConfig(dir, "open.txt", {{3, "0"}});
  EXPECT_THAT(Report({open, "--sweep", "primaryDiameter=400:400:1"}).out,
              HasSubstr("\n400,,,100.000000,0.000000,1,\n"));
  EXPECT_THAT(Report({base, "--sweep", "secondaryToFocus=1809:1809:1"}).out,
              HasSubstr("\n1809,,,"));
  // A secondary at the primary's own plane, narrower than the mirror, lights
  // no point fully: the train's field is 0 under every model.
  for (const char* model : {"window", "exact", "physical"}) {
    SCOPED_TRACE(model);
    EXPECT_THAT(Report({base, "--model", model, "--sweep", "secondaryToFocus=1809:1809:1"}).out,
                HasSubstr(",0,0.000000\n"));
  }
}

TEST(Report, SolveAnswerIsTheFirstTenthThatReaches) {
  test::TempDir dir;
  const Outcome solve =
      Report({kDefaultsFile, "--solve", "secondaryDiameter", "--full-field", "40"});
  ASSERT_EQ(solve.status, Done) << solve.err;
  const std::vector<std::string> lines = Lines(solve.out);
  ASSERT_THAT(lines[0], ::testing::MatchesRegex("secondaryDiameter = [0-9]+\\.[0-9] mm"));
  const double answer = ParseLeadingNumber(lines[0].substr(20));
  const std::string from = FormatFixed(answer - 0.1, 1);
  const std::string to = FormatFixed(answer, 1);
  const std::vector<std::string> rows = Lines(
      Report({kDefaultsFile, "--sweep", "secondaryDiameter=" + from + ":" + to + ":0.1"}).out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_LT(Cell(rows[1], 1), 40);
  EXPECT_GE(Cell(rows[2], 1), 40);
  // The list that follows is the one at the answer.
  const std::string at = WriteConfig(dir, "at.txt", {{4, to}});
  EXPECT_EQ(solve.out.substr(solve.out.find('\n') + 1), Report({at}).out);

  const Outcome none =
      Report({kDefaultsFile, "--solve", "secondaryDiameter", "--full-field", "1e6"});
  EXPECT_EQ(none.status, Failed);
  EXPECT_EQ(none.err,
            "ombrelune-report: no secondaryDiameter up to 10000.0 mm gives a fully illuminated "
            "field of 1000000 mm\n");
  const Outcome off = Report({kDefaultsFile, "--solve", "focuserDiameter", "--full-field", "30"});
  EXPECT_EQ(off.status, Failed);
  EXPECT_THAT(off.err, HasSubstr("that aperture is off"));
}

TEST(Report, ErrorsAreOneLineWithAStatus) {
  test::TempDir dir;
  const std::string cfg = kDefaultsFile;
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{}, Usage, "no configuration file given (see --help)"},
      {{dir.File("missing.txt")},
       Failed,
       "cannot open '" + dir.File("missing.txt") + "': " + std::strerror(ENOENT)},
      {{dir.path()}, Failed, "'" + dir.path() + "' is a directory, not a configuration file"},
      {{cfg, "--frobnicate"}, Usage, "unknown option '--frobnicate'"},
      {{""}, Usage, "an empty file name"},
      {{cfg, cfg}, Usage, "one configuration file only, not also '" + cfg + "'"},
      {{cfg, "--sweep", "mirror=1:2:1"}, Usage, "unknown field 'mirror'"},
      {{cfg, "--sweep", "sensorAspect=1:2:1"}, Usage, "unknown field 'sensorAspect'"},
      {{cfg, "--sweep", "primaryDiameter=1:2"},
       Usage,
       "--sweep must read FIELD=FROM:TO:STEP, not 'primaryDiameter=1:2'"},
      {{cfg, "--sweep", "primaryDiameter=1:2:0"}, Usage, "STEP must not be 0"},
      {{cfg, "--sweep", "primaryDiameter=1:2:-1"},
       Usage,
       "STEP goes away from TO: no value in the range"},
      {{cfg, "--sweep", "primaryDiameter=nan:2:1"}, Usage, "FROM must be finite, not 'nan'"},
      {{cfg, "--sweep", "primaryDiameter=1:inf:1"}, Usage, "TO must be finite, not 'inf'"},
      {{cfg, "--sweep", "primaryDiameter=1:2:x"}, Usage, "STEP is not a number: 'x'"},
      {{cfg, "--sweep", "primaryDiameter=0:100000:1"},
       Usage,
       "the range has more than 100000 values"},
      {{cfg, "--sweep", "primaryDiameter=1e300:-1e300:-1e-300"},
       Usage,
       "the range has more than 100000 values"},
      {{cfg, "--curve", "c.png"}, Usage, "--curve and --map need --size WxH"},
      {{cfg, "--size", "10x10"}, Usage, "--size without --curve, --map or --plot"},
      {{cfg, "--map", "m.png", "--size", "0x10"},
       Usage,
       "--size must read WxH with each side from 1 to 4096, not '0x10'"},
      {{cfg, "--map", "m.png", "--size", "4097x1"},
       Usage,
       "--size must read WxH with each side from 1 to 4096, not '4097x1'"},
      {{cfg, "--map", "m.png", "--size", "10x"},
       Usage,
       "--size must read WxH with each side from 1 to 4096, not '10x'"},
      {{cfg, "--map"}, Usage, "option --map needs a value"},
      {{cfg, "--solve", "primaryDiameter", "--full-field", "3"},
       Usage,
       "--solve takes secondaryDiameter, focuserDiameter, correctorDiameter or filterDiameter, "
       "not 'primaryDiameter'"},
      {{cfg, "--solve", "secondaryDiameter"}, Usage, "--solve needs --full-field MM"},
      {{cfg, "--full-field", "3"}, Usage, "--full-field goes with --solve FIELD"},
      {{cfg, "--solve", "secondaryDiameter", "--full-field", "-3"},
       Usage,
       "--full-field must be greater than 0"},
      {{cfg, "--sweep", "primaryDiameter=1:2:1", "--save-text"},
       Usage,
       "--save-text, --sweep and --solve each fill the output: choose one"},
      {{cfg, "--model", "best"}, Usage, "--model takes window, exact or physical, not 'best'"},
      {{cfg, "--curve", ""}, Usage, "option --curve needs a file name"},
      {{cfg, "--list", "--save-text"},
       Usage,
       "--list goes with neither --save-text nor --sweep, which print no list"},
      {{"--"}, Usage, "no configuration file given (see --help)"},
      {{"--", ""}, Usage, "an empty file name"},
      {{cfg, "--curve", dir.File("no/such/folder.png"), "--size", "5x5"},
       Failed,
       "cannot write '" + dir.File("no/such/folder.png") + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome o = Report(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, "ombrelune-report: " + c.message + "\n");
  }
}

// The built program itself: arguments, bytes on standard output, status.
TEST(Report, RunsAsAProgram) {
  // Run from an empty folder, which must stay empty: no ombrelune.cfg.
  test::TempDir dir;
  const auto run = [&](const std::string& args, int& status) {
    const std::string command =
        "cd '" + dir.path() + "' && " + OMBRELUNE_REPORT_EXE + " " + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = pclose(pipe);
    return out;
  };
  int status = -1;
  EXPECT_THAT(run("--help", status), HasSubstr("Usage: ombrelune-report"));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run("--version", status), "ombrelune-report " OMBRELUNE_PACKAGE_VERSION "\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run("--save-text " + kDefaultsFile, status), test::ReadBytes(kDefaultsFile));
  EXPECT_EQ(status, 0);
  run("--bogus", status);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_FALSE(test::Exists(dir.File("ombrelune.cfg")));
}

// --model exact changes only the combination, on every output.
TEST(Report, ExactModelOnEveryOutput) {
  test::TempDir dir;
  // Secondary and a 60 mm focuser both clip the corner's beam.
  const std::string both = WriteConfig(dir, "both.txt", {{7, "1"}, {8, "60"}});
  const Outcome window = Report({both, "--sweep", "focuserDiameter=60:60:1"});
  const Outcome exact = Report({both, "--model", "exact", "--sweep", "focuserDiameter=60:60:1"});
  const std::string w = Lines(window.out)[1], e = Lines(exact.out)[1];
  EXPECT_EQ(Cell(e, 1), Cell(w, 1));  // the field stays the window's
  EXPECT_LT(Cell(e, 3), Cell(w, 3) - 0.1);
  EXPECT_NE(Report({both, "--model", "exact"}).out, Report({both}).out);

  HeldConfig held = StartupHeldConfig();
  ASSERT_TRUE(LoadHeldConfig(both, held));
  const ResultTable table = ComputeResult(held.config, {}, ExactIllumination).table;
  const std::string png = dir.File("curve.png");
  ASSERT_EQ(Report({both, "--model", "exact", "--curve", png, "--size", "80x60"}).status, Done);
  const Canvas expected = RenderResultDisplay(DisplayMode::Curve, 80, 60, held.config,
                                              table.fullFieldDiameter, ExactIllumination)
                              .canvas;
  const QImage image(QString::fromStdString(png), "PNG");
  int differing = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) differing += (image.pixel(x, y) != expected.Pixel(x, y));
  }
  EXPECT_EQ(differing, 0);
}

// A 12" f/4 with a 0.73x reducer (lens 80 mm at 75 mm, shift -28), a 100 mm
// secondary at 250 mm and a 72 mm drawtube at 130 mm.
std::string TwelveInchWithReducer(const test::TempDir& dir) {
  return WriteConfig(dir, "twelve.txt",
                     {{1, "305"},
                      {2, "1199"},
                      {4, "100"},
                      {5, "250"},
                      {7, "1"},
                      {8, "72"},
                      {9, "130"},
                      {10, "1"},
                      {12, "80"},
                      {13, "75"},
                      {14, "0.73"},
                      {15, "-28"}});
}

// The solver looks at the whole train, whatever the sensor: an aperture that
// vignettes only beyond the sensor's corners still narrows the field asked
// for, and a stop that caps the field is named.
TEST(Report, SolverAnswersForTheWholeTrain) {
  test::TempDir dir;
  // An 8" f/4 (secondary 70 mm at 165 mm, drawtube at 100 mm) on an APS-C
  // sensor: a drawtube lights a field of 35 mm from (35 (F - L) + D L) / F =
  // 55.625 mm on; before, the answer depended on the sensor (49.5 mm).
  const std::string eight = WriteConfig(dir, "eight.txt",
                                        {{1, "200"},
                                         {2, "800"},
                                         {4, "70"},
                                         {5, "165"},
                                         {7, "1"},
                                         {9, "100"},
                                         {19, "28.2"},
                                         {20, "23.5"},
                                         {21, "15.6"},
                                         {22, "APS-C"}});
  // Through the 12" f/4's reducer, the drawtube lights G (d F - D L') / (F -
  // L') with L' = 130 + 28, so 30 mm from 75.87 mm on.
  const std::string twelve = TwelveInchWithReducer(dir);
  // The built-in corrector with a 41 mm lens caps the field at
  // 1.15 (41 x 1809 - 402 x 80) / (1809 - 80) = 27.94 mm.
  const std::string capped = WriteConfig(dir, "capped.txt", {{10, "1"}, {12, "41"}});
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string firstLine;
    std::string error;
  } cases[] = {
      {"drawtube of an 8\" f/4, window model",
       {eight, "--solve", "focuserDiameter", "--full-field", "35"},
       "focuserDiameter = 55.7 mm",
       ""},
      {"the same, physical model",
       {eight, "--model", "physical", "--solve", "focuserDiameter", "--full-field", "35"},
       "focuserDiameter = 55.7 mm",
       ""},
      {"drawtube behind a reducer, physical model",
       {twelve, "--model", "physical", "--solve", "focuserDiameter", "--full-field", "30"},
       "focuserDiameter = 75.9 mm",
       ""},
      {"a corrector caps the field",
       {capped, "--solve", "secondaryDiameter", "--full-field", "28"},
       "",
       "no secondaryDiameter gives 28.0 mm: the corrector limits the field to 27.9 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Report(c.args);
    if (c.error.empty()) {
      ASSERT_EQ(o.status, Done) << o.err;
      EXPECT_EQ(Lines(o.out)[0], c.firstLine);
    } else {
      EXPECT_EQ(o.status, Failed);
      EXPECT_EQ(o.err, "ombrelune-report: " + c.error + "\n");
    }
  }
  // The sweep's last column: the train's field, whatever the sensor.
  const std::vector<std::string> rows =
      Lines(Report({eight, "--sweep", "focuserDiameter=55.625:55.625:1"}).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(Cell(rows[1], 6), 35, 1e-6);
}

// The physical model's list says so, and gives the arc-minutes through the
// corrector; with the 12" f/4's reducer, 74.8 % at 22 mm where the window's
// model says 94.8 %.
TEST(Report, PhysicalModelList) {
  test::TempDir dir;
  const std::string twelve = TwelveInchWithReducer(dir);
  const std::vector<std::string> physical = Lines(Report({twelve, "--model", "physical"}).out);
  ASSERT_GT(physical.size(), 30u);
  EXPECT_EQ(physical[0], "Mod\xC3\xA8le physique");
  EXPECT_EQ(physical[1], "");
  EXPECT_EQ(physical.back(), "  22\t    74.8\t\t    0.31");
  EXPECT_EQ(Lines(Report({twelve}).out).back(), "  22\t    94.8\t\t    0.06");
  // The field's arc-minutes over G x F = 875.27 mm.
  const auto field = std::find(physical.begin(), physical.end(), "Champ pleine lumiere");
  ASSERT_NE(field, physical.end());
  const double mm = ParseLeadingNumber(*(field + 1));
  const double arcmin = ParseLeadingNumber(*(field + 2));
  // (The list rounds the diameter to 0.1 mm: 0.2 arc-minute of room.)
  EXPECT_NEAR(arcmin, mm * 57.3 / (0.73 * 1199) * 60, 0.25);
  // Saved, the result says which model made it.
  EXPECT_THAT(Report({twelve, "--model", "physical", "--save-text"}).out,
              HasSubstr("\r\nMod\xE8le physique\r\n"));
}

}  // namespace
}  // namespace ombrelune::report
