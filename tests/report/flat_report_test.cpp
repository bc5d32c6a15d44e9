// ombrelune-report's flat frames: the predicted flat written and measured
// back, the report's lines as scripts read them, --fit, the chart, and every
// new error with its status.
#include <gtest/gtest.h>

#include <QImage>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "../storage/test_files.h"
#include "report/report.h"
#include "run_report.h"
#include "test_fits.h"

namespace ombrelune::report {
namespace {

// The numbers of a line, read with a full stop whatever the locale (the tests
// also run under fr_FR, where sscanf would stop at the point).
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end) {
    double value = 0;
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec == std::errc()) {
      numbers.push_back(value);
      p = next;
    } else {
      ++p;
    }
  }
  return numbers;
}

// The built-in configuration with the drawtube on (44 mm at 101 mm): on its
// 24 x 36 sensor the drawtube darkens the corners.
std::string DrawtubeConfig(const test::TempDir& dir, const char* diameter = "44.000000") {
  return WriteConfig(dir, std::string("drawtube_") + diameter + ".txt",
                     {{7, "1            # calcul ombrelune du porte oculaire"},
                      {8, std::string(diameter) + "   # diametre interne tube porte oculaire"}});
}

// The predicted flat, measured back, gives back the prediction: every row
// within 0.1 % and the centre within 0.01 mm.
TEST(FlatReport, PredictedFlatMeasuresAsPredicted) {
  const test::TempDir dir;
  const std::string config = DrawtubeConfig(dir);
  const std::string flat = dir.File("predicted.fits");
  const Outcome written = Report({"--flat-out", flat, "--pixel-size", "24", config});
  ASSERT_EQ(written.status, Done) << written.err;
  EXPECT_EQ(written.out, "");

  const Outcome o = Report({"--flat", flat, config});
  ASSERT_EQ(o.status, Done) << o.err;
  const std::vector<std::string> lines = Lines(o.out);
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines[0], "flat: predicted.fits");
  EXPECT_EQ(lines[1], "image: 1500 x 1000 pixels, 24.00 um (XPIXSZ), 32-bit float, 1 plane");
  EXPECT_EQ(lines[2], "centre: +0.00 +0.00 mm");
  EXPECT_EQ(lines[3], "centre separable: yes");
  EXPECT_EQ(lines[4], "gradient: 0.00 % per 10 mm");
  EXPECT_EQ(lines[6], "limiting stop: focuser");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "offset(mm)  measured(%)  predicted(%)");
  ASSERT_EQ(lines[5].rfind("fully illuminated diameter: ", 0), 0u);
  const std::vector<double> field = Numbers(lines[5]);
  ASSERT_EQ(field.size(), 2u) << lines[5];
  EXPECT_NEAR(field[0], field[1], 0.1);
  // One row per whole mm up to the half-diagonal (21.6 mm).
  ASSERT_EQ(lines.size(), 9u + 22u);
  for (std::size_t k = 9; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const std::vector<double> row = Numbers(lines[k]);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0], static_cast<double>(k) - 9);
    EXPECT_NEAR(row[1], row[2], 0.1);
  }
  EXPECT_EQ(lines[9], "   0        100.0        100.0");
}

TEST(FlatReport, FitFindsTheDrawtubeThatMadeTheFlat) {
  const test::TempDir dir;
  const std::string flat = dir.File("flat44.fits");
  ASSERT_EQ(Report({"--flat-out", flat, "--pixel-size", "24", DrawtubeConfig(dir)}).status, Done);
  // The flat of a 44 mm drawtube, compared with a configuration that says 50.8.
  const Outcome o =
      Report({"--fit", "focuserDiameter", "--flat", flat, DrawtubeConfig(dir, "50.800000")});
  ASSERT_EQ(o.status, Done) << o.err;
  const std::vector<std::string> lines = Lines(o.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "focuserDiameter = 44.0 mm");
  ASSERT_EQ(lines[1].rfind("residual: ", 0), 0u);
  ASSERT_EQ(Numbers(lines[1]).size(), 1u) << lines[1];
  EXPECT_LT(Numbers(lines[1])[0], 0.05) << "the flat is the 44 mm drawtube's own prediction";
  EXPECT_EQ(lines[2], "flat: flat44.fits");
}

TEST(FlatReport, ChartOfConfigurationsAndFlat) {
  const test::TempDir dir;
  const std::string narrow = DrawtubeConfig(dir);
  const std::string wide = DrawtubeConfig(dir, "50.800000");
  const std::string flat = dir.File("flat.fits");
  ASSERT_EQ(Report({"--flat-out", flat, "--pixel-size", "24", narrow}).status, Done);

  const std::string png = dir.File("chart.png");
  const Outcome o = Report({"--plot", png, narrow, wide, "--flat", flat});
  ASSERT_EQ(o.status, Done) << o.err;
  EXPECT_EQ(o.out, "");
  const QImage image(QString::fromStdString(png));
  ASSERT_EQ(image.size(), QSize(800, 500));
  // Both configurations' colours and the flat's red are on the chart.
  int blue = 0, green = 0, red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      blue += c == QColor(0, 90, 200);
      green += c == QColor(0, 140, 60);
      red += c == QColor(220, 0, 0);
    }
  }
  EXPECT_GT(blue, 20);
  EXPECT_GT(green, 100);
  EXPECT_GT(red, 100);

  const std::string svg = dir.File("chart.svg");
  ASSERT_EQ(Report({"--plot", svg, "--size", "400x300", narrow}).status, Done);
  const std::string text = test::ReadBytes(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("Offset (mm)"), std::string::npos);
  EXPECT_NE(text.find("drawtube_44.000000.txt"), std::string::npos);
}

// The frame type is a hint, never a gate: a flat saved as a light is
// measured, with a warning.
TEST(FlatReport, AFrameThatCallsItselfALightIsMeasuredWithAWarning) {
  const test::TempDir dir;
  testing::FitsImage image;
  image.bitpix = 16;
  image.width = 128;
  image.height = 128;
  image.values.assign(128 * 128, 1000);
  image.cards.push_back({"IMAGETYP", std::string("Light Frame"), ""});
  const std::string light = dir.File("light.fits");
  testing::WriteFits(light, image);
  const Outcome o = Report({"--flat", light, "--pixel-size", "20", DrawtubeConfig(dir)});
  EXPECT_EQ(o.status, Done);
  EXPECT_EQ(o.err, "ombrelune-report: warning: '" + light +
                       "' calls itself a light frame ('Light Frame'), not a flat\n");
  EXPECT_EQ(Lines(o.out)[0], "flat: light.fits");
}

TEST(FlatReport, ErrorsAreOneLineAndPrintNothing) {
  const test::TempDir dir;
  const std::string cfg = DrawtubeConfig(dir);
  const std::string text = dir.File("notes.fits");
  test::WriteBytes(text, "not a flat at all\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--flat", text, cfg}, Failed, "'" + text + "' is not a FITS file"},
      {{"--flat", dir.File("none.fits"), cfg},
       Failed,
       "cannot open '" + dir.File("none.fits") + "': " + std::strerror(ENOENT)},
      {{"--flat-out", dir.File("no/such/out.fits"), "--pixel-size", "24", cfg},
       Failed,
       "cannot write '" + dir.File("no/such/out.fits") + "'"},
      {{"--fit", "primaryDiameter", "--flat", text, cfg},
       Usage,
       "--fit takes secondaryDiameter, focuserDiameter, correctorDiameter, filterDiameter, "
       "secondaryToFocus, focuserToFocus, correctorToFocus or filterToFocus, not "
       "'primaryDiameter'"},
      {{"--fit", "focuserDiameter", cfg}, Usage, "--fit needs --flat FLAT"},
      {{"--flat-out", "o.fits", cfg}, Usage, "--flat-out needs --pixel-size UM"},
      {{"--offset", "100", cfg}, Usage, "--offset goes with --flat"},
      {{"--pixel-size", "0", "--flat", text, cfg},
       Usage,
       "--pixel-size must be above 0 and under 1000 um"},
      {{"--flat", text, "--save-text", cfg},
       Usage,
       "--save-text, --sweep, --solve, --flat, --flat-out and --plot each make the output: "
       "choose one (--plot takes --flat)"},
      {{"--flat", text, "--raw", cfg},
       Usage,
       "--flat, --flat-out and --plot go with neither --curve, --map, --list nor --raw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome o = Report(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, "");
    // A system's or cfitsio's reason may follow the message.
    EXPECT_EQ(o.err.rfind("ombrelune-report: " + c.message, 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line";
  }
}

}  // namespace
}  // namespace ombrelune::report
