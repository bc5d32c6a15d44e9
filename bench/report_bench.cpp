// ombrelune-report end to end, as a user runs it: a process that loads a
// configuration file and prints a 10000-row sweep. Goal: 0.2 s per run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/config_text_file.h"
#include "storage/held_config.h"

namespace {

// In the system's temporary folder (TMPDIR when set), not a fixed /tmp.
std::string WriteDefaultConfig() {
  std::string path =
      (std::filesystem::temp_directory_path() / "ombrelune_report_bench_XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd < 0) std::abort();
  ombrelune::HeldConfig held = ombrelune::StartupHeldConfig();
  ombrelune::ResultTable table;
  const std::string bytes =
      ombrelune::FormatConfigFile(held.config, held.correctorName, held.sensorName, table);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  close(fd);
  return path;
}

void BM_Sweep10000Rows(benchmark::State& state) {
  const std::string config = WriteDefaultConfig();
  // 50.00, 50.01, ... 149.99: 10000 secondary diameters.
  const std::string command = std::string(OMBRELUNE_REPORT_EXE) +
                              " --sweep secondaryDiameter=50:149.99:0.01 '" + config + "'";
  size_t bytes = 0;
  for (auto _ : state) {
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[1 << 16];
    bytes = 0;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes += n;
    if (pclose(pipe) != 0) state.SkipWithError("ombrelune-report failed");
  }
  state.counters["csv_bytes"] = static_cast<double>(bytes);
  unlink(config.c_str());
}
BENCHMARK(BM_Sweep10000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
