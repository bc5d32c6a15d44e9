#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources with clang-format,
# builds the test preset and runs clang-tidy over src/ (scripts/clang-tidy.sh,
# the checks of .clang-tidy), then runs every test through CTest: under
# AddressSanitizer and UndefinedBehaviorSanitizer (preset test), once in the
# environment's locale and once more under fr_FR.UTF-8, whose decimal comma
# every number of the program must ignore (the second run fails, test
# LocaleRun.DecimalCommaWhenTheRunAsksForIt, if that locale did not take);
# then optimised with -O2 (preset test-release), since the pixel-exact image
# tests must hold for the code as it ships.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${OMBRELUNE_DEPS_DONE:-}" ] || ./scripts/install-deps.sh
. ./scripts/as-invoking-user.sh
find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
./scripts/clang-tidy.sh build/test
ctest --preset test -j "$(nproc)"
echo "--- the same tests under LC_ALL=fr_FR.UTF-8"
LC_ALL=fr_FR.UTF-8 OMBRELUNE_EXPECT_DECIMAL_COMMA=1 ctest --preset test -j "$(nproc)"
echo "--- the tests of the optimised build"
cmake --preset test-release >/dev/null
cmake --build --preset test-release -j "$(nproc)"
ctest --preset test-release -j "$(nproc)"
