#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails, naming the file, on
# a copy of src/ with one upward include or link planted in it: one room up,
# two rooms up, and from the engine into Qt.
#   bash planted_upward_use.sh CHECK-SCRIPT SRC-FOLDER
set -euo pipefail
check=$1
source_folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! said=$(bash "$check" "$source_folder" 2>&1); then
    echo "the tree as it is fails the layer check:"
    echo "$said"
    exit 1
fi

failures=0
# plant FILE LINE: a fresh copy of src/ with LINE added at the top of FILE;
# the check must fail and name FILE.
plant() {
    local file=$1 line=$2
    rm -rf "$work/src"
    cp -r "$source_folder" "$work/src"
    sed -i "1i $line" "$work/src/$file"
    if said=$(bash "$check" "$work/src" 2>&1); then
        echo "FAIL: $line in $file passes the layer check"
        failures=$((failures + 1))
    elif ! grep -qF "$file" <<<"$said"; then
        echo "FAIL: the check refuses $line in $file without naming the file: $said"
        failures=$((failures + 1))
    else
        echo "ok: $line in $file is refused"
    fi
}

plant foundation/Look.cpp '#include "TreePicture.h"'        # one up: diagram
plant foundation/Look.cpp '#include "ReadingFile.h"'        # two up: report
plant reading/Reading.cpp '#include "Look.h"'               # one up: foundation
plant kit/LinkLabel.cpp '#include "modHelp.h"'              # one up: links
plant links/frmAbout.cpp '#include "frmDisplay.h"'          # one up: the reading window
plant readingwindow/frmDisplay.cpp '#include "frmMdi.h"'    # one up: windows
plant windows/frmMain.cpp '#include "AppContext.h"'         # one up: start-up
plant report/ReadingFile.cpp '#include "ControlTable.h"'    # one up: the widget kit
plant report/ReadingFile.cpp '#include <QWidget>'           # widgets below the kit
plant reading/Sphere.cpp '#include <QString>'               # Qt in the engine
# Links: a library that links one above it.
plant_link() {
    local folder=$1 above=$2
    rm -rf "$work/src"
    cp -r "$source_folder" "$work/src"
    sed -i "0,/target_link_libraries(orvalith_$folder PUBLIC/s//target_link_libraries(orvalith_$folder PUBLIC $above/" \
        "$work/src/$folder/CMakeLists.txt"
    if said=$(bash "$check" "$work/src" 2>&1); then
        echo "FAIL: orvalith_$folder linking $above passes the layer check"
        failures=$((failures + 1))
    elif ! grep -qF "$folder/CMakeLists.txt" <<<"$said"; then
        echo "FAIL: the check refuses $above in $folder without naming its CMakeLists.txt: $said"
        failures=$((failures + 1))
    else
        echo "ok: orvalith_$folder linking $above is refused"
    fi
}
plant_link report orvalith_kit
plant_link kit orvalith_links
exit $((failures > 0))
