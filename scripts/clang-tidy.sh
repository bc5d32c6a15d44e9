#!/usr/bin/env bash
# Static analysis: clang-tidy, with the checks of .clang-tidy, over every file
# under src/ that the build compiles (new folders included: the list comes from
# the build's compile_commands.json), and over the headers under src/ they
# include. Any finding fails the script. test.sh and CI run it on the test
# preset's build folder; give another one as the first argument.
#   TIDY_JOBS  files checked at the same time (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="${1:-build/test}"
jobs="${TIDY_JOBS:-$(nproc)}"
[ -f "$build/compile_commands.json" ] ||
  { echo "no $build/compile_commands.json: configure that build first" >&2; exit 1; }

# The generated files of the build folder (moc output, configured headers) are
# not ours to tidy; files outside src/ (tests, fuzz targets, tools) are left out.
mapfile -t files < <(sed -n 's|^  "file": "\(.*\)",\{0,1\}$|\1|p' "$build/compile_commands.json" |
  grep "^$root/src/" | sort -u)
((${#files[@]})) || { echo "no source file of src/ in $build/compile_commands.json" >&2; exit 1; }
echo "clang-tidy: ${#files[@]} files of src/, $jobs at a time"

# The compile commands are GCC's: a warning option clang does not know is no
# finding, and compiler warnings (-Werror) are the compilers' business, not
# this step's.
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --header-filter="^$root/src/" \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error \
    2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2) || status=$?
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (checks in .clang-tidy)" >&2
  exit 1
fi
echo "clang-tidy: no finding"
