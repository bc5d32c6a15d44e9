#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs every fuzz
# target for a bounded time, starting from its seed corpus in fuzz/corpus/.
# A crash, a leak, undefined behaviour, a failed property or an input that runs
# longer than 10 s fails the script; the input is saved under
# build/fuzz/findings/<target>/. The seed corpus itself is never written: new
# inputs go to build/fuzz/corpus/<target>/.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_JOBS     targets run at the same time (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
targets=()
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  # A target whose library is not there yet is not built; skip only those.
  if [ -x "$build/fuzz/$name" ]; then targets+=("$name"); fi
done
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  [ -d "fuzz/corpus/$name" ] || { echo "no seed corpus for $name" >&2; exit 1; }
done

# cfitsio asks malloc for whatever a damaged header announces and copes with
# the NULL that malloc returns for an impossible size, as it does outside the
# sanitizer; our own code allocates through operator new, which then throws
# and still stops the run.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name="$1"
  local findings="$build/findings/$name" corpus="$build/corpus/$name" log="$build/findings/$name.log"
  mkdir -p "$findings" "$corpus"
  # -timeout: libFuzzer's own limit per input is 1200 s; a hang is a finding.
  if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$name" \
      >"$log" 2>&1; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions" \
         "in ${seconds} s, no finding"
  else
    echo "$name: FINDING (log: $log)"
    tail -n 40 "$log"
    return 1
  fi
}

failed=0
pids=()
names=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if ((${#pids[@]} >= jobs)); then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
