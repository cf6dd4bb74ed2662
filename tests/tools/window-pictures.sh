#!/usr/bin/env bash
# Writes a picture of every window (see window_pictures.cpp) into FOLDER, on a
# 1920x1080 offscreen screen at the given scale, with the fonts of a fresh
# start. Two runs of the same build give the same bytes.
#   bash tests/tools/window-pictures.sh BUILD-FOLDER OUT-FOLDER [SCALE]
set -euo pipefail
build=$1
out=$2
scale=${3:-1}
screens=$(mktemp)
trap 'rm -f "$screens"' EXIT
echo '{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080 } ] }' >"$screens"
QT_QPA_PLATFORM="offscreen:configfile=$screens" QT_SCALE_FACTOR="$scale" LC_ALL=C.UTF-8 TZ=UTC \
    "$build/tests/tools/window-pictures" "$out"
