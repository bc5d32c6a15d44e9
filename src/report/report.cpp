#include "report/report.h"

#include <algorithm>

#include "optics/number_text.h"
#include "report/flat_commands.h"
#include "report/plot.h"
#include "report/png_file.h"
#include "report/report_options.h"
#include "report/solve.h"
#include "report/study.h"
#include "report/sweep.h"
#include "site/version.h"
#include "storage/config_text_file.h"
#include "storage/cp1252.h"

namespace ombrelune::report {

namespace {

constexpr const char* kHelp =
    "Usage: ombrelune-report [OPTIONS] [--] CONFIG.txt [MORE.txt ...]\n"
    "\n"
    "Loads a configuration text file the way the window's \"Charger\" does, at a\n"
    "first start (built-in values and corrector; no ombrelune.cfg, no catalogue),\n"
    "and prints the result list the window then shows (UTF-8, LF line ends).\n"
    "\n"
    "  --raw                   the list as the window holds it: Windows-1252, CR LF\n"
    "  --save-text             print the bytes \"Sauvegarder\" would write instead\n"
    "  --curve FILE.png        write the curve of a drawing frame of --size\n"
    "  --map FILE.png          write the map of a drawing frame of --size\n"
    "  --size WxH              frame (or chart) size in pixels, each side 1 to 4096\n"
    "  --list                  print the list also when --curve or --map writes an\n"
    "                          image (otherwise an image export prints nothing)\n"
    "  --sweep FIELD=FROM:TO:STEP\n"
    "                          CSV, one row per value FROM + i x STEP (at most\n"
    "                          100000): value, fully illuminated field (mm and\n"
    "                          arc-minutes), illumination (%) and magnitude loss at\n"
    "                          the last sampled offset, valid (1 or 0), and the whole\n"
    "                          train's fully illuminated field whatever the sensor\n"
    "  --solve FIELD --full-field MM\n"
    "                          the smallest FIELD (secondaryDiameter, focuserDiameter,\n"
    "                          correctorDiameter or filterDiameter), to 0.1 mm, with\n"
    "                          which the whole train lights a field of MM mm, whatever\n"
    "                          the sensor, then the list at that value\n"
    "  --model window|exact|physical\n"
    "                          combine the apertures as the window does (the least\n"
    "                          light any one of them lets through, the default),\n"
    "                          exactly (the light that passes all of them), or\n"
    "                          physically (all of them, the corrector as a lens of\n"
    "                          magnification G: the model to trust with a corrector)\n"
    "\n"
    "Flat frames (FITS: plain, .fits.gz, tile-compressed .fits.fz):\n"
    "  --flat FLAT             measure the flat and compare it with the prediction of\n"
    "                          the physical model: centre, gradient of the source,\n"
    "                          fully illuminated diameter, limiting stop, and a table\n"
    "                          of the measured and predicted illumination per mm\n"
    "  --offset ADU            the camera's offset, taken off every pixel first (a\n"
    "                          raw flat carries it; a master flat has none)\n"
    "  --pixel-size UM         the flat's pixel size, binning included; otherwise\n"
    "                          PIXSIZE1 x XBINNING, XPIXSZ, or the sensor width over\n"
    "                          NAXIS1, and the report says which\n"
    "  --fit FIELD             with --flat: the value of FIELD (a diameter or a\n"
    "                          ...ToFocus distance of an aperture that is on), to\n"
    "                          0.1 mm, that best explains the flat, then the report\n"
    "                          for it\n"
    "  --flat-out OUT.fits     write the flat the configuration predicts, at\n"
    "                          --pixel-size UM (32-bit float, 1 at the centre)\n"
    "  --plot OUT.png|OUT.svg  a chart of the curves of every configuration given\n"
    "                          (CONFIG.txt [MORE.txt ...]) and of --flat's measured\n"
    "                          profile, --size WxH (default 800x500)\n"
    "  -h, --help              this text\n"
    "  --version               the program's name and version\n"
    "  --                      the end of the options: what follows is the file\n"
    "                          name, even if it starts with -\n"
    "\n"
    "FIELD names a number of the configuration: primaryDiameter, secondaryDiameter,\n"
    "primaryFocalLength, secondaryToFocus, sensorDiagonal, focuserToFocus,\n"
    "focuserDiameter, correctorDiameter, correctorToFocus, filterToFocus,\n"
    "filterDiameter, sensorWidth, sensorHeight, correctorMagnification,\n"
    "correctorShift. A value is taken as if typed into its edit: the sensor fields\n"
    "derive the others, and primaryFocalLength moves the built-in corrector's shift.\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written, or no value solves;\n"
    "2 a wrong command line.\n";

// CR LF to LF: a terminal's line ends.
std::string WithLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

bool WriteImage(DisplayMode mode, const std::string& path, const Options& o,
                const TelescopeConfig& config, const Run& run, std::string& err) {
  const char* what = mode == DisplayMode::Curve ? "curve" : "map";
  if (!ResultIsValid(config, run.table.fullFieldDiameter)) {
    err += std::string("ombrelune-report: warning: the result is not valid, the ") + what +
           " is left undrawn as in the window\n";
  }
  const Canvas canvas =
      Draw(mode, o.size->width, o.size->height, config, run.table.fullFieldDiameter, o.model);
  if (!WritePng(canvas, path)) {
    err += "ombrelune-report: cannot write '" + path + "'\n";
    return false;
  }
  return true;
}

}  // namespace

int RunReport(std::span<const std::string> args, std::string& out, std::string& err) {
  std::string error;
  const std::optional<Options> parsed = ParseOptions(args, error);
  if (!parsed) {
    err = "ombrelune-report: " + error + "\n";
    return Usage;
  }
  const Options& o = *parsed;
  if (o.help) {
    out = kHelp;
    return Done;
  }
  if (o.version) {
    out = std::string("ombrelune-report ") + ProgramVersion + "\n";
    return Done;
  }

  if (!o.plotPath.empty()) return RunPlotCommand(o, err);
  Study study;
  if (!LoadStudy(o.configPath, o.model, study, error)) {
    err = "ombrelune-report: " + error + "\n";
    return Failed;
  }
  if (!o.flatOutPath.empty()) return RunFlatOutCommand(o, study, err);
  if (!o.flatPath.empty()) return RunFlatCommand(o, study, out, err);

  TelescopeConfig config = study.held.config;
  std::string text;  // UTF-8 with CR LF, converted at the end
  if (o.sweep) {
    text = SweepCsv(study, *o.sweep);
  } else if (o.solve) {
    if (config.*o.solve->enabled == 0) {
      err = std::string("ombrelune-report: --solve ") + o.solve->diameter.name +
            ": that aperture is off in '" + o.configPath + "'\n";
      return Failed;
    }
    const Solution solution = SolveDiameter(study, *o.solve, *o.fullField);
    const std::optional<double>& value = solution.value;
    if (!value) {
      const TrainField& cap = solution.cap;
      // Another stop caps the field below what was asked: name it, since no
      // size of this aperture can help.
      if (cap.limiting != Stop::None && cap.limiting != o.solve->stop &&
          cap.diameter < *o.fullField) {
        err = std::string("ombrelune-report: no ") + o.solve->diameter.name + " gives " +
              FormatFixed(*o.fullField, 1) + " mm: " + StopPhrase(cap.limiting) +
              " limits the field to " + FormatFixed(std::max(0.0, cap.diameter), 1) + " mm\n";
      } else {
        err = std::string("ombrelune-report: no ") + o.solve->diameter.name + " up to " +
              FormatFixed(SolveBound, 1) + " mm gives a fully illuminated field of " +
              FormatFieldValue(*o.fullField) + " mm\n";
      }
      return Failed;
    }
    config = Typed(study, o.solve->diameter, *value);
    text = std::string(o.solve->diameter.name) + " = " + FormatFixed(*value, 1) + " mm\r\n";
  }

  // The run the window makes after loading; every output below starts from
  // the state it leaves.
  const Run run = RunComputation(config, o.model);
  bool written = true;
  if (!o.curvePath.empty()) {
    written &= WriteImage(DisplayMode::Curve, o.curvePath, o, config, run, err);
  }
  if (!o.mapPath.empty()) {
    written &= WriteImage(DisplayMode::Map, o.mapPath, o, config, run, err);
  }

  if (o.saveText) {
    ResultTable table = run.table;
    out = FormatConfigFile(config, study.held.correctorName, study.held.sensorName, table);
  } else {
    // An image export is the output asked for: the list comes with it only
    // when asked (a --solve's answer still prints, list and all).
    const bool image = !o.curvePath.empty() || !o.mapPath.empty();
    if (!o.sweep && (!image || o.list || o.solve)) text += run.list;
    out = o.raw ? Utf8ToCp1252(text) : WithLf(text);
  }
  return written ? Done : Failed;
}

}  // namespace ombrelune::report
