#!/usr/bin/env bash
# Makes the guide's pictures of the windows again from a build, the same way
# tests/tools/window-pictures.sh pictures every window (the program's own
# windows, grabbed on a 1920x1080 screen at scale 1), and keeps the few the
# guide shows under the names it uses. Run it after a window changes, then
# check the guide (ctest -R guide_html): it names any picture whose size no
# longer matches its width and height in the page.
#   bash data/guide/make-pictures.sh BUILD-FOLDER
set -euo pipefail
build=$1
guide=$(cd "$(dirname "$0")" && pwd)
[ -x "$build/tests/tools/window-pictures" ] || {
    echo "make-pictures: build the target window-pictures in $build first" >&2
    exit 1
}
every=$(mktemp -d)
trap 'rm -rf "$every"' EXIT
bash "$guide/../../tests/tools/window-pictures.sh" "$build" "$every" 1 2>/dev/null

# picture of the run : name in the guide
for pair in \
    birth-details:birth-details \
    reading-pisces:frame \
    reading-pisces-window:reading \
    reading-pisces-window-panel1:panel-spheres \
    reading-pisces-window-panel2:panel-path \
    reading-pisces-window-panel3:panel-sign \
    report:report; do
    cp "$every/${pair%%:*}.png" "$guide/pictures/${pair#*:}.png"
    echo "pictures/${pair#*:}.png: $(file -b "$guide/pictures/${pair#*:}.png" | cut -d, -f2)"
done
