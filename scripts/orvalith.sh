#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, then runs the program
# or every test.
#   bash scripts/orvalith.sh run    build and start the program
#   bash scripts/orvalith.sh test   build and run every test through CTest
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVALITH_BUILD_DIR:-$root/build}"
mode="${1:-}"

case "$mode" in
run | test) ;;
*)
    echo "usage: bash scripts/orvalith.sh run|test" >&2
    exit 2
    ;;
esac

packages=(cmake ninja-build g++ ccache qt6-base-dev xvfb xauth poppler-utils fonts-dejavu-core)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}; run this command as root to install them." >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALITH_WERROR=ON
fi
cmake --build "$build"

if [ "$mode" = test ]; then
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    exit
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Orvalith needs a desktop display; without one, run it under Xvfb: xvfb-run -a \"$build/src/orvalith\"" >&2
    exit 1
fi
exec "$build/src/orvalith"
