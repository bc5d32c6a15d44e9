// The measurement of a flat, per pixel: reading a 16-bit camera flat through
// cfitsio, the 2 x 2 sums, the block medians and the fit. Goal: a 26 Mpx flat
// in 0.5 s as a whole process, so well under 20 ns per pixel here.
#include <benchmark/benchmark.h>
#include <fitsio.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "flat/flat_measure.h"
#include "optics/illumination.h"

namespace ombrelune {
namespace {

// A 16-bit flat of an APS-C sensor at 3.76 um (6248 x 4176, the size of a
// common astronomy camera) with the default telescope's vignetting, an offset
// and a little noise, written once for all the runs.
std::string CameraFlat(long width, long height) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ombrelune_flat_bench_" + std::to_string(width) + ".fits"))
                               .string();
  std::filesystem::remove(path);
  TelescopeConfig config = StartupDefaults();
  config.correctorEnabled = 0;
  const double centre = EvaluateIllumination(config, 0).best;
  int status = 0;
  fitsfile* file = nullptr;
  fits_create_diskfile(&file, path.c_str(), &status);
  long axes[2] = {width, height};
  fits_create_img(file, USHORT_IMG, 2, axes, &status);
  std::vector<std::uint16_t> row(static_cast<std::size_t>(width));
  std::uint64_t state = 88172645463325252ULL;
  const double pitch = 0.00376;
  for (long j = 0; j < height && status == 0; ++j) {
    for (long i = 0; i < width; ++i) {
      const double r =
          std::hypot((i + 0.5 - width / 2.0) * pitch, (j + 0.5 - height / 2.0) * pitch);
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      const double noise = static_cast<double>(state >> 53) / 2048.0 * 400 - 200;
      const double v = 500 + 40000 * EvaluateIllumination(config, r).best / centre + noise;
      row[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
    }
    long first[2] = {1, j + 1};
    fits_write_pix(file, TUSHORT, first, width, row.data(), &status);
  }
  fits_close_file(file, &status);
  return path;
}

void MeasureCameraFlat(benchmark::State& state) {
  const long width = state.range(0);
  const long height = state.range(1);
  const std::string path = CameraFlat(width, height);
  FlatOptions options;
  options.pixelSizeUm = 3.76;
  options.offsetAdu = 500;
  for (auto _ : state) {
    FlatMeasurement flat;
    FlatFailure failure;
    if (!MeasureFlat(path, options, flat, failure)) state.SkipWithError("the flat was not read");
    benchmark::DoNotOptimize(flat.fit.centreX);
  }
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  // Seconds per pixel, shown with an SI prefix ("12n" is 12 ns).
  state.counters["time_per_pixel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * pixels,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove(path);
}
BENCHMARK(MeasureCameraFlat)
    ->Args({6248, 4176})
    ->Args({9576, 6388})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace ombrelune
