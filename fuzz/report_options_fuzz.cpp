// The command line of ombrelune-report: any arguments (the input split at NUL
// bytes) are read without a crash, an undefined conversion or a hang, and what
// is accepted lies within the tool's limits.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "report/report_options.h"

using namespace ombrelune;
using namespace ombrelune::report;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  if (!options->help && !options->version) {
    // The rules between options hold for whatever was accepted.
    FUZZ_CHECK(!options->configPath.empty());
    const bool image = !options->curvePath.empty() || !options->mapPath.empty();
    const bool plot = !options->plotPath.empty();
    // An image needs a size; a size goes with an image or a chart.
    FUZZ_CHECK(!image || options->size.has_value());
    FUZZ_CHECK(!options->size || image || plot);
    FUZZ_CHECK((options->solve != nullptr) == options->fullField.has_value());
    FUZZ_CHECK(!options->fit || !options->flatPath.empty());
    FUZZ_CHECK(options->flatOutPath.empty() || options->pixelSizeUm.has_value());
    FUZZ_CHECK(options->moreConfigPaths.empty() || plot);
  }
  if (options->sweep) {
    FUZZ_CHECK(options->sweep->field != nullptr);
    FUZZ_CHECK(options->sweep->count >= 1 && options->sweep->count <= MaxSweepRows);
    FUZZ_CHECK(options->sweep->step != 0);
  }
  if (options->size) {
    FUZZ_CHECK(options->size->width >= 1 && options->size->width <= MaxImageSide);
    FUZZ_CHECK(options->size->height >= 1 && options->size->height <= MaxImageSide);
  }
  return 0;
}
