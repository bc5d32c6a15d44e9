#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flat/flat_compare.h"
#include "optics/config_fields.h"
#include "optics/telescope_config.h"

// The command line of ombrelune-report, read into a plain record. Every error
// is one line of text; nothing here touches a file.
namespace ombrelune::report {

enum class Model { Window, Exact, Physical };

// A numeric field of the configuration, named as in TelescopeConfig: the
// fields an edit holds, in the order of the controls' exchange.
using Field = ConfigField;
inline std::span<const Field> NumericFields() {
  return ConfigFields();
}
inline const Field* FindField(std::string_view name) {
  return FindConfigField(name);
}

struct SweepRange {
  const Field* field = nullptr;
  double from = 0;
  double to = 0;
  double step = 0;
  int count = 0;  // floor((to - from) / step + 1e-9) + 1, at most MaxSweepRows
};
inline constexpr int MaxSweepRows = 100000;

struct ImageSize {
  int width = 0;
  int height = 0;
};
inline constexpr int MaxImageSide = 4096;

struct Options {
  bool help = false;
  bool version = false;
  std::string configPath;
  // The configurations after the first: only a chart (--plot) takes several.
  std::vector<std::string> moreConfigPaths;
  bool raw = false;
  bool list = false;  // the result list also when an image is written
  bool saveText = false;
  std::string curvePath;  // empty: no curve
  std::string mapPath;    // empty: no map
  std::optional<ImageSize> size;
  std::optional<SweepRange> sweep;
  const ApertureField* solve = nullptr;  // the stop whose diameter --solve looks for
  std::optional<double> fullField;
  Model model = Model::Window;
  // A flat frame to measure and compare (--flat), with the camera's offset and
  // the pixel size when the file's own are not to be used; what --fit looks
  // for; the predicted flat to write (--flat-out).
  std::string flatPath;
  std::optional<double> offsetAdu;
  std::optional<double> pixelSizeUm;
  std::optional<FittableField> fit;
  std::string flatOutPath;
  // A chart of the configurations' curves and the flat (PNG or SVG).
  std::string plotPath;
};

// Reads the arguments after the program name: options from a table (one row
// each), then the rules between them, checked in one place. "--" ends the
// options: what follows is a file name even if it starts with "-". On an error
// returns nullopt and sets `error` to one line without the program's name or a
// line end.
std::optional<Options> ParseOptions(std::span<const std::string> args, std::string& error);

// "FIELD=FROM:TO:STEP" and "WxH", exposed for their own tests.
std::optional<SweepRange> ParseSweep(std::string_view text, std::string& error);
std::optional<ImageSize> ParseSize(std::string_view text, std::string& error);

}  // namespace ombrelune::report
