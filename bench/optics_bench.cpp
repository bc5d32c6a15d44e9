#include <benchmark/benchmark.h>

#include "optics/exact_model.h"
#include "optics/illumination.h"
#include "optics/physical_model.h"
#include "optics/result_table.h"

namespace ombrelune {
namespace {

TelescopeConfig AllApertures() {
  TelescopeConfig c = StartupDefaults();
  c.focuserEnabled = c.correctorEnabled = c.filterEnabled = 1;
  c.obstructionEnabled = 1;
  return c;
}

TelescopeConfig SecondaryAndFocuser() {
  TelescopeConfig c = StartupDefaults();
  c.focuserEnabled = 1;
  return c;
}

// One evaluation of a model at one offset. With all four apertures, at 22 mm
// every one cuts into the beam and at 2 mm none does; with the secondary and
// the focuser, both cut at 22 mm and neither at 2 mm.
void Evaluation(benchmark::State& state, IlluminationModel model, TelescopeConfig (*train)(),
                double r) {
  const TelescopeConfig config = train();
  double offset = r;
  for (auto _ : state) {
    benchmark::DoNotOptimize(offset);
    benchmark::DoNotOptimize(model(config, offset));
  }
}
BENCHMARK_CAPTURE(Evaluation, window_all_clip, EvaluateIllumination, AllApertures, 22.0)
    ->Name("IlluminationAt/all_clip");
BENCHMARK_CAPTURE(Evaluation, window_none_clip, EvaluateIllumination, AllApertures, 2.0)
    ->Name("IlluminationAt/none_clip");
BENCHMARK_CAPTURE(Evaluation, window_two_clip, EvaluateIllumination, SecondaryAndFocuser, 22.0)
    ->Name("IlluminationAt/two_clip");
BENCHMARK_CAPTURE(Evaluation, window_two_none, EvaluateIllumination, SecondaryAndFocuser, 2.0)
    ->Name("IlluminationAt/two_none");
BENCHMARK_CAPTURE(Evaluation, exact_all_clip, ExactIllumination, AllApertures, 22.0)
    ->Name("ExactIllumination/all_clip");
BENCHMARK_CAPTURE(Evaluation, exact_none_clip, ExactIllumination, AllApertures, 2.0)
    ->Name("ExactIllumination/none_clip");
BENCHMARK_CAPTURE(Evaluation, exact_two_clip, ExactIllumination, SecondaryAndFocuser, 22.0)
    ->Name("ExactIllumination/two_clip");
BENCHMARK_CAPTURE(Evaluation, exact_two_none, ExactIllumination, SecondaryAndFocuser, 2.0)
    ->Name("ExactIllumination/two_none");
BENCHMARK_CAPTURE(Evaluation, physical_all_clip, PhysicalIllumination, AllApertures, 22.0)
    ->Name("PhysicalIllumination/all_clip");
BENCHMARK_CAPTURE(Evaluation, physical_none_clip, PhysicalIllumination, AllApertures, 2.0)
    ->Name("PhysicalIllumination/none_clip");
BENCHMARK_CAPTURE(Evaluation, physical_two_clip, PhysicalIllumination, SecondaryAndFocuser, 22.0)
    ->Name("PhysicalIllumination/two_clip");
BENCHMARK_CAPTURE(Evaluation, physical_two_none, PhysicalIllumination, SecondaryAndFocuser, 2.0)
    ->Name("PhysicalIllumination/two_none");

void ComputeResultDefaults(benchmark::State& state) {
  const TelescopeConfig config = StartupDefaults();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeResult(config));
}
BENCHMARK(ComputeResultDefaults)->Name("ComputeResult/defaults")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ombrelune
