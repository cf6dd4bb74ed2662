#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch
# folder, runs the unpacked orvalith-report, and validates the package and
# its desktop files.
#   bash scripts/check-package.sh BUILD_FOLDER
set -euo pipefail
build=$1

if ! packing=$(cd "$build" && rm -f orvalith_*.deb && cpack -G DEB 2>&1); then
    echo "$packing" >&2
    exit 1
fi
package=$(ls "$build"/orvalith_*.deb)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
# Wayland desktops run the program on Qt's own Wayland platform.
grep -qw 'qt6-wayland' <<<"$(dpkg-deb -f "$package" Recommends)"

report="$unpacked/usr/bin/orvalith-report"
[ "$("$report" --version)" = "orvalith-report $(sed -n 's/^project(Orvalith VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")" ]
reading=$("$report" --name "ANNA MARIA" --day 5 --month March --year 1980)
grep -q '^Path Of Qoph :- ' <<<"$reading"
for side in 16 24 32 48 64 128 256; do
    [ -s "$unpacked/usr/share/icons/hicolor/${side}x${side}/apps/orvalith.png" ]
done
[ -s "$unpacked/usr/share/icons/hicolor/scalable/apps/orvalith.svg" ]
[ -s "$unpacked/usr/share/mime/packages/orvalith.xml" ]
[ -s "$unpacked/usr/share/man/man1/orvalith.1.gz" ] && [ -s "$unpacked/usr/share/man/man1/orvalith-report.1.gz" ]

desktop-file-validate "$unpacked/usr/share/applications/orvalith.desktop"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
status=0
findings=$(lintian --fail-on error "$package" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
[ "$status" -eq 0 ]
echo "package: $(basename "$package") builds, unpacks, runs and validates"
