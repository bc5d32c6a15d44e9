#include "report/report_options.h"

#include <charconv>
#include <cmath>

#include "optics/rounding.h"

namespace ombrelune::report {

namespace {

// A whole argument as a finite double, full stop as separator whatever the
// locale. Sets `error` and returns nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text, std::string_view what,
                                  std::string& error) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    error = std::string(what) + " is not a number: '" + std::string(text) + "'";
    return std::nullopt;
  }
  if (!std::isfinite(value)) {
    error = std::string(what) + " must be finite, not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return value;
}

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (value < 1 || value > MaxImageSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SweepRange> ParseSweep(std::string_view text, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = "--sweep must read FIELD=FROM:TO:STEP, not '" + std::string(text) + "'";
    return std::nullopt;
  }
  SweepRange range;
  range.field = FindField(text.substr(0, eq));
  if (!range.field) {
    error = "unknown field '" + std::string(text.substr(0, eq)) + "'";
    return std::nullopt;
  }
  const std::string_view bounds = text.substr(eq + 1);
  const size_t c1 = bounds.find(':');
  const size_t c2 = c1 == std::string_view::npos ? c1 : bounds.find(':', c1 + 1);
  if (c2 == std::string_view::npos || bounds.find(':', c2 + 1) != std::string_view::npos) {
    error = "--sweep must read FIELD=FROM:TO:STEP, not '" + std::string(text) + "'";
    return std::nullopt;
  }
  const auto from = ParseNumber(bounds.substr(0, c1), "FROM", error);
  if (!from) return std::nullopt;
  const auto to = ParseNumber(bounds.substr(c1 + 1, c2 - c1 - 1), "TO", error);
  if (!to) return std::nullopt;
  const auto step = ParseNumber(bounds.substr(c2 + 1), "STEP", error);
  if (!step) return std::nullopt;
  if (*step == 0) {
    error = "STEP must not be 0";
    return std::nullopt;
  }
  // The small allowance keeps TO itself in the range when (TO - FROM) / STEP
  // comes out a hair below a whole number.
  const double q = (*to - *from) / *step + 1e-9;
  if (!(q >= 0)) {
    error = "STEP goes away from TO: no value in the range";
    return std::nullopt;
  }
  if (!(q < MaxSweepRows)) {
    error = "the range has more than " + std::to_string(MaxSweepRows) + " values";
    return std::nullopt;
  }
  range.from = *from;
  range.to = *to;
  range.step = *step;
  range.count = TruncToInt(std::floor(q)) + 1;
  return range;
}

std::optional<ImageSize> ParseSize(std::string_view text, std::string& error) {
  const size_t x = text.find('x');
  std::optional<int> w, h;
  if (x != std::string_view::npos) {
    w = ParseSide(text.substr(0, x));
    h = ParseSide(text.substr(x + 1));
  }
  if (!w || !h) {
    error = "--size must read WxH with each side from 1 to " + std::to_string(MaxImageSide) +
            ", not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return ImageSize{*w, *h};
}

namespace {

// Each option of the command line: its name (and a short alias), whether it
// takes a value (the next argument, whatever it holds), and how it stores that
// value in the record, refusing it with a one-line error. A new option is one
// row here, its line in the help text, and, if it goes with or against other
// options, a check in CheckCombinations.
struct OptionRow {
  const char* name;
  const char* alias;  // nullptr: none
  bool takesValue;
  // Stores the value (empty for an option without one); false when refused,
  // with `error` set.
  bool (*store)(Options& o, const std::string& value, std::string& error);
};

template <bool Options::*flag>
bool SetFlag(Options& o, const std::string& /*value*/, std::string& /*error*/) {
  o.*flag = true;
  return true;
}

bool StoreImagePath(std::string& path, const char* option, const std::string& value,
                    std::string& error) {
  path = value;
  if (value.empty()) error = std::string("option ") + option + " needs a file name";
  return !value.empty();
}

constexpr OptionRow kOptions[] = {
    {"--help", "-h", false, &SetFlag<&Options::help>},
    {"--version", nullptr, false, &SetFlag<&Options::version>},
    {"--raw", nullptr, false, &SetFlag<&Options::raw>},
    {"--list", nullptr, false, &SetFlag<&Options::list>},
    {"--save-text", nullptr, false, &SetFlag<&Options::saveText>},
    {"--curve", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       return StoreImagePath(o.curvePath, "--curve", v, error);
     }},
    {"--map", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       return StoreImagePath(o.mapPath, "--map", v, error);
     }},
    {"--size", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.size = ParseSize(v, error);
       return o.size.has_value();
     }},
    {"--sweep", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.sweep = ParseSweep(v, error);
       return o.sweep.has_value();
     }},
    {"--solve", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.solve = FindApertureByDiameter(v);
       if (o.solve == nullptr) {
         error =
             "--solve takes secondaryDiameter, focuserDiameter, correctorDiameter or "
             "filterDiameter, not '" +
             v + "'";
       }
       return o.solve != nullptr;
     }},
    {"--full-field", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.fullField = ParseNumber(v, "--full-field", error);
       if (!o.fullField) return false;
       if (!(*o.fullField > 0)) error = "--full-field must be greater than 0";
       return *o.fullField > 0;
     }},
    {"--flat", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       return StoreImagePath(o.flatPath, "--flat", v, error);
     }},
    {"--offset", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.offsetAdu = ParseNumber(v, "--offset", error);
       return o.offsetAdu.has_value();
     }},
    {"--pixel-size", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.pixelSizeUm = ParseNumber(v, "--pixel-size", error);
       if (!o.pixelSizeUm) return false;
       if (!(*o.pixelSizeUm > 0 && *o.pixelSizeUm < 1000)) {
         error = "--pixel-size must be above 0 and under 1000 um";
         return false;
       }
       return true;
     }},
    {"--fit", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       o.fit = FindFittableField(v);
       if (!o.fit) {
         error =
             "--fit takes secondaryDiameter, focuserDiameter, correctorDiameter, "
             "filterDiameter, secondaryToFocus, focuserToFocus, correctorToFocus or "
             "filterToFocus, not '" +
             v + "'";
       }
       return o.fit.has_value();
     }},
    {"--flat-out", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       return StoreImagePath(o.flatOutPath, "--flat-out", v, error);
     }},
    {"--plot", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       return StoreImagePath(o.plotPath, "--plot", v, error);
     }},
    {"--model", nullptr, true,
     [](Options& o, const std::string& v, std::string& error) {
       if (v == "window") {
         o.model = Model::Window;
       } else if (v == "exact") {
         o.model = Model::Exact;
       } else if (v == "physical") {
         o.model = Model::Physical;
       } else {
         error = "--model takes window, exact or physical, not '" + v + "'";
         return false;
       }
       return true;
     }},
};

const OptionRow* FindOption(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.name || (row.alias != nullptr && arg == row.alias)) return &row;
  }
  return nullptr;
}

// The configuration file, once.
bool StoreConfigPath(Options& o, const std::string& arg, std::string& error) {
  if (arg.empty()) {
    error = "an empty file name";
    return false;
  }
  // Several only for a chart: whether one is asked is known at the end.
  (o.configPath.empty() ? o.configPath : o.moreConfigPaths.emplace_back()) = arg;
  return true;
}

// What each option needs of the others, and what they exclude, once every
// argument has been read: one place for every rule between options.
bool CheckCombinations(const Options& o, std::string& error) {
  if (o.help || o.version) return true;  // nothing else is done
  const bool image = !o.curvePath.empty() || !o.mapPath.empty();
  const bool plot = !o.plotPath.empty();
  const bool flat = !o.flatPath.empty();
  const bool flatOut = !o.flatOutPath.empty();
  // The outputs that fill standard output or stand on their own.
  const int outputs = int(o.saveText) + int(o.sweep.has_value()) + int(o.solve != nullptr) +
                      int(flat && !plot) + int(flatOut) + int(plot);
  std::string why;
  if (o.configPath.empty()) {
    why = "no configuration file given (see --help)";
  } else if (!o.moreConfigPaths.empty() && !plot) {
    why = "one configuration file only, not also '" + o.moreConfigPaths.front() + "'";
  } else if (int(o.saveText) + int(o.sweep.has_value()) + int(o.solve != nullptr) > 1) {
    why = "--save-text, --sweep and --solve each fill the output: choose one";
  } else if (outputs > 1) {
    why =
        "--save-text, --sweep, --solve, --flat, --flat-out and --plot each make the output: "
        "choose one (--plot takes --flat)";
  } else if ((flat || flatOut || plot) && (image || o.list || o.raw)) {
    why = "--flat, --flat-out and --plot go with neither --curve, --map, --list nor --raw";
  } else if (o.fit && !flat) {
    why = "--fit needs --flat FLAT";
  } else if (o.fit && plot) {
    why = "--fit goes with --flat alone, not with --plot";
  } else if (o.offsetAdu && !flat) {
    why = "--offset goes with --flat";
  } else if (o.pixelSizeUm && !flat && !flatOut) {
    why = "--pixel-size goes with --flat or --flat-out";
  } else if (flatOut && !o.pixelSizeUm) {
    why = "--flat-out needs --pixel-size UM";
  } else if (image && !o.size) {
    why = "--curve and --map need --size WxH";
  } else if (o.size && !image && !plot) {
    why = "--size without --curve, --map or --plot";
  } else if (o.solve && !o.fullField) {
    why = "--solve needs --full-field MM";
  } else if (o.fullField && !o.solve) {
    why = "--full-field goes with --solve FIELD";
  } else if (o.list && (o.saveText || o.sweep)) {
    why = "--list goes with neither --save-text nor --sweep, which print no list";
  }
  if (why.empty()) return true;
  error = why;
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(std::span<const std::string> args, std::string& error) {
  Options o;
  bool optionsEnded = false;  // after "--" every argument is a file name
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is a file name, as it always was.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      if (!StoreConfigPath(o, a, error)) return std::nullopt;
      continue;
    }
    const OptionRow* row = FindOption(a);
    if (row == nullptr) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    if (row->takesValue && i + 1 >= args.size()) {
      error = "option " + a + " needs a value";
      return std::nullopt;
    }
    static const std::string kNoValue;
    const std::string& value = row->takesValue ? args[++i] : kNoValue;
    if (!row->store(o, value, error)) return std::nullopt;
  }
  if (!CheckCombinations(o, error)) return std::nullopt;
  return o;
}

}  // namespace ombrelune::report
