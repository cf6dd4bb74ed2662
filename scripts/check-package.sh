#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch
# folder, runs the unpacked orvalith-report, checks that the unpacked
# program's F1 opens the guide it carries, and validates the package and its
# desktop files.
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
# Printing is a module the program opens when it first prints; the package
# depends on Qt Print Support for it, and carries it where the program looks
# for it, relative to its own folder.
module=$(grep -a -o -m 1 '\.\./[[:alnum:]_./-]*/orvalith/liborvalith-printing\.so' "$unpacked/usr/bin/orvalith")
[ -s "$unpacked/usr/bin/$module" ] || {
    echo "package: the program looks for its printing module at usr/bin/$module, which the package lacks" >&2
    exit 1
}
grep -qw 'libqt6printsupport6' <<<"$(dpkg-deb -f "$package" Depends)"
guide="$unpacked/usr/share/doc/orvalith/guide"
for page in index.html guide.css; do [ -s "$guide/$page" ]; done
[ -n "$(find "$guide/pictures" -name '*.png' -size +0)" ]

# The installed program's F1 opens the installed guide: run the unpacked
# program on a bare X server with a browser that writes down what it is given.
opened="$unpacked/opened"
mkdir -p "$unpacked/browser" "$unpacked/home" "$unpacked/runtime"
chmod 700 "$unpacked/runtime"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$opened" >"$unpacked/browser/xdg-open"
chmod +x "$unpacked/browser/xdg-open"
HOME="$unpacked/home" XDG_CONFIG_HOME="$unpacked/home/.config" XDG_RUNTIME_DIR="$unpacked/runtime" \
    PATH="$unpacked/browser:$PATH" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        "$1" & program=$!
        window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Orvalith v")
        xdotool windowfocus --sync "$window" key F1
        for _ in $(seq 100); do [ "$(wc -l <"$2" 2>/dev/null)" = 1 ] && break; sleep 0.1; done
        xdotool windowfocus --sync "$window" key alt+h
        sleep 0.5
        xdotool key o
        for _ in $(seq 100); do [ "$(wc -l <"$2" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
        kill "$program"; wait "$program" || true' guide-check "$unpacked/usr/bin/orvalith" "$opened"
# F1, then Help > Online Help from the keyboard.
[ "$(cat "$opened")" = "$(printf 'file://%s\nfile://%s' "$guide/index.html" "$guide/index.html")" ] || {
    echo "package: F1 and Help > Online Help opened '$(tr '\n' ' ' <"$opened" 2>/dev/null)', not the installed guide twice" >&2
    exit 1
}

desktop-file-validate "$unpacked/usr/share/applications/orvalith.desktop"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
status=0
findings=$(lintian --fail-on error "$package" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
[ "$status" -eq 0 ]
echo "package: $(basename "$package") builds, unpacks, runs and validates"
