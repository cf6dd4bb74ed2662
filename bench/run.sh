#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench beside the sources, through
# ccache) and runs them under Xvfb on Qt's X11 platform: the real paint path
# is what start-up, Proceed and the panels are measured on.
#   bash bench/run.sh [RUNS]    RUNS rounds of each side-by-side comparison
#                               (20; 25 for start-up seen on the X server)
# Prints the machine, then one line a figure: its value, its baseline from the
# same run, their ratio, the goal and whether it is met.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVALITH_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${1:-20}"
observed_runs="${1:-25}"

for program in cmake ninja xvfb-run; do
    if ! command -v "$program" >/dev/null; then
        echo "bench: $program is missing; bash scripts/orvalith.sh test installs everything the benchmarks need" >&2
        exit 1
    fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALITH_WERROR=ON -DORVALITH_BENCH=ON >/dev/null
cmake --build "$build" --target orvalith orvalith-report bench-floor bench-samecontrols bench-launch bench-observe bench-startup bench-windows \
    bench-pictures

qt_dir=$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$build/CMakeCache.txt")
qt_version=$(cat "$qt_dir"/Qt6CoreConfigVersion*.cmake 2>/dev/null | sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' | head -n 1)
echo "== Machine"
echo "CPU:    $(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "Memory: $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "Qt:     ${qt_version:-unknown}; Xvfb 1920x1080x24, QT_QPA_PLATFORM=xcb"
echo "Load:   $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) before the run"
echo
echo "== Figures (medians; first, cold rounds left out)"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 TZ=UTC
# Qt wants a private runtime folder; a fresh one keeps its warning out of the
# figures, and holds the program's single-instance lock. The program's
# settings go to a fresh folder too, never to the user's own.
XDG_RUNTIME_DIR=$(mktemp -d)
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_RUNTIME_DIR XDG_CONFIG_HOME
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"' EXIT
# Every benchmark runs in the one X server the run starts.
# Start-up seen on the X server: the shipped program against the same
# controls with nothing behind them, and the older floors, a window with one
# line of text and a bare window, all taking turns. Each start gets empty
# user folders of its own, so each is a first start, as a new user's is.
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    set -e
    "$1/bench/bench-observe" --runs "$3" --goal 1.05 --names "same-controls window,text window,bare window" \
        --fresh-folders -- "$1/bench/bench-samecontrols" --stay -- "$1/bench/bench-floor" --size @SIZE@ --text --stay \
        -- "$1/bench/bench-floor" --size @SIZE@ --stay -- "$1/src/orvalith"
    "$1/bench/bench-launch" "$1/bench/bench-floor" "$1/bench/bench-startup" "$2"
    "$1/bench/bench-windows" "$2"
    "$1/bench/bench-pictures" "$2" "$1/src/orvalith-report"
' bench "$build" "$runs" "$observed_runs"
