#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Quiet and quick when everything is already there: apt-get runs only when a
# package is missing, through sudo unless the script already runs as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  # The fuzz build: without libclang-rt-14-dev clang has no libFuzzer runtime,
  # and --no-install-recommends leaves it out.
  clang libclang-rt-14-dev llvm-14
  # setpriv runs the file-permission tests as an unprivileged user.
  util-linux
  qt6-base-dev libgl-dev
  # The window's translations: Qt's CMake support for them, lupdate, lrelease.
  qt6-tools-dev qt6-l10n-tools
  # The flat frames (FITS, gzip) and the comparison chart (SVG).
  libcfitsio-dev zlib1g-dev qt6-svg-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The layout check and the static analysis of test.sh.
  clang-format clang-tidy
  locales
  xvfb xauth
  fonts-dejavu-core
  # The package: its dependencies, the report tool's manual page, its checks.
  dpkg-dev file help2man desktop-file-utils appstream lintian
)

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "needs root to run: $* (install sudo or run this script as root)" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The whole test suite runs a second time under fr_FR.UTF-8, a decimal-comma
# locale: it must exist, or that run fails.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  as_root touch /etc/locale.gen
  as_root sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
  if ! grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'fr_FR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen >/dev/null
  if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    echo "locale fr_FR.UTF-8 could not be generated" >&2
    exit 1
  fi
fi
