#!/usr/bin/env bash
# Builds the Debian package from an optimised build and checks it as a user's
# machine would get it: its dependencies, its files, one version everywhere,
# lintian (Debian's own checker), the desktop entry and the AppStream file, and
# a first start of the launcher from the unpacked package.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
build=build/package
rm -f "$build"/ombrelune_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
# The version is project(VERSION) of CMakeLists.txt, as CPack got it.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/ombrelune_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no $deb" >&2; ls "$build"/*.deb >&2 || true; exit 1; }

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Without dpkg-dev and file CPack leaves Depends empty and only prints a line.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libcurl4 qt6-qpa-plugins; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in xdg-utils ca-certificates; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$recommends" || fail "Recommends lacks $p"
done
[[ "$version" =~ ^[0-9]+\.[0-9][0-9]$ ]] || fail "version $version is not MAJOR.MINOR with two decimals"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(
  ./usr/bin/ombrelune
  ./usr/bin/ombrelune-launch
  ./usr/bin/ombrelune-report
  ./usr/share/ombrelune/correcteur.txt
  ./usr/share/ombrelune/l_ccd.txt
  ./usr/share/applications/ombrelune.desktop
  ./usr/share/metainfo/invalid.ombrelune.ombrelune.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/ombrelune.svg
  ./usr/share/doc/ombrelune/copyright
  ./usr/share/doc/ombrelune/changelog.gz
  ./usr/share/man/man1/ombrelune.1.gz
  ./usr/share/man/man1/ombrelune-launch.1.gz
  ./usr/share/man/man1/ombrelune-report.1.gz
  ./usr/share/lintian/overrides/ombrelune
)
for size in 16 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/ombrelune.png")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/pkg"

# A newer compiler's new warning must not stop a user's or a distribution's
# build: only the developers' and CI's presets make warnings errors.
grep -q -- '-Werror' "$build/compile_commands.json" && fail "the package build uses -Werror"
cmake --preset release -B "$root/release" >/dev/null
grep -q '^OMBRELUNE_WERROR:BOOL=OFF$' "$root/release/CMakeCache.txt" ||
  fail "the release preset treats warnings as errors"

# Lintian: any error or warning fails, except a tag that the package overrides
# (resources/debian/lintian-overrides), and an override counts only with its
# reason in a comment just above it.
overrides="$root/pkg/usr/share/lintian/overrides/ombrelune"
unexplained=$(awk '/^[[:space:]]*#/ { reason = 1; next }
                   /^[[:space:]]*$/ { reason = 0; next }
                   !reason { print "  " $0 }' "$overrides")
[ -z "$unexplained" ] || fail "lintian overrides without a reason:
$unexplained"
# (lintian warns that it runs as root on a CI machine: not about the package.)
if ! lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2); then
  fail "lintian found errors or warnings (above)"
fi

# One version everywhere: the package, its changelog, the AppStream release,
# the report tool and the About box.
changelog=$(zcat "$root/pkg/usr/share/doc/ombrelune/changelog.gz" | head -n 1)
[[ "$changelog" == "ombrelune ($version) "* ]] || fail "changelog starts with: $changelog"
grep -q "<release version=\"$version\"" "$root"/pkg/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream release is not $version"
report_version=$("$root/pkg/usr/bin/ombrelune-report" --version)
[ "$report_version" = "ombrelune-report $version" ] ||
  fail "ombrelune-report --version says: $report_version"
# (The About box builds its version line at run time from the same generated
# header as the report tool: a window test reads the line itself.)

# desktop-file-validate prints hints, warnings and errors alike: any output fails.
out=$(desktop-file-validate "$root/pkg/usr/share/applications/ombrelune.desktop" 2>&1) || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$root"/pkg/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"

# A first start: the launcher makes the user's folder, copies the catalogues
# and starts the window there, which creates ombrelune.cfg at once. The window
# waits for its user, so it is stopped after a few seconds; an early end is a
# failure to start.
export XDG_DATA_HOME="$root/data"
set +e
HOME="$root/home" QT_QPA_PLATFORM=offscreen timeout 5 "$root/pkg/usr/bin/ombrelune-launch"
status=$?
set -e
[ "$status" -eq 124 ] || fail "the program ended by itself (status $status) instead of showing its window"
work="$XDG_DATA_HOME/ombrelune"
for f in correcteur.txt l_ccd.txt; do
  cmp -s "data/$f" "$work/$f" || fail "the user's folder lacks a copy of $f"
done
[ "$(stat -c %s "$work/ombrelune.cfg" 2>/dev/null)" = 360 ] ||
  fail "the program did not start in the user's folder (no 360-byte ombrelune.cfg)"

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package $deb: all checks passed"
