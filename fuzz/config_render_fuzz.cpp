// "Charger" with any file, then what the window does next: the computation,
// the curve and the map of a small drawing frame, and a save of the result;
// the exact and physical models on the same configuration.
// The first three bytes choose the frame (W and H from 0 to 64) and the
// display mode; the rest is the file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "display/result_display.h"
#include "fuzz_check.h"
#include "model_calls.h"
#include "optics/exact_model.h"
#include "optics/physical_model.h"
#include "optics/result_table.h"
#include "storage/config_text_file.h"
#include "storage/text_lines.h"
#include "text_pieces.h"

using namespace ombrelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int width = data[0] % 65;
  const int height = data[1] % 65;
  const auto mode = static_cast<DisplayMode>(data[2] % 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);

  TelescopeConfig config = StartupDefaults();
  std::string corrector = "Televue Paracorr", sensor = "24x36";
  ApplyConfigLines(fuzz::TextPieces(bytes, ConfigParameterLines), config, corrector, sensor);

  ResultTable table;
  fuzz::Compute(config, table);
  // The models that combine the apertures otherwise: a fraction of the light,
  // whatever the file holds.
  for (const double r : {0.0, 1.0, config.sensorDiagonal / 2, config.sensorDiagonal}) {
    const double exact = ExactIllumination(config, r).best;
    const double physical = PhysicalIllumination(config, r).best;
    FUZZ_CHECK(exact >= 0 && exact <= 1 && physical >= 0 && physical <= 1);
  }
  // A frame without area is an empty image.
  const bool empty = width == 0 || height == 0;
  const Canvas canvas = fuzz::Render(mode, width, height, config, table);
  FUZZ_CHECK(mode == DisplayMode::List || canvas.Width() == (empty ? 0 : width));
  const Canvas curve = fuzz::Render(DisplayMode::Curve, width, height, config, table);
  const Canvas map = fuzz::Render(DisplayMode::Map, width, height, config, table);
  FUZZ_CHECK(curve.Height() == (empty ? 0 : height) && map.Height() == curve.Height());
  FormatConfigFile(config, corrector, sensor, table);
  return 0;
}
